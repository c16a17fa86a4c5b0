# Native build: unit tests of the portable core under ASan and UBSan.
option(KV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" ON)
option(KV_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(KV_SANITIZE)
  set(KV_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(kolvareno_core PUBLIC ${KV_SAN_FLAGS})
  target_link_options(kolvareno_core PUBLIC ${KV_SAN_FLAGS})
endif()

find_package(GTest REQUIRED)
enable_testing()

# The unit tests lie in folders that mirror src/.
file(GLOB_RECURSE KV_UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
add_executable(unit_tests ${KV_UNIT_TESTS} ${KV_FAKE_SOURCES})
target_include_directories(unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(unit_tests PRIVATE kolvareno_core GTest::gtest GTest::gtest_main GTest::gmock)
include(GoogleTest)
# A test that hangs (a fix reverted into endless recursion or an endless
# wait) fails on its own instead of holding up the whole suite.
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

if(KV_FUZZ)
  # clang cannot compile the texts to CP1252; the parsers it fuzzes treat
  # bytes alike either way.
  target_compile_definitions(kolvareno_core PUBLIC KV_ALLOW_UTF8_TEXTS)
  file(GLOB KV_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  foreach(src ${KV_FUZZ_TARGETS})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src} ${KV_FAKE_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE kolvareno_core)
  endforeach()
endif()
