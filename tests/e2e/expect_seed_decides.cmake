# Runs a script three times from a fresh save, with `seed 7`, `seed 7` and `seed 8` put in front:
# the first two snapshots must be byte-identical and the third must differ. Unseeded runs are
# identical too, so only the third run shows that the seed is used.
#   cmake -DPROGRAM=<podstorm> -DSCRIPT=<file> -DSTART=<screen> -DDIR=<folder> -P expect_seed_decides.cmake
file(READ ${SCRIPT} body)
file(REMOVE_RECURSE ${DIR})
foreach(run 7a 7b 8)
  string(SUBSTRING ${run} 0 1 seed)
  file(MAKE_DIRECTORY ${DIR}/${run})
  file(WRITE ${DIR}/${run}/battle.script "seed ${seed}\n${body}")
  execute_process(COMMAND ${PROGRAM} --headless --start ${START} --script ${DIR}/${run}/battle.script
                          --save ${DIR}/save.sqlite --dump ${DIR}/${run}/end.json
                  WORKING_DIRECTORY ${DIR}/${run} RESULT_VARIABLE result ERROR_VARIABLE err)
  file(REMOVE ${DIR}/save.sqlite)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run with seed ${seed} failed (${result}):\n${err}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/7a/end.json ${DIR}/7b/end.json RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "two runs with seed 7 gave different snapshots")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/7a/end.json ${DIR}/8/end.json RESULT_VARIABLE differ)
if(NOT differ)
  message(FATAL_ERROR "seeds 7 and 8 gave the same snapshot: the seed is not used")
endif()
