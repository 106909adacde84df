# The Windows packages. cpack -G ZIP makes Fretlore-<major.minor>-win64.zip, one
# folder holding the program, the data file beside it, the tools of
# tools.txt, README.txt and LICENSE.txt: nothing is installed on the user's
# machine, the folder is the program. tools/package-windows also makes
# Fretlore-<major.minor>-win64.msi from the same files with wixl (Fretlore.wxs.in):
# per-machine into Program Files\Fretlore, with a Start-menu shortcut.
if(TARGET Fretlore)
  install(TARGETS Fretlore RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/data/chords.ini DESTINATION .)
endif()
set(msi_components "")
set(msi_refs "")
foreach(tool IN LISTS FRETLORE_PACKAGED_TOOLS)
  install(TARGETS ${tool} RUNTIME DESTINATION .)
  # An installer's identifiers take no "-".
  string(MAKE_C_IDENTIFIER ${tool} id)
  string(APPEND msi_components
    "          <Component Id=\"${id}\" Guid=\"*\" Win64=\"yes\">\n"
    "            <File Id=\"${id}.exe\" Name=\"${tool}.exe\" Source=\"$(var.Stage)/${tool}.exe\" KeyPath=\"yes\"/>\n"
    "          </Component>\n")
  string(APPEND msi_refs "      <ComponentRef Id=\"${id}\"/>\n")
endforeach()
string(REGEX REPLACE "\n$" "" FRETLORE_MSI_TOOL_COMPONENTS "${msi_components}")
string(REGEX REPLACE "\n$" "" FRETLORE_MSI_TOOL_REFS "${msi_refs}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/Fretlore.wxs.in ${CMAKE_CURRENT_BINARY_DIR}/Fretlore.wxs @ONLY)

# The tools' lines of README.txt's list of files.
set(readme_tools "")
foreach(tool IN LISTS FRETLORE_PACKAGED_TOOLS)
  string(LENGTH "${tool}.exe" length)
  math(EXPR padding "20 - ${length}")
  string(REPEAT " " ${padding} spaces)
  string(APPEND readme_tools "  ${tool}.exe${spaces}${FRETLORE_TOOL_SUMMARY_${tool}}\n")
endforeach()
string(REGEX REPLACE "\n$" "" FRETLORE_README_TOOLS "${readme_tools}")
# configure_file turns the template's line ends into CR LF, not those of what it puts in.
string(REPLACE "\n" "\r\n" FRETLORE_README_TOOLS "${FRETLORE_README_TOOLS}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/windows/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Fretlore)
set(CPACK_PACKAGE_VENDOR "Fretlore contributors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Fretlore-${FRETLORE_VERSION_TEXT}-win64)
set(CPACK_STRIP_FILES ON)
include(CPack)
