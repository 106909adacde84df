# The Windows package: cpack -G ZIP makes Fretlore-<major.minor>-win64.zip, one
# folder holding the program, the data file beside it, the checker, the chart
# maker, the voicing finder and a short README.txt. Nothing is installed on the user's machine:
# the folder is the program.
if(TARGET Fretlore)
  install(TARGETS Fretlore RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/data/chords.ini DESTINATION .)
endif()
if(TARGET fretlore-check)
  install(TARGETS fretlore-check RUNTIME DESTINATION .)
endif()
if(TARGET fretlore-chart)
  install(TARGETS fretlore-chart RUNTIME DESTINATION .)
endif()
if(TARGET fretlore-find)
  install(TARGETS fretlore-find RUNTIME DESTINATION .)
endif()

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Fretlore)
set(CPACK_PACKAGE_VENDOR "Fretlore contributors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Fretlore-${FRETLORE_VERSION_TEXT}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
