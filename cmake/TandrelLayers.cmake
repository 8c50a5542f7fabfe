# One static library per layer folder, built from every source below it (feature
# folders included), so adding a class means adding its files and nothing else.
#   tdl_layer(name folder [EXCLUDE subfolder] linked...)
# EXCLUDE leaves out a subfolder that is a library of its own.
function(tdl_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXCLUDE" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${folder}/${arg_EXCLUDE}/")
  endif()
  # An empty layer still builds a library, so later layers can link it.
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/${folder}/.keep.cpp)
  endif()
  add_library(tandrel_${name} STATIC ${sources})
  target_include_directories(tandrel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tandrel_${name} PUBLIC ${arg_UNPARSED_ARGUMENTS})
endfunction()

# One test program per layer: tests/<layer>/*Test.cpp, linked with ARGN (which
# names the main: GTest::gtest_main or tdl_test_linux_main).
function(tdl_layer_tests name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(tandrel_${name}_tests ${sources})
  target_link_libraries(tandrel_${name}_tests PRIVATE ${ARGN} tdl_test_support)
  # Every test has a time-out, so a hang fails instead of holding the run:
  # generous for a loaded machine, and longer for the suites that start the
  # whole program (each of their waits is bounded on its own too).
  set(whole_program "EndToEnd*:InstalledProgram.*")
  gtest_discover_tests(tandrel_${name}_tests DISCOVERY_MODE PRE_TEST TEST_FILTER "-${whole_program}"
                       TEST_LIST tandrel_${name}_unit_tests
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${TDL_TEST_TIMEOUT})
  gtest_discover_tests(tandrel_${name}_tests DISCOVERY_MODE PRE_TEST TEST_FILTER "${whole_program}"
                       TEST_LIST tandrel_${name}_program_tests
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${TDL_PROGRAM_TEST_TIMEOUT})
endfunction()

# Writes, for every layer library, the libraries it links directly or through
# others ("<library> <linked...>" a line), for the layer check.
function(tdl_collect_links target out)
  set(seen ${${out}})
  get_target_property(direct ${target} INTERFACE_LINK_LIBRARIES)
  if(NOT direct)
    return()
  endif()
  foreach(linked IN LISTS direct)
    if(linked MATCHES "^\\$<" OR linked IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${linked})
    if(TARGET ${linked} AND linked MATCHES "^tandrel_")
      set(inner ${seen})
      tdl_collect_links(${linked} inner)
      set(seen ${inner})
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(tdl_write_layer_links file)
  set(text "")
  foreach(target IN LISTS ARGN)
    set(links "")
    tdl_collect_links(${target} links)
    list(JOIN links " " joined)
    string(APPEND text "${target} ${joined}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
