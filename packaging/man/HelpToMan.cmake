# Writes a tool's manual page from its --help, so the two never drift apart:
#   cmake -DTOOL=<program> -DNAME=<name> -DSUMMARY=<one line> -DVERSION=<x.y>
#         -DDATE=<yyyy-mm-dd> -DSEE_ALSO=<page;page...> -DOUTPUT=<file.1>
#         [-DHELP_FILE=<text>] -P HelpToMan.cmake
# HELP_FILE reads the help from a file instead of running TOOL (the tests).
#
# The help is read in the form every tool prints:
#   Usage: NAME ARGUMENTS...            -> SYNOPSIS (capitalised words in italics)
#   paragraphs of text                  -> DESCRIPTION (a blank line starts a new one)
#   Options:                            -> OPTIONS: "  --name   text" rows, each
#     --name    text                       continued by lines indented further;
#     -n, --name NAME  text                an option of several words, or one
#     --a-long-option                      whose help starts on the next line
#                 text
#   Exit status: text...                -> EXIT STATUS
# A paragraph that opens with one or two words and a colon ("Options:",
# "Exit status: ...") starts the section of that name.
cmake_policy(VERSION 3.25)
if(HELP_FILE)
  file(READ ${HELP_FILE} help)
else()
  execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} --help ended with ${status}")
  endif()
endif()

# Text as roff reads it: a backslash printed as one, every "-" a real hyphen-minus
# (so options can be copied), and no line taken for a request.
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "\r\n" "\n" help "${help}")
string(REGEX REPLACE "\n+$" "" help "${help}")
# Keep ";" out of CMake's list splitting: a stand-in while the lines are a list.
string(ASCII 31 semicolon)
string(REPLACE ";" "${semicolon}" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

list(POP_FRONT lines usage)
if(NOT usage MATCHES "^Usage: ([^ ]+)(.*)$")
  message(FATAL_ERROR "${NAME}: the help does not open with \"Usage: ${NAME} ...\"")
endif()
set(program "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" arguments)
string(REPLACE "${semicolon}" ";" arguments "${arguments}")
if(NOT program STREQUAL NAME)
  message(FATAL_ERROR "${NAME}: the help's usage names \"${program}\"")
endif()
roff_text(program "${program}")
roff_text(arguments "${arguments}")
string(REGEX REPLACE "([A-Z][A-Z]+)" "\\\\fI\\1\\\\fR" arguments "${arguments}")

string(TOUPPER "${NAME}" title)
roff_text(title "${title}")
roff_text(name "${NAME}")
roff_text(summary "${SUMMARY}")
set(page ".TH ${title} 1 \"${DATE}\" \"Fretlore ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\n${name} \\- ${summary}\n")
string(APPEND page ".SH SYNOPSIS\n.B ${program}\n${arguments}\n")
string(APPEND page ".SH DESCRIPTION\n")

set(section DESCRIPTION)
set(paragraphStart TRUE)
set(sectionEmpty TRUE)
set(optionIndent "")
set(rows 0)
foreach(line IN LISTS lines)
  string(REPLACE "${semicolon}" ";" line "${line}")
  if(line STREQUAL "")
    set(paragraphStart TRUE)
    continue()
  endif()
  if(paragraphStart AND line MATCHES "^([A-Z][a-z]+( [a-z]+)?):( (.*))?$")
    string(TOUPPER "${CMAKE_MATCH_1}" section)
    set(line "${CMAKE_MATCH_4}")
    if(section MATCHES " ")
      string(APPEND page ".SH \"${section}\"\n")
    else()
      string(APPEND page ".SH ${section}\n")
    endif()
    set(paragraphStart FALSE)
    set(sectionEmpty TRUE)
    if(line STREQUAL "")
      continue()
    endif()
  elseif(paragraphStart AND NOT sectionEmpty)
    string(APPEND page ".PP\n")
  endif()
  set(paragraphStart FALSE)
  set(sectionEmpty FALSE)
  # An option row: the option (words with single spaces, "-n, --name NAME"),
  # two spaces or more, its help; or the option alone, its help below.
  if(section STREQUAL "OPTIONS" AND line MATCHES "^(  +)(-[^ ]*( [^ ]+)*)(  +(.*))?$")
    set(optionIndent "${CMAKE_MATCH_1}")
    roff_text(option "${CMAKE_MATCH_2}")
    roff_text(text "${CMAKE_MATCH_5}")
    string(APPEND page ".TP\n.B ${option}\n")
    if(NOT text STREQUAL "")
      string(APPEND page "${text}\n")
    endif()
    math(EXPR rows "${rows} + 1")
    continue()
  endif()
  if(section STREQUAL "OPTIONS" AND NOT line MATCHES "^${optionIndent} ")
    message(FATAL_ERROR "${NAME}: an option line not in the form \"  --name  text\": \"${line}\"")
  endif()
  string(STRIP "${line}" line)
  roff_text(text "${line}")
  string(APPEND page "${text}\n")
endforeach()
if(page MATCHES "\n.SH OPTIONS\n" AND rows EQUAL 0)
  message(FATAL_ERROR "${NAME}: an Options section with no option in it")
endif()

string(APPEND page ".SH FILES\n.TP\n.I lib/fretlore/chords.ini\n")
string(APPEND page "under the installation prefix (\\fI/usr/lib/fretlore/chords.ini\\fR from the Debian package):\n")
string(APPEND page "the chord data file the program reads, and the one ${name} reads when given no file.\n")
set(references "")
foreach(other IN LISTS SEE_ALSO)
  if(NOT other STREQUAL NAME)
    roff_text(other "${other}")
    list(APPEND references ".BR ${other} (1)")
  endif()
endforeach()
if(references)
  list(JOIN references ",\n" references)
  string(APPEND page ".SH \"SEE ALSO\"\n${references}\n")
endif()
file(WRITE ${OUTPUT} "${page}")
