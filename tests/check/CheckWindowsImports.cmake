# Fails when a Windows program imports a DLL that is none of Windows' Known
# DLLs. Those alone the loader takes from the system folder whatever lies
# beside the program; any other import is looked for in the program's folder
# first, where a planted copy would load and run. The C++ run time, libgcc and
# winpthread must be linked in; Windows' other libraries (winmm, comctl32,
# GDI+, ...) are loaded from the system folder when first needed.
# -DOBJDUMP=<the toolchain's objdump> -DPROGRAM=<program.exe>
cmake_minimum_required(VERSION 3.25)

# Known DLLs on every Windows from Vista to 11 (the KnownDLLs key of the
# Session Manager), as far as a program of this kind might import them.
set(known_dlls advapi32 comdlg32 gdi32 imagehlp imm32 kernel32 msctf msvcrt normaliz nsi ole32 oleaut32 psapi
  rpcrt4 setupapi shell32 shlwapi user32 wldap32 ws2_32)
# Windows' own, but no Known DLLs (gdiplus only from Windows 10): loaded from
# the system folder when first needed (platform/SystemLibrary.h).
set(loaded_on_demand comctl32 gdiplus oleacc winmm)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "${PROGRAM} lists no imported DLL at all: not a Windows program?")
endif()
set(failures)
foreach(import ${imports})
  string(REGEX REPLACE "^DLL Name: ([^.]+)\\.[dD][lL][lL].*$" "\\1" dll "${import}")
  string(TOLOWER "${dll}" dll)
  if(dll IN_LIST loaded_on_demand)
    list(APPEND failures "imports ${dll}.dll, which is no Known DLL: load it from the system folder when it is needed")
  elseif(NOT dll IN_LIST known_dlls)
    list(APPEND failures "imports ${dll}.dll, which is no Known DLL of Windows")
  else()
    message(STATUS "imports ${dll}.dll")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "${PROGRAM}:\n  ${text}")
endif()
