# One static library per subsystem folder: every .cpp below it belongs to it, so adding a file
# needs no edit here.
function(kastrelo_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test program per top folder; its sources are every .cpp under tests/<folder>.
function(kastrelo_test_program name)
  # LOCK names a resource the program's tests must not share with each other (they run one at a time).
  cmake_parse_arguments(ARG "" "LOCK" "DIR;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp)
  # The fuzzing build makes the libraries and the fuzz targets only.
  if(NOT sources OR KASTRELO_FUZZ)
    return()
  endif()
  set(lock)
  if(ARG_LOCK)
    set(lock RESOURCE_LOCK ${ARG_LOCK})
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    # One variable only: discovery splits a list value into separate properties. The audit is on
    # in every TestApplication by default, and scripts/sanitize.sh exports the sanitizer's options.
    PROPERTIES ENVIRONMENT "KASTRELO_TEST_DATA=${PROJECT_BINARY_DIR}/testdata"
               ${lock}
    DISCOVERY_TIMEOUT 60)
endfunction()
