# Programs that the build runs (generators): they must run on the build
# machine, so a cross build does not make them for the target but takes them
# from a build for the build machine.
#
#   fretlore_add_host_tool(<name> SOURCES <file>... [LIBS <library>...])
#
# declares one such program. A native build makes it as a plain executable.
# A cross build declares <name> as an imported executable instead, so
# custom commands and tests name it exactly as in a native build, and takes it
#   - from FRETLORE_HOST_TOOLS_DIR when that is set (the bin/ folder of a
#     native build of this project that holds the tools), or
#   - from a native build of this project under <build>/host-tools, made as
#     part of the cross build (fretlore_build_host_tools below), so that one
#     command works from a clean clone.
# Every declared tool is built by the one native build; a new generator is one
# more fretlore_add_host_tool call.
set(FRETLORE_HOST_TOOLS_DIR "" CACHE PATH
    "Cross builds: folder with the build machine's generators (bin/ of a native build); empty builds them")
set(FRETLORE_HOST_CXX_COMPILER "" CACHE FILEPATH
    "Cross builds: the build machine's C++ compiler for the generators; empty takes the default")

set(FRETLORE_HOST_TOOLS_BUILD ${CMAKE_BINARY_DIR}/host-tools)

function(fretlore_add_host_tool name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY FRETLORE_HOST_TOOLS ${name})
  if(NOT CMAKE_CROSSCOMPILING)
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_LIBS)
      target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    endif()
    return()
  endif()
  add_executable(${name} IMPORTED GLOBAL)
  if(FRETLORE_HOST_TOOLS_DIR)
    set(location ${FRETLORE_HOST_TOOLS_DIR}/${name})
    if(NOT EXISTS ${location})
      message(FATAL_ERROR "FRETLORE_HOST_TOOLS_DIR has no ${name}: build it natively first")
    endif()
  else()
    set(location ${FRETLORE_HOST_TOOLS_BUILD}/bin/${name})
    # Whatever runs the tool waits for the native build first.
    add_dependencies(${name} fretlore_host_tools)
  endif()
  # It runs as it is, not through the target's emulator.
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${location} CROSSCOMPILING_EMULATOR "")
endfunction()

# In a cross build without FRETLORE_HOST_TOOLS_DIR: the native build of every
# declared tool. Call once, after every area has declared its tools. It runs
# on each build (cheap when nothing changed), so an edited generator is rebuilt.
function(fretlore_build_host_tools)
  get_property(tools GLOBAL PROPERTY FRETLORE_HOST_TOOLS)
  if(NOT CMAKE_CROSSCOMPILING OR FRETLORE_HOST_TOOLS_DIR OR NOT tools)
    return()
  endif()
  set(byproducts "")
  set(targets "")
  foreach(tool ${tools})
    list(APPEND byproducts ${FRETLORE_HOST_TOOLS_BUILD}/bin/${tool})
    list(APPEND targets --target ${tool})
  endforeach()
  set(compiler "")
  if(FRETLORE_HOST_CXX_COMPILER)
    set(compiler -DCMAKE_CXX_COMPILER=${FRETLORE_HOST_CXX_COMPILER})
  endif()
  include(ExternalProject)
  ExternalProject_Add(fretlore_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${FRETLORE_HOST_TOOLS_BUILD}
    PREFIX ${FRETLORE_HOST_TOOLS_BUILD}/external
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DFRETLORE_WERROR=${FRETLORE_WERROR} ${compiler}
               -DFRETLORE_BUILD_TESTS=OFF -DFRETLORE_BUILD_BENCH=OFF -DFRETLORE_BUILD_UI=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> ${targets}
    BUILD_BYPRODUCTS ${byproducts}
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
endfunction()
