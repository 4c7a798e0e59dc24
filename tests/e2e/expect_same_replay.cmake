# Runs one script with --record, replays the record and expects the same snapshot byte for byte.
#   cmake -DPROGRAM=<podstorm> -DSCRIPT=<file> -DSTART=<screen> -DDIR=<folder> -P expect_same_replay.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
# The settings file is outside the log: both runs read the same, fresh one.
set(ENV{XDG_CONFIG_HOME} ${DIR}/config)
execute_process(COMMAND ${PROGRAM} --headless --start ${START} --script ${SCRIPT} --save ${DIR}/save.sqlite
                        --record ${DIR}/run.replay --dump ${DIR}/recorded.json
                WORKING_DIRECTORY ${DIR} RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the recorded run failed (${result}):\n${err}")
endif()
execute_process(COMMAND ${PROGRAM} --replay ${DIR}/run.replay --dump ${DIR}/replayed.json
                WORKING_DIRECTORY ${DIR} RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the replay failed (${result}):\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/recorded.json ${DIR}/replayed.json
                RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the replay's snapshot differs from the recorded run's")
endif()
