# Fails when a Windows program imports a DLL that Windows does not bring
# itself (the C++ run time, libgcc, winpthread and the like must be linked in),
# or imports one that it should load only when it first needs it (an import
# loads at every start).
# -DOBJDUMP=<the toolchain's objdump> -DPROGRAM=<program.exe>
cmake_minimum_required(VERSION 3.25)

# GDI+ loads the first time a shape is drawn (framework/win32/Win32Gdiplus.cpp).
set(loaded_on_demand gdiplus)
set(system_dlls kernel32 user32 gdi32 comctl32 comdlg32 shell32 advapi32 ole32 oleaut32 winmm msvcrt ucrtbase)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "${PROGRAM} lists no imported DLL at all: not a Windows program?")
endif()
foreach(import ${imports})
  string(REGEX REPLACE "^DLL Name: ([^.]+)\\.[dD][lL][lL].*$" "\\1" dll "${import}")
  string(TOLOWER "${dll}" dll)
  if(dll IN_LIST loaded_on_demand)
    message(FATAL_ERROR "${PROGRAM} imports ${dll}.dll, which it should load only when it needs it")
  endif()
  if(NOT dll IN_LIST system_dlls AND NOT dll MATCHES "^api-ms-win-")
    message(FATAL_ERROR "${PROGRAM} needs ${dll}.dll, which is not part of Windows")
  endif()
  message(STATUS "imports ${dll}.dll")
endforeach()
