# Runs fretlore-check once and compares what it printed with a golden transcript.
# -DTOOL=<fretlore-check> -DARGS=<;-list> -DWORKDIR=<dir> -DEXPECTED=<file>
# [-DEMULATOR=<;-list> that runs TOOL, as a cross build's tests do]
# [-DUPDATE=ON to rewrite the golden file from this run instead of comparing]
# [-DSTDOUT_ONLY=ON: the golden file is stdout alone, a document the tool
#  writes; the run must then succeed and say nothing on stderr]
#
# The transcript is stdout, then "--- stderr ---" and stderr when there is any,
# then "--- exit status N ---".
execute_process(
  COMMAND ${EMULATOR} ${TOOL} ${ARGS}
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)

set(actual "${out}")
if(STDOUT_ONLY)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "The run failed with status ${status}: ${err}")
  endif()
elseif(NOT err STREQUAL "")
  string(APPEND actual "--- stderr ---\n${err}")
endif()
if(NOT STDOUT_ONLY)
  string(APPEND actual "--- exit status ${status} ---\n")
endif()

if(UPDATE)
  file(WRITE ${EXPECTED} "${actual}")
  return()
endif()

file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  get_filename_component(name ${EXPECTED} NAME)
  set(actualFile ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual)
  file(WRITE ${actualFile} "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${actualFile})
  message(FATAL_ERROR "The report differs from ${EXPECTED}; this run's is in ${actualFile}")
endif()
