# One static library per layer folder, built from every source in it, so adding
# a class means adding its files and nothing else.
function(tdl_layer name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  # An empty layer still builds a library, so later layers can link it.
  set(keep ${PROJECT_SOURCE_DIR}/${folder}/.keep.cpp)
  add_library(tandrel_${name} STATIC ${sources} ${keep})
  target_include_directories(tandrel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tandrel_${name} PUBLIC ${ARGN})
endfunction()

# One test program per layer: tests/<layer>/*Test.cpp.
function(tdl_layer_tests name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(tandrel_${name}_tests ${sources})
  target_link_libraries(tandrel_${name}_tests PRIVATE ${ARGN} tdl_test_support GTest::gmock GTest::gtest_main)
  gtest_discover_tests(tandrel_${name}_tests DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
