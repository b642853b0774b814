# Qt's headers, precompiled once and reused by every C++ target of the tree:
# parsing them is most of each file's compile time. One header set for the
# targets that use widgets, one for those that use only Qt Core.
#
# GCC takes a reused header only where the macros it was made with have the
# same values; the reusers add macros of their own (QT_TESTCASE_BUILDDIR
# differs per test folder, hence no QtTest here) that these headers never
# read, which GCC allows. A header it cannot use is parsed as usual.

file(WRITE ${CMAKE_BINARY_DIR}/glyphmere_pch.cpp "// The precompiled headers' own file.\n")
add_library(glyphmere_pch_widgets OBJECT ${CMAKE_BINARY_DIR}/glyphmere_pch.cpp)
target_link_libraries(glyphmere_pch_widgets PRIVATE Qt6::Widgets)
target_precompile_headers(glyphmere_pch_widgets PRIVATE <QtWidgets/QtWidgets>)
add_library(glyphmere_pch_core OBJECT ${CMAKE_BINARY_DIR}/glyphmere_pch.cpp)
target_link_libraries(glyphmere_pch_core PRIVATE Qt6::Core)
target_precompile_headers(glyphmere_pch_core PRIVATE <QtCore/QtCore>)

# Sets ${out} to "widgets", "core" or "" by what target links, directly or
# through our own libraries.
function(_glyphmere_qt_level target out)
  set(level "")
  get_target_property(libs ${target} LINK_LIBRARIES)
  get_target_property(ilibs ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib IN LISTS libs ilibs)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(lib STREQUAL "Qt6::Widgets")
      set(level widgets)
    elseif(lib MATCHES "^Qt6::(Core|Test)$" AND NOT level)
      set(level core)
    elseif(lib MATCHES "^glyphmere_" AND TARGET ${lib})
      _glyphmere_qt_level(${lib} sub)
      if(sub STREQUAL "widgets" OR (sub AND NOT level))
        set(level ${sub})
      endif()
    endif()
  endforeach()
  set(${out} ${level} PARENT_SCOPE)
endfunction()

function(_glyphmere_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _glyphmere_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

_glyphmere_targets_below(${PROJECT_SOURCE_DIR} _glyphmere_all_targets)
foreach(target IN LISTS _glyphmere_all_targets)
  get_target_property(type ${target} TYPE)
  get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
  if(target MATCHES "^glyphmere_pch_" OR disabled)
    continue()
  endif()
  if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
    continue()
  endif()
  _glyphmere_qt_level(${target} level)
  if(level)
    target_precompile_headers(${target} REUSE_FROM glyphmere_pch_${level})
  endif()
endforeach()
