# quenzar_add_test(NAME SOURCES src... LIBS lib...)
# One Qt Test binary per call, built to build/tests/NAME, registered with ctest
# and run without a display; started by hand it sets the same defaults itself
# (tests/support/testenvironment.cpp).
function(quenzar_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test quenzar_testenvironment ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    # Game announcements from tests stay on this machine.
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUENZAR_BUILD_DIR=${CMAKE_BINARY_DIR};QUENZAR_DISCOVERY_TARGETS=127.0.0.1"
    TIMEOUT 300)
endfunction()

# quenzar_add_bench(NAME SOURCES src... LIBS lib...): built to build/bench/NAME.
function(quenzar_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
