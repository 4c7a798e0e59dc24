# Runs scripts, each from a fresh save and settings folder of its own, then the checker on them.
#   cmake -DPROGRAM=<podstorm> -DCHECK=<checker> -DSCENARIO=<name> -DDIR=<folder> -DSTART=<screen>
#         "-DSCRIPTS=<a.script;b.script>" [-DSETTINGS=<settings file text>] [-DKEEP_CONFIG=ON]
#         -P run_pair.cmake
# With KEEP_CONFIG the runs share one settings folder, so a later run reads what an earlier wrote.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
foreach(script ${SCRIPTS})
  get_filename_component(run ${script} NAME_WE)
  set(config ${DIR}/${run}/config)
  if(KEEP_CONFIG)
    set(config ${DIR}/config)
  endif()
  file(MAKE_DIRECTORY ${DIR}/${run})
  if(DEFINED SETTINGS AND NOT EXISTS ${config}/podstorm/settings.json)
    file(WRITE ${config}/podstorm/settings.json "${SETTINGS}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${config} XDG_DATA_HOME=${DIR}/${run}/data
                          ${PROGRAM} --headless --start ${START} --script ${script} --save ${DIR}/${run}/save.sqlite
                          --dump ${DIR}/${run}/end.json
                  WORKING_DIRECTORY ${DIR}/${run} RESULT_VARIABLE result ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${run} failed (${result}):\n${err}")
  endif()
endforeach()
execute_process(COMMAND ${CHECK} ${SCENARIO} ${DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SCENARIO}: checks failed")
endif()
