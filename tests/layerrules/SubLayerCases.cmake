cmake_minimum_required(VERSION 3.25)
# Runs the layer check (CHECKER) over one-include source trees under WORK_DIR
# and fails when its verdict differs from the table: each case is a file, the
# header it includes, and the violation expected (empty: the include is allowed).

set(cases
  # The widget sub-layers: views < frame < removal, pages < shell.
  "ui/pages/Page.h|ui/shell/Shell.h|ui/pages may not include ui/shell"
  "ui/pages/Page.h|ui/removal/Sheet.h|ui/pages may not include ui/removal"
  "ui/removal/Sheet.h|ui/pages/Page.h|ui/removal may not include ui/pages"
  "ui/removal/Sheet.h|ui/shell/Shell.h|ui/removal may not include ui/shell"
  "ui/frame/Frame.h|ui/pages/Page.h|ui/frame may not include ui/pages"
  "ui/frame/Frame.h|ui/removal/Sheet.h|ui/frame may not include ui/removal"
  "ui/frame/Frame.h|ui/shell/Shell.h|ui/frame may not include ui/shell"
  "ui/views/Kit.h|ui/frame/Frame.h|ui/views may not include ui/frame"
  "ui/views/lists/Kit.cpp|ui/pages/list/Page.h|ui/views may not include ui/pages"
  "ui/shell/Shell.cpp|ui/pages/Page.h|"
  "ui/shell/Shell.cpp|ui/removal/Sheet.h|"
  "ui/pages/bars/Bar.cpp|ui/frame/Frame.h|"
  "ui/removal/sheet/Sheet.cpp|ui/frame/Frame.h|"
  "ui/frame/Frame.cpp|ui/views/Kit.h|"
  "app/Factory.cpp|ui/shell/Shell.h|"
  # The domain's removal layer is not the remove sheet.
  "removal/Pipeline.h|ui/removal/Sheet.h|removal may not include ui/removal"
  "ui/removal/Sheet.h|removal/Pipeline.h|"
)

set(mismatches "")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 from)
  list(GET fields 1 to)
  list(LENGTH fields n)
  set(expected "")
  if(n GREATER 2)
    list(GET fields 2 expected)
  endif()
  math(EXPR index "${index} + 1")
  set(tree ${WORK_DIR}/case-${index})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/src/${from} "#include \"${to}\"\n")
  file(WRITE ${tree}/src/${to} "#pragma once\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECKER}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "")
    if(NOT status EQUAL 0)
      list(APPEND mismatches "${from} -> ${to}: refused, expected allowed:\n${err}")
    endif()
  else()
    string(FIND "${err}" "${from}: ${expected}" at)
    if(status EQUAL 0 OR at EQUAL -1)
      list(APPEND mismatches "${from} -> ${to}: expected \"${expected}\", got (${status}):\n${out}${err}")
    endif()
  endif()
endforeach()

if(mismatches)
  list(JOIN mismatches "\n" text)
  message(FATAL_ERROR "The layer check disagrees with its table:\n${text}")
endif()
message(STATUS "The layer check agrees with all ${index} cases")
