# Runs the program and expects it to refuse: the given exit code and a message matching a pattern.
#   cmake -DPROGRAM=<podstorm> -DSCRIPT=<file> -DSTART=<screen> -DCODE=<n> -DPATTERN=<regex> -P expect_refusal.cmake
execute_process(COMMAND ${PROGRAM} --headless --start ${START} --script ${SCRIPT} --save :memory:
                RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT result EQUAL CODE)
  message(FATAL_ERROR "exit code ${result}, expected ${CODE}\n${err}${out}")
endif()
if(NOT err MATCHES "${PATTERN}")
  message(FATAL_ERROR "message does not match '${PATTERN}':\n${err}")
endif()
