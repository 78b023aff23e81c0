# qz_add_platform_library(NAME <target> DIR <folder> [DEPS ...])
# One shared library per platform layer folder; every .cpp in the folder is a
# source, so adding a file needs no edit here. Shared, so that the plug-in and
# the modules loaded at run time see one window table, queue and clock.
function(qz_add_platform_library)
  cmake_parse_arguments(ARG "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_library(${ARG_NAME} SHARED ${_srcs})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/platform)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
endfunction()

# qz_add_test_folder(<folder under tests/> LIBS ...)
# One GoogleTest binary per folder, named after the folder; each links the
# shared test support (leak-checker suppressions for system libraries).
function(qz_add_test_folder folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  string(REPLACE "/" "_" _name ${folder})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${_name}_tests ${_srcs} ${CMAKE_SOURCE_DIR}/tests/support/LeakSuppressions.cpp)
  target_include_directories(${_name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Where the tests find the source tree (theme, data files) and the build.
  target_compile_definitions(${_name}_tests PRIVATE
    QZ_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QZ_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${_name}_tests PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Labelled by folder: `ctest -L platform/win` runs one folder's tests.
  gtest_discover_tests(${_name}_tests
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${folder})
endfunction()
