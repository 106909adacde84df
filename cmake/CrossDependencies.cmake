# The libraries a cross build cannot take from the build machine's packages as
# they are: Debian ships them built for Linux, or with their headers beside
# the Linux system headers.

# GoogleTest from Debian's source package (googletest), built with the tests.
# Defines the GTest::gtest and GTest::gtest_main that find_package(GTest)
# gives a native build.
function(fretlore_googletest_from_source)
  set(source /usr/src/googletest)
  if(NOT EXISTS ${source}/CMakeLists.txt)
    message(FATAL_ERROR "A cross build needs GoogleTest's sources in ${source} (Debian package googletest)")
  endif()
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${source} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Not our code: our warning options are not its concern.
  set_property(TARGET gtest gtest_main PROPERTY COMPILE_OPTIONS -w)
  foreach(library gtest gtest_main)
    if(NOT TARGET GTest::${library})
      add_library(GTest::${library} ALIAS ${library})
    endif()
  endforeach()
endfunction()

# nlohmann/json is headers only, but /usr/include must not reach the cross
# compiler: a folder of the build holds a link to just its headers.
function(fretlore_nlohmann_json_from_host)
  find_path(FRETLORE_NLOHMANN_JSON_INCLUDE nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH)
  if(NOT FRETLORE_NLOHMANN_JSON_INCLUDE)
    message(FATAL_ERROR "A cross build needs nlohmann/json.hpp (Debian package nlohmann-json3-dev)")
  endif()
  set(include ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${include})
  file(CREATE_LINK ${FRETLORE_NLOHMANN_JSON_INCLUDE}/nlohmann ${include}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${include})
endfunction()
