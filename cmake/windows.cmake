# Windows build: the program, its test peers and the Wine tests.
enable_language(RC)

if(NOT MSVC)
  # One exe that needs nothing but the system's DLLs beside it.
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()
# UNICODE: a Win32 call written without its A or W suffix takes wide text,
# so a char text handed to one fails to compile instead of reaching the
# system in the ANSI code page.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _WIN32_WINNT=0x0601 WINVER=0x0601)
# Only the start-up benchmark's own build marks the steps of the start-up.
option(KV_STARTUP_MARKS "Write the start-up's marks to the file the environment variable KV_STARTUP_MARKS names" OFF)
if(KV_STARTUP_MARKS)
  add_compile_definitions(KV_STARTUP_MARKS)
endif()

# The entry and what must be linked into the program itself: the files in
# src/ outside any folder, and the start-up marks' writer, which the
# portable core calls too (the core comes after the adapters on the link
# line).
file(GLOB KV_ENTRY CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*_win32.cpp)
list(APPEND KV_ENTRY ${CMAKE_SOURCE_DIR}/src/base/startup_marks_win32.cpp)
set(KV_ADAPTER_SOURCES ${KV_WIN32_SOURCES})
list(REMOVE_ITEM KV_ADAPTER_SOURCES ${KV_ENTRY})

add_library(kolvareno_win32 STATIC ${KV_ADAPTER_SOURCES})
# Every adapter reads the Windows headers, which take longer to parse than
# most adapters to compile: parsed once, they are shared.
target_precompile_headers(kolvareno_win32 PRIVATE <windows.h>)
target_link_libraries(kolvareno_win32 PUBLIC kolvareno_core comctl32 shell32 user32 gdi32 kernel32 ole32 uuid)

# The project's version is the program's one version: the version resource
# and the manifest are written from it into the build tree, where the
# resource scripts find them.
set(KV_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/res/kolvareno_version.h.in ${KV_GENERATED_DIR}/kolvareno_version.h @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/res/kolvareno.manifest.in ${KV_GENERATED_DIR}/kolvareno.manifest @ONLY)

add_executable(kolvareno WIN32 ${KV_ENTRY} ${CMAKE_SOURCE_DIR}/res/kolvareno.rc)
target_include_directories(kolvareno PRIVATE ${KV_GENERATED_DIR})
# The resource compiler reads the pictures, the manifest and the version
# that the script names, but reports none of them to the build; without this
# a picture drawn anew or a new version would not reach the program.
file(GLOB KV_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/*.ico ${CMAKE_SOURCE_DIR}/res/*.rle)
list(APPEND KV_RESOURCE_FILES ${KV_GENERATED_DIR}/kolvareno_version.h ${KV_GENERATED_DIR}/kolvareno.manifest)
set_source_files_properties(${CMAKE_SOURCE_DIR}/res/kolvareno.rc PROPERTIES OBJECT_DEPENDS "${KV_RESOURCE_FILES}")
target_link_libraries(kolvareno PRIVATE kolvareno_win32)
# Every function and datum in a section of its own, so that the linker keeps
# only what the program reaches; the libraries it links are built the same way.
if(MSVC)
  foreach(target kolvareno_core kolvareno_win32 kolvareno)
    target_compile_options(${target} PRIVATE /Gy /Gw)
  endforeach()
  target_link_options(kolvareno PRIVATE /OPT:REF /OPT:ICF)
else()
  foreach(target kolvareno_core kolvareno_win32 kolvareno)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections)
  endforeach()
  target_link_options(kolvareno PRIVATE -Wl,--gc-sections)
  # Optimised for size: the program waits on the user, the editor and the
  # ERP; nothing in it runs long enough for speed to show, and a smaller
  # exe loads faster from a network share.
  foreach(target kolvareno_core kolvareno_win32 kolvareno)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-Os>)
  endforeach()
endif()
if(NOT MSVC)
  target_link_options(kolvareno PRIVATE -mwindows)
  # No link time in the header: the same sources give the same exe in any
  # build tree, so the released exe can be compared with the tested one.
  target_link_options(kolvareno PRIVATE -Wl,--no-insert-timestamp)
  # The shipped exe carries no symbols, which are half its size.
  # -DKV_KEEP_SYMBOLS=ON (or a Debug or RelWithDebInfo build) keeps them.
  option(KV_KEEP_SYMBOLS "Keep the symbols in a release build of kolvareno.exe" OFF)
  if(NOT KV_KEEP_SYMBOLS)
    target_link_options(kolvareno PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
  endif()
endif()
# The help text lies beside the program, named after it. A changed text
# relinks the program, so that the copy follows.
set_property(TARGET kolvareno APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/res/Kolvareno.txt)
add_custom_command(TARGET kolvareno POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/res/Kolvareno.txt
          $<TARGET_FILE_DIR:kolvareno>/$<TARGET_FILE_BASE_NAME:kolvareno>.txt
  VERBATIM)

# The release: kolvareno-VERSION-win32.zip in the build tree, holding the
# program, its help text and their sums. scripts/package.sh builds it in a
# tree of its own. Not part of the default build.
set(KV_RELEASE_ZIP ${CMAKE_BINARY_DIR}/kolvareno-${PROJECT_VERSION}-win32.zip)
add_custom_command(OUTPUT ${KV_RELEASE_ZIP}
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kolvareno> -DHELP_TEXT=${CMAKE_SOURCE_DIR}/res/Kolvareno.txt
          -DSTAGE=${CMAKE_BINARY_DIR}/release -DZIP=${KV_RELEASE_ZIP} -P ${CMAKE_SOURCE_DIR}/cmake/release_zip.cmake
  DEPENDS kolvareno ${CMAKE_SOURCE_DIR}/res/Kolvareno.txt ${CMAKE_SOURCE_DIR}/cmake/release_zip.cmake
  VERBATIM)
add_custom_target(release_zip DEPENDS ${KV_RELEASE_ZIP})

# The installer, kolvareno-VERSION.msi, beside the zip: the same exe and
# help text, built with Debian's wixl (scripts/make_msi.sh). Its publisher
# and help link are the maker's, as the program's windows name them.
file(READ ${CMAKE_SOURCE_DIR}/src/ui/names/maker.h KV_MAKER_HEADER)
string(REGEX MATCH "kMakerName = \"([^\"]*)\"" _ "${KV_MAKER_HEADER}")
set(KV_MAKER_NAME "${CMAKE_MATCH_1}")
string(REGEX MATCH "kMakerMailLink = \"([^\"]*)\"" _ "${KV_MAKER_HEADER}")
set(KV_MAKER_LINK "${CMAKE_MATCH_1}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/ui/names/maker.h)
# What scripts/release.sh needs to make the release (signed, if asked) from
# this tree's exe.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/release.env CONTENT
"KV_VERSION='${PROJECT_VERSION}'
KV_MAKER='${KV_MAKER_NAME}'
KV_HELP_LINK='${KV_MAKER_LINK}'
KV_EXE='$<TARGET_FILE:kolvareno>'
KV_HELP_TEXT='${CMAKE_SOURCE_DIR}/res/Kolvareno.txt'
KV_ICON='${CMAKE_SOURCE_DIR}/res/kolvareno.ico'
")
set(KV_RELEASE_MSI ${CMAKE_BINARY_DIR}/kolvareno-${PROJECT_VERSION}.msi)
find_program(KV_WIXL wixl)
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND KV_WIXL AND NOT CMAKE_HOST_WIN32)
  add_custom_command(OUTPUT ${KV_RELEASE_MSI}
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/make_msi.sh ${KV_RELEASE_MSI} ${PROJECT_VERSION} ${KV_MAKER_NAME}
            ${KV_MAKER_LINK} $<TARGET_FILE:kolvareno> ${CMAKE_SOURCE_DIR}/res/Kolvareno.txt
            ${CMAKE_SOURCE_DIR}/res/kolvareno.ico
    DEPENDS kolvareno ${CMAKE_SOURCE_DIR}/res/Kolvareno.txt ${CMAKE_SOURCE_DIR}/res/kolvareno.ico
            ${CMAKE_SOURCE_DIR}/installer/kolvareno.wxs ${CMAKE_SOURCE_DIR}/installer/settings.tsv
            ${CMAKE_SOURCE_DIR}/scripts/make_msi.sh
    VERBATIM)
  # Built with the shipped exe, so that its tests find it.
  add_custom_target(release_msi ALL DEPENDS ${KV_RELEASE_MSI})
elseif(CMAKE_SIZEOF_VOID_P EQUAL 4)
  message(STATUS "No wixl: the installer is not built (scripts/setup.sh installs it)")
endif()

# Small programs of ours that the Wine tests start as children and peers.
file(GLOB KV_PEERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/peers/*.cpp)
foreach(src ${KV_PEERS})
  get_filename_component(name ${src} NAME_WE)
  # Windows programs, so that starting one never opens a console window.
  add_executable(${name} WIN32 ${src})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  # The program's text conversions, so that a peer reads names as it does.
  target_link_libraries(${name} PRIVATE kolvareno_win32 user32 kernel32 gdi32 shell32)
  list(APPEND KV_PEER_TARGETS ${name})
endforeach()

# Benchmarks: console programs that print figures. Left out of the default
# build; bench/*.sh build them by name.
file(GLOB KV_BENCHES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
foreach(src ${KV_BENCHES})
  get_filename_component(name ${src} NAME_WE)
  # A benchmark's resources (a manifest) sit beside it under its name.
  set(resources "")
  if(EXISTS ${CMAKE_SOURCE_DIR}/bench/${name}.rc)
    set(resources ${CMAKE_SOURCE_DIR}/bench/${name}.rc)
  endif()
  add_executable(${name} EXCLUDE_FROM_ALL ${src} ${resources})
  target_include_directories(${name} PRIVATE ${KV_GENERATED_DIR})
  target_link_libraries(${name} PRIVATE kolvareno_win32)
  # The start-up floors are window programs, as the program itself is.
  if(name MATCHES "^(minimal_window|bare_main_window)$")
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
  # They start the test peers.
  add_dependencies(${name} ${KV_PEER_TARGETS})
endforeach()

# GoogleTest compiled from the sources that Debian's googletest package installs.
set(KV_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
if(EXISTS ${KV_GTEST_SOURCE_DIR}/CMakeLists.txt)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # The Wine tests use no mocks; gmock is the largest file to compile.
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${KV_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

  # The Wine tests and, in harness/, what they share.
  file(GLOB_RECURSE KV_WINE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/wine/*.cpp)
  add_executable(wine_tests ${KV_WINE_TESTS})
  target_include_directories(wine_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  # oleacc: the tests read the fields' names as a screen reader does.
  target_link_libraries(wine_tests PRIVATE kolvareno_win32 kolvareno_fakes gtest gtest_main oleacc oleaut32)
  # Nearly every test file reads both: parsed once, they are shared.
  target_precompile_headers(wine_tests PRIVATE <windows.h> <gtest/gtest.h>)
  # Compiled a few files at a time, as the native tests are; the program
  # itself and its libraries are built file by file, as shipped.
  set_target_properties(wine_tests kolvareno_fakes PROPERTIES UNITY_BUILD ON)
  # The tests' own code and gtest build quicker with less optimisation; the
  # code under test, linked in from the adapters' library, keeps the shipped
  # build's.
  if(NOT MSVC)
    foreach(target wine_tests kolvareno_fakes gtest gtest_main)
      target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
    endforeach()
  endif()
  add_dependencies(wine_tests kolvareno ${KV_PEER_TARGETS})
else()
  message(STATUS "No GoogleTest sources at ${KV_GTEST_SOURCE_DIR}: wine_tests is not built")
endif()

# --- ctest -------------------------------------------------------------------
enable_testing()
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(KV_WINE_BITS 32)
else()
  set(KV_WINE_BITS 64)
endif()

if(TARGET wine_tests)
  set(KV_WINE_FIXTURES wine_places)
  if(KV_WINE_BITS EQUAL 32)
    list(APPEND KV_WINE_FIXTURES i386)
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/cmake/wine_tests.ctest.in ${CMAKE_BINARY_DIR}/wine_tests.ctest.cmake @ONLY)
  # The Wine prefix that the tests' places start from takes a while to make:
  # made while the build compiles, it is ready when the tests start. Where
  # Wine is not installed (a build on Windows) there is nothing to make.
  find_program(KV_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
  if(KV_WINE64 AND NOT CMAKE_HOST_WIN32)
    add_custom_target(wine_place_template ALL
      COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/wine_test.sh ${CMAKE_BINARY_DIR} ${KV_WINE_BITS} --prepare
      VERBATIM)
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/wine_tests.ctest.cmake)
  # A fresh tree starts from the tests' measured times, so that the longest
  # start first and the places finish close together; ctest then keeps the
  # times of its own runs there.
  set(KV_COST_DATA ${CMAKE_BINARY_DIR}/Testing/Temporary/CTestCostData.txt)
  if(NOT EXISTS ${KV_COST_DATA})
    configure_file(${CMAKE_SOURCE_DIR}/tests/wine/test_times.txt ${KV_COST_DATA} COPYONLY)
  endif()
endif()

if(KV_WINE_BITS EQUAL 32 AND NOT MSVC)
  # Whether 32-bit programs run here, natively or emulated; what needs them
  # is not run where they cannot.
  add_test(NAME i386_programs COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/with_i386.sh --check)
  set_tests_properties(i386_programs PROPERTIES FIXTURES_SETUP i386 LABELS "wine;rig")
  # Each processor fault must reach a 32-bit Windows program as the
  # exception Windows raises for it, or a crash in a test would be
  # misreported.
  add_test(NAME i386_faults COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/i386/fault_check.sh ${CMAKE_BINARY_DIR}/i386-rig)
  set_tests_properties(i386_faults PROPERTIES FIXTURES_REQUIRED i386 LABELS rig)
  # The shipped exe: only system DLLs, no symbols.
  add_test(NAME shipped_exe COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check_shipped_exe.sh $<TARGET_FILE:kolvareno>)
  set_tests_properties(shipped_exe PROPERTIES LABELS release)
  # The release zip holds the exe the Wine tests ran, and the right sums.
  add_test(NAME release_zip COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check_release_zip.sh ${KV_RELEASE_ZIP}
                                    $<TARGET_FILE:kolvareno> ${CMAKE_BINARY_DIR}/release-check)
  set_tests_properties(release_zip PROPERTIES LABELS release)
  # The installer under Wine's msiexec, each case in a prefix of its own
  # (scripts/check_installer.sh): its tables against the program's settings;
  # a per-machine installation with settings given, a job run from it and
  # its removal; a per-user one; an upgrade from an older package; and the
  # signed release.
  foreach(case tables machine user upgrade signed)
    add_test(NAME installer_${case}
             COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/with_i386.sh
                     bash ${CMAKE_SOURCE_DIR}/scripts/check_installer.sh ${case} ${CMAKE_BINARY_DIR}
                     ${CMAKE_BINARY_DIR}/installer-check-${case})
    set_tests_properties(installer_${case} PROPERTIES LABELS release FIXTURES_REQUIRED i386 TIMEOUT 300
                                                      SKIP_RETURN_CODE 125)
  endforeach()
endif()
