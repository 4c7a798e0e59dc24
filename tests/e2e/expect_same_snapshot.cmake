# Runs one script twice from a fresh save and expects byte-identical snapshots.
#   cmake -DPROGRAM=<podstorm> -DSCRIPT=<file> -DSTART=<screen> -DDIR=<folder> -P expect_same_snapshot.cmake
foreach(run a b)
  file(REMOVE_RECURSE ${DIR}/${run})
  file(MAKE_DIRECTORY ${DIR}/${run})
  execute_process(COMMAND ${PROGRAM} --headless --start ${START} --script ${SCRIPT} --save ${DIR}/save.sqlite
                          --dump ${DIR}/${run}/end.json
                  WORKING_DIRECTORY ${DIR}/${run} RESULT_VARIABLE result ERROR_VARIABLE err)
  file(REMOVE ${DIR}/save.sqlite)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${result}):\n${err}")
  endif()
endforeach()
file(GLOB snapshots RELATIVE ${DIR}/a ${DIR}/a/*.json)
list(LENGTH snapshots count)
if(count EQUAL 0)
  message(FATAL_ERROR "no snapshots written")
endif()
foreach(s ${snapshots})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/a/${s} ${DIR}/b/${s} RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${s} differs between two runs of the same script")
  endif()
endforeach()
