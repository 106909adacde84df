# Runs the converter (CONVERTER, with the same -D settings) and compares the
# page it wrote (OUTPUT) with the golden one (EXPECTED).
execute_process(
  COMMAND ${CMAKE_COMMAND} -DHELP_FILE=${HELP_FILE} -DNAME=${NAME} -DSUMMARY=${SUMMARY} -DVERSION=${VERSION}
    -DDATE=${DATE} -DSEE_ALSO=${SEE_ALSO} -DOUTPUT=${OUTPUT} -P ${CONVERTER}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The converter failed on ${HELP_FILE}")
endif()
file(READ ${EXPECTED} expected)
file(READ ${OUTPUT} actual)
if(NOT actual STREQUAL expected)
  execute_process(COMMAND diff -u ${EXPECTED} ${OUTPUT})
  message(FATAL_ERROR "The page differs from ${EXPECTED}; this run's is ${OUTPUT}")
endif()
