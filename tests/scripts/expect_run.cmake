# cmake -DCOMMAND="prog;args" -DEXPECT_RC=N -DEXPECT_OUTPUT=regex -P expect_run.cmake
# Runs COMMAND and fails unless it exits with EXPECT_RC and its output matches EXPECT_OUTPUT.
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL EXPECT_RC)
  message(FATAL_ERROR "exit ${rc}, expected ${EXPECT_RC}\n${out}${err}")
endif()
if(NOT out MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "output does not match '${EXPECT_OUTPUT}':\n${out}${err}")
endif()
