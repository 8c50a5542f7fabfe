cmake_minimum_required(VERSION 3.25)
# Fails when a source file or a layer library breaks the layer rules:
#  - a Qt header is included outside src/platform/linux, src/ui and src/app;
#  - a file includes a header of a layer it may not use (the table below);
#  - a layer library that must stay free of the Linux services or of Qt links
#    them (LINKS_FILE, written at configure time: "<library> <linked...>").
# Project headers are included by their path below src/ ("filetree/tree/FileSystemItem.h").

# Each layer with the layers it may include, itself first. The domain layers
# see the platform only through its interfaces; the Linux services are chosen
# by the application (or a test, or a benchmark) and handed down.
set(domain foundation platform/api filetree model categories autoselection removal displaylists)
set(allowed_foundation     foundation)
set(allowed_platform/api   foundation platform/api)
set(allowed_platform/linux foundation platform/api platform/linux)
set(allowed_filetree       foundation platform/api filetree)
set(allowed_model          foundation platform/api filetree model)
set(allowed_categories     foundation platform/api filetree model categories)
set(allowed_autoselection  foundation platform/api filetree model categories autoselection)
set(allowed_removal        foundation platform/api filetree model categories autoselection removal)
set(allowed_displaylists   ${domain})
set(allowed_assembly       ${domain} assembly)
set(allowed_ui             ${domain} assembly ui)
set(allowed_app            ${domain} platform/linux assembly ui app)
set(layers foundation platform/api platform/linux filetree model categories autoselection removal displaylists
           assembly ui app)
set(qt_allowed platform/linux ui app)
# Libraries that must link neither the Linux services nor Qt.
set(platform_free filetree model categories autoselection removal displaylists assembly)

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
# Reaches of the domain layers into the Linux services that are being replaced
# by services handed down; this list only shrinks.
set(pending_reaches filetree/scan/FolderScanner.cpp filetree/access/DiskAccessRestoreManager.cpp
                    categories/duplicates/FileSeparator.cpp assembly/AppModelFactory.cpp)
set(pending_links tandrel_filetree tandrel_model tandrel_categories tandrel_autoselection tandrel_removal
                  tandrel_displaylists tandrel_assembly)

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
        list(APPEND failures "${file}: Qt header outside platform/linux, ui, app: ${line}")
      endif()
    endif()
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      layer_of("${CMAKE_MATCH_1}" target)
      if(NOT target STREQUAL "")
        list(FIND allowed_${own} ${target} ok)
        if(ok EQUAL -1 AND NOT (target STREQUAL "platform/linux" AND file IN_LIST pending_reaches))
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
    foreach(layer IN LISTS platform_free)
      if(library STREQUAL "tandrel_${layer}")
        foreach(linked IN LISTS parts)
          if(library IN_LIST pending_links)
            continue()
          endif()
          if(linked STREQUAL "tandrel_platform_linux" OR linked MATCHES "^Qt6::")
            list(APPEND failures "library ${library} links ${linked}")
          endif()
        endforeach()
      endif()
    endforeach()
  endforeach()
endif()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Layer rule violations:\n${text}")
endif()
message(STATUS "Layer rules hold for ${checked} files and ${libraries} libraries")
