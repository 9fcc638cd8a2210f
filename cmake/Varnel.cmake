include(GoogleTest)

# Shared test entry point (a private temporary folder per test process). An archive, so a
# test that brings its own main() keeps it.
if(NOT TARGET varnel_test_main)
  add_library(varnel_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/test_main.cpp)
  target_link_libraries(varnel_test_main PUBLIC GTest::gtest GTest::gmock)
endif()

# varnel_test(NAME SOURCES a.cpp ... LIBS lib ... [SET_ENVIRONMENT NAME=value])
# One GoogleTest binary; runs with the program folder as working directory. SET_ENVIRONMENT
# gives its tests one more variable (the discovered tests take no lists of them).
function(varnel_test name)
  cmake_parse_arguments(T "" "SET_ENVIRONMENT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} varnel_test_main GTest::gtest GTest::gmock Threads::Threads)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    VARNEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VARNEL_BIN_DIR="${VARNEL_BIN_DIR}"
    VARNEL_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_dependencies(${name} varnel_data)
  set(more)
  if(T_SET_ENVIRONMENT MATCHES "^([^=]+)=(.*)$")
    set(more ENVIRONMENT_MODIFICATION "${CMAKE_MATCH_1}=set:${CMAKE_MATCH_2}")
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${VARNEL_BIN_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${more} DISCOVERY_TIMEOUT 60)
endfunction()

# varnel_plugin(NAME SOURCES ... LIBS ...)
# A checker plug-in: a shared library named exactly NAME in the program folder.
function(varnel_plugin name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden)
endfunction()

# varnel_bench(NAME SOURCES ... LIBS ...)
function(varnel_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(TARGET benchmark::benchmark)
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endif()
endfunction()
