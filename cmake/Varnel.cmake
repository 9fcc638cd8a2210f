include(GoogleTest)

# Shared test entry point (a private temporary folder per test process, the edition tables of
# the program folder read as a program reads them at start). An archive, so a test that
# brings its own main() keeps it.
add_library(varnel_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/test_main.cpp)
target_link_libraries(varnel_test_main PUBLIC GTest::gtest GTest::gmock PRIVATE varnel_shared varnel_xml)
target_compile_definitions(varnel_test_main PRIVATE VARNEL_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
target_include_directories(varnel_test_main PRIVATE ${CMAKE_SOURCE_DIR}/platform/tests/helpers)

# varnel_install(TARGETS|FILES|DIRECTORY what... [RENAME name] [TO sub])
# One part of the installed program folder (TO: a sub-folder of it). It is installed twice:
# into ${VARNEL_INSTALL_PROGRAM_DIR} under the prefix (the default installation, with the
# commands in bin/), and, in the component "folder" that only an install naming it lays out,
# into the prefix itself (a bare program folder: cmake --install build --component folder).
# FOLDER_ONLY: the bare folder only; the default installation links a shared copy instead
# (varnel_install_link).
function(varnel_install kind)
  cmake_parse_arguments(I "FOLDER_ONLY" "TO;RENAME" "" ${ARGN})
  set(sub .)
  if(I_TO)
    set(sub ${I_TO})
  endif()
  set(rename)
  if(I_RENAME)
    set(rename RENAME ${I_RENAME})
  endif()
  set(layouts system folder)
  if(I_FOLDER_ONLY)
    set(layouts folder)
  endif()
  foreach(layout ${layouts})
    if(layout STREQUAL "system")
      set(destination ${VARNEL_INSTALL_PROGRAM_DIR}/${sub})
      set(component COMPONENT varnel)
    else()
      set(destination ${sub})
      set(component COMPONENT folder EXCLUDE_FROM_ALL)
    endif()
    if(kind STREQUAL "TARGETS")
      # Each kind of artifact takes its own component options.
      install(TARGETS ${I_UNPARSED_ARGUMENTS} RUNTIME DESTINATION ${destination} ${component}
                                              LIBRARY DESTINATION ${destination} ${component})
    else()
      install(${kind} ${I_UNPARSED_ARGUMENTS} DESTINATION ${destination} ${rename} ${component})
    endif()
  endforeach()
endfunction()

# varnel_install_link(TARGET LINK): in the default installation, LINK (a path of the
# program folder) is a symbolic link to TARGET, a file or folder that a Debian package
# shares (the package depends on it); the bare folder gets copies instead.
function(varnel_install_link target link)
  set(at "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VARNEL_INSTALL_PROGRAM_DIR}/${link}")
  install(CODE "
    get_filename_component(parent \"${at}\" DIRECTORY)
    file(MAKE_DIRECTORY \"\${parent}\")
    file(REMOVE_RECURSE \"${at}\")
    message(STATUS \"Installing: ${at} -> ${target}\")
    file(CREATE_LINK \"${target}\" \"${at}\" SYMBOLIC)" COMPONENT varnel)
endfunction()

# varnel_program_folder(TARGET... [FOLDER sub])
# The program folder: what lies beside the main program, built into ${VARNEL_BIN_DIR} and
# laid out by install(). Programs and build steps join with this (FOLDER: a sub-folder of
# the program folder), checker plug-ins through varnel_plugin(). Building the main
# program builds the whole list (VARNEL_PROGRAM_FOLDER, read at the top level).
function(varnel_program_folder)
  cmake_parse_arguments(F "" "FOLDER" "" ${ARGN})
  set(destination .)
  if(F_FOLDER)
    set(destination ${F_FOLDER})
  endif()
  foreach(target ${F_UNPARSED_ARGUMENTS})
    set_property(GLOBAL APPEND PROPERTY VARNEL_PROGRAM_FOLDER ${target})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "UTILITY")
      varnel_install(TARGETS ${target} TO ${destination})
    endif()
  endforeach()
endfunction()

# varnel_runtime_first(TARGET...): a program that shares the C++ runtime with what it loads
# (Varnel) names it as its first library. The loader looks each name up in the libraries in the order the program names them,
# and the runtime's own thousands of names, bound at every start, are then found at the first
# library instead of after ours. Not under the sanitizers, whose runtime must come first.
function(varnel_runtime_first)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT VARNEL_SANITIZE AND NOT VARNEL_FUZZ)
    foreach(target ${ARGN})
      target_link_options(${target} PRIVATE "LINKER:--push-state,--no-as-needed,-lstdc++,--pop-state")
    endforeach()
  endif()
endfunction()

# Test-only plug-ins and programs are built here, never in the program folder; tests
# load them by their full path ($<TARGET_FILE:...>).
set(VARNEL_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests)

# varnel_test(NAME SOURCES a.cpp ... LIBS lib ... [SET_ENVIRONMENT NAME=value])
# One GoogleTest binary; runs with the program folder as working directory. SET_ENVIRONMENT
# gives its tests one more variable (the discovered tests take no lists of them).
function(varnel_test name)
  cmake_parse_arguments(T "" "SET_ENVIRONMENT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} varnel_test_main GTest::gtest GTest::gmock Threads::Threads)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VARNEL_TEST_BIN_DIR})
  # Helpers every test may take (a program folder of its own, say).
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/platform/tests/helpers)
  target_compile_definitions(${name} PRIVATE
    VARNEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VARNEL_BIN_DIR="${VARNEL_BIN_DIR}"
    VARNEL_TOOLS_DIR="${VARNEL_TOOLS_DIR}"
    VARNEL_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  add_dependencies(${name} varnel_data)
  set(more)
  if(T_SET_ENVIRONMENT MATCHES "^([^=]+)=(.*)$")
    set(more ENVIRONMENT_MODIFICATION "${CMAKE_MATCH_1}=set:${CMAKE_MATCH_2}")
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${VARNEL_BIN_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${more} DISCOVERY_TIMEOUT 60)
endfunction()

# A shared library named exactly NAME that the main program can load.
function(varnel_module name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # Only the module's own exports are seen from outside: the libraries linked into it stay
    # inside, so loading it for one call binds a handful of names, not hundreds.
    target_link_options(${name} PRIVATE "LINKER:--exclude-libs,ALL")
  endif()
endfunction()

# varnel_plugin(NAME SOURCES ... LIBS ...)
# A checker plug-in of the program folder (all of them listed in VARNEL_PLUGINS).
function(varnel_plugin name)
  varnel_module(${name} ${ARGN})
  varnel_program_folder(${name})
  set_property(GLOBAL APPEND PROPERTY VARNEL_PLUGINS ${name})
endfunction()

# varnel_test_plugin(NAME SOURCES ... LIBS ...)
# A plug-in that only tests load, built outside the program folder.
function(varnel_test_plugin name)
  varnel_module(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${VARNEL_TEST_BIN_DIR}
                                           RUNTIME_OUTPUT_DIRECTORY ${VARNEL_TEST_BIN_DIR})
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

# varnel_set_runpaths(DIR): every program and library of DIR and below that is built
# outside the program folder's top finds its libraries: from a sub-folder of it (the
# viewer's) by the relative way up, from outside it (tests, benchmarks) by the full path.
function(varnel_set_runpaths dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_target_property(out ${target} RUNTIME_OUTPUT_DIRECTORY)
    elseif(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      get_target_property(out ${target} LIBRARY_OUTPUT_DIRECTORY)
    else()
      continue()
    endif()
    if(out STREQUAL VARNEL_BIN_DIR)
      continue()
    endif()
    file(RELATIVE_PATH up ${out} ${VARNEL_BIN_DIR})
    if(out MATCHES "^${VARNEL_BIN_DIR}/")
      set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${up}")
    else()
      set_target_properties(${target} PROPERTIES INSTALL_RPATH "${VARNEL_BIN_DIR}")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    varnel_set_runpaths(${subdir})
  endforeach()
endfunction()
