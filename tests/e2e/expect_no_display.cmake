# With no display and no --headless, the program says so in one line, points to --headless and
# exits with code 1.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                        ${PROGRAM} --save ${DIR}/save.sqlite
                RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "exit code ${result}, expected 1\n${err}${out}")
endif()
string(STRIP "${err}" err)
if(NOT err MATCHES "^podstorm: no display .*--headless[^\n]*$")
  message(FATAL_ERROR "expected one line naming --headless, got:\n${err}")
endif()
