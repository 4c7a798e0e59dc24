# A benchmark's scenario must be what it times: runs its script from a fresh save and checks that
# the last snapshot shows a battle still running (not a result screen), at least at wave MIN_WAVE.
#   cmake -DPROGRAM=<podstorm> -DSCRIPT=<file> -DDIR=<folder> -DMIN_WAVE=<n> [-DSTART=<screen>]
#         -P expect_running_battle.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(start)
if(START)
  set(start --start ${START})
endif()
execute_process(COMMAND ${PROGRAM} --headless ${start} --script ${SCRIPT} --save ${DIR}/save.sqlite --dump ${DIR}/end.json
                WORKING_DIRECTORY ${DIR} RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed (${result}):\n${err}")
endif()
file(READ ${DIR}/end.json snapshot)
string(JSON last_index LENGTH "${snapshot}" scenes)
math(EXPR last_index "${last_index} - 1")
string(JSON top GET "${snapshot}" scenes ${last_index})
string(JSON running GET "${snapshot}" state battleRunning)
string(JSON over GET "${snapshot}" state gameOver)
string(JSON wave GET "${snapshot}" state waveNumber)
if(NOT top STREQUAL "HelloWorld" OR NOT running OR over OR wave LESS MIN_WAVE)
  message(FATAL_ERROR "the scenario ends in ${top}, battleRunning ${running}, gameOver ${over}, wave ${wave} "
                      "(wanted a running battle at wave ${MIN_WAVE} or later)")
endif()
