cmake_minimum_required(VERSION 3.25)
# Fails when a source file or a layer library breaks the layer rules:
#  - a Qt header is included outside src/platform/linux/qt, src/ui and src/app;
#  - a file includes a header of a layer it may not use (the table below);
#  - a layer library that must stay free of the Linux services or of Qt links
#    them, directly or through another library (LINKS_FILE, written at
#    configure time: "<library> <linked...>").
# Project headers are included by their path below src/ ("filetree/tree/FileSystemItem.h").

# Each layer with the layers it may include, itself first. The domain layers
# see the platform only through its interfaces; the Linux services are chosen
# by the application (or a test, or a benchmark) and handed down.
set(domain foundation platform/api filetree model categories autoselection removal displaylists)
set(allowed_foundation     foundation)
set(allowed_platform/api   foundation platform/api)
set(allowed_platform/linux foundation platform/api platform/linux)
set(allowed_platform/linux/qt foundation platform/api platform/linux platform/linux/qt)
set(allowed_filetree       foundation platform/api filetree)
set(allowed_model          foundation platform/api filetree model)
set(allowed_categories     foundation platform/api filetree model categories)
set(allowed_autoselection  foundation platform/api filetree model categories autoselection)
set(allowed_removal        foundation platform/api filetree model categories autoselection removal)
set(allowed_displaylists   ${domain})
set(allowed_assembly       ${domain} assembly)
# The widgets, lowest first: the kit; the frame that pages, the remove sheet
# and the shell share (page contract, containers, layout constants, sheet and
# menu interfaces); the remove sheet and the pages, which know nothing of each
# other; the shell over both.
set(widgets ui/views ui/frame ui/removal ui/pages ui/shell)
set(allowed_ui             ${domain} assembly ui)
set(allowed_ui/views       ${domain} assembly ui ui/views)
set(allowed_ui/frame       ${domain} assembly ui ui/views ui/frame)
set(allowed_ui/removal     ${domain} assembly ui ui/views ui/frame ui/removal)
set(allowed_ui/pages       ${domain} assembly ui ui/views ui/frame ui/pages)
set(allowed_ui/shell       ${domain} assembly ui ${widgets})
set(allowed_app            ${domain} platform/linux platform/linux/qt assembly ui ${widgets} app)
# A file belongs to the last (most specific) layer folder it lies in.
set(layers foundation platform/api platform/linux platform/linux/qt filetree model categories autoselection removal
           displaylists assembly ui ${widgets} app)
set(qt_allowed platform/linux/qt ui ${widgets} app)
# Libraries that must link neither the Linux services nor Qt, and the Qt-free
# Linux services, which must not link Qt.
set(platform_free filetree model categories autoselection removal displaylists assembly)
set(qt_free platform_linux ${platform_free})

function(layer_of path out)
  set(result "")
  foreach(layer IN LISTS layers)
    string(LENGTH "${layer}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL "${layer}/")
      set(result ${layer})
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)

set(failures "")
set(checked 0)
foreach(file IN LISTS files)
  layer_of("${file}" own)
  if(own STREQUAL "")
    list(APPEND failures "${file}: lies in no layer folder")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS ${SOURCE_DIR}/src/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|qt)")
      list(FIND qt_allowed ${own} qt_ok)
      if(qt_ok EQUAL -1)
        list(APPEND failures "${file}: Qt header outside platform/linux/qt, ui, app: ${line}")
      endif()
    endif()
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      layer_of("${CMAKE_MATCH_1}" target)
      if(NOT target STREQUAL "")
        list(FIND allowed_${own} ${target} ok)
        if(ok EQUAL -1)
          list(APPEND failures "${file}: ${own} may not include ${target}: ${line}")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

set(libraries 0)
if(LINKS_FILE)
  file(STRINGS ${LINKS_FILE} link_lines)
  foreach(link_line IN LISTS link_lines)
    string(REPLACE " " ";" parts "${link_line}")
    list(POP_FRONT parts library)
    math(EXPR libraries "${libraries} + 1")
    set(forbidden "")
    string(REGEX REPLACE "^tandrel_" "" layer "${library}")
    if(layer IN_LIST platform_free)
      set(forbidden "^(Qt6::|tandrel_platform_linux$|tandrel_platform_qt$)")
    elseif(layer IN_LIST qt_free)
      set(forbidden "^Qt6::")
    endif()
    if(forbidden)
      foreach(linked IN LISTS parts)
        if(linked MATCHES "${forbidden}")
          list(APPEND failures "library ${library} links ${linked}")
        endif()
      endforeach()
    endif()
  endforeach()
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Layer rule violations:\n${text}")
endif()
message(STATUS "Layer rules hold for ${checked} files and ${libraries} libraries")
