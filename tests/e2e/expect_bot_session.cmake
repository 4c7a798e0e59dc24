# An autoplayer session: it must play runs through the screens, win the first zone and go on to
# the next, reach the bonus stage's end and the hangar's pod panel, and its recorded input must
# replay to the same snapshot.
#   cmake -DPROGRAM=<podstorm> -DDIR=<folder> -DFRAMES=<n> -DSEED=<n> -P expect_bot_session.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${PROGRAM} --headless --bot --seed ${SEED} --frames ${FRAMES} --save ${DIR}/save.sqlite
                        --record ${DIR}/bot.replay --dump ${DIR}/bot.json
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the session failed (${result}):\n${out}${err}")
endif()
foreach(expected "runs played: [1-9]" "HelloWorld/play" "HelloWorld/result" "MapScene" "UpgradeMenuScene2"
                 "reached: zone 1 complete: result" "reached: zone 2 entered after zone 1"
                 "reached: bonus stage end" "reached: hangar: pod")
  if(NOT out MATCHES "${expected}")
    message(FATAL_ERROR "the session's report lacks '${expected}':\n${out}")
  endif()
endforeach()
execute_process(COMMAND ${PROGRAM} --replay ${DIR}/bot.replay --dump ${DIR}/replayed.json
                RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the replay failed (${result}):\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/bot.json ${DIR}/replayed.json RESULT_VARIABLE differ)
if(differ)
  message(FATAL_ERROR "the replay of the session gives another snapshot")
endif()
