# Native build: unit tests of the portable core under ASan and UBSan.
option(KV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
option(KV_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(KV_SANITIZE)
  set(KV_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(kolvareno_core PUBLIC ${KV_SAN_FLAGS})
  target_link_options(kolvareno_core PUBLIC ${KV_SAN_FLAGS})
endif()

# Compiled a few files at a time: the headers, the sanitizers' and
# GoogleTest's above all, are read once per group instead of once per file.
# Only the test trees do this; the shipped program is built file by file.
set_target_properties(kolvareno_core kolvareno_fakes PROPERTIES UNITY_BUILD ON)

enable_testing()

if(NOT KV_FUZZ)
  find_package(GTest REQUIRED)
  # The unit tests lie in folders that mirror src/.
  file(GLOB_RECURSE KV_UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
  add_executable(unit_tests ${KV_UNIT_TESTS})
  target_link_libraries(unit_tests PRIVATE kolvareno_fakes GTest::gtest GTest::gtest_main GTest::gmock)
  # Every test file reads them, and they take longer to read than most
  # tests take to compile: read once, they are shared.
  target_precompile_headers(unit_tests PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  set_target_properties(unit_tests PROPERTIES UNITY_BUILD ON)
  include(GoogleTest)
  # A test that hangs (a fix reverted into endless recursion or an endless
  # wait) fails on its own instead of holding up the whole suite.
  gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60 LABELS unit)

  # The layout: no include reaches up a layer or into the platform.
  add_test(NAME layer_check COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check_layers.sh)
  add_test(NAME layer_check_self_test COMMAND bash ${CMAKE_SOURCE_DIR}/tests/layers/check_layers_test.sh)
  set_tests_properties(layer_check layer_check_self_test PROPERTIES LABELS layout)
endif()

if(KV_FUZZ)
  # The code under test tells the fuzzer which paths an input took; without
  # this it would see only the targets' own code.
  target_compile_options(kolvareno_core PUBLIC -fsanitize=fuzzer-no-link)
  file(GLOB KV_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  add_custom_target(fuzz_targets)
  foreach(src ${KV_FUZZ_TARGETS})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE kolvareno_fakes)
    add_dependencies(fuzz_targets ${name})
    # Each target for $KV_FUZZ_SECONDS (a short run unless tests/fuzz/run.sh
    # asks for more), its corpus kept in the tree for the next run.
    add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_one.sh $<TARGET_FILE:${name}>
                                  ${CMAKE_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 86400)
  endforeach()
endif()
