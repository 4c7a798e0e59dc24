# The autoplayer plays the same game whatever the memory layout: two runs of one seed, one with a
# short and one with a long dump path (which moves every later allocation), must give the same
# snapshot. A bot that told things apart by their address would play differently here.
#   cmake -DPROGRAM=<podstorm> -DDIR=<folder> -DSEED=<n> -DFRAMES=<n> -P expect_bot_same_anywhere.cmake
file(REMOVE_RECURSE ${DIR})
set(long_name "a_long_name_that_moves_the_heap_by_a_couple_of_hundred_bytes_of_arguments_and_paths")
string(REPEAT ${long_name} 3 long_name)
foreach(run short long)
  file(MAKE_DIRECTORY ${DIR}/${run})
  if(run STREQUAL short)
    set(dump ${DIR}/${run}/a.json)
  else()
    set(dump ${DIR}/${run}/${long_name}.json)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${DIR}/${run}/config XDG_DATA_HOME=${DIR}/${run}/data
                          ${PROGRAM} --headless --bot --seed ${SEED} --frames ${FRAMES}
                          --save ${DIR}/${run}/save.sqlite --dump ${dump}
                  RESULT_VARIABLE result ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${run} run failed (${result}):\n${err}")
  endif()
  file(RENAME ${dump} ${DIR}/${run}.json)
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/short.json ${DIR}/long.json RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the same seed played differently with another dump path: ${DIR}/short.json, ${DIR}/long.json")
endif()
