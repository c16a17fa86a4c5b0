# The tree of the preset "all": it builds the tree of every other configure
# preset, each by its own presets, and ctest in it runs the tests of all of
# them. The trees are the presets' own, so a test that failed here can be
# run again on its own with its tree's preset.
file(READ ${CMAKE_SOURCE_DIR}/CMakePresets.json KV_PRESETS)
string(JSON KV_PRESET_COUNT LENGTH "${KV_PRESETS}" configurePresets)
math(EXPR KV_LAST_PRESET "${KV_PRESET_COUNT} - 1")
set(KV_TREES "")
foreach(i RANGE ${KV_LAST_PRESET})
  string(JSON name GET "${KV_PRESETS}" configurePresets ${i} name)
  string(JSON hidden ERROR_VARIABLE no_hidden GET "${KV_PRESETS}" configurePresets ${i} hidden)
  if(NOT name STREQUAL "all" AND NOT hidden)
    list(APPEND KV_TREES ${name})
  endif()
endforeach()

enable_testing()
set(KV_SUBDIRS "")
foreach(tree ${KV_TREES})
  # One after the other: each build uses every processor by itself.
  add_custom_target(${tree} ALL
    COMMAND ${CMAKE_COMMAND} --preset ${tree}
    COMMAND ${CMAKE_COMMAND} --build --preset ${tree}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    USES_TERMINAL VERBATIM)
  string(APPEND KV_SUBDIRS "subdirs(\"${CMAKE_SOURCE_DIR}/build/${tree}\")\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/trees.ctest.cmake "${KV_SUBDIRS}")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/trees.ctest.cmake)
