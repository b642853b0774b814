# The libraries stack in layers: core, then the catalogue, then the widget
# libraries, then the windows. A lower layer that came to link a higher one
# (a widget sneaking into the catalogue) stops the configure step here,
# before anything builds on it.

# Every target and library name target links, directly or through the
# interface of what it links.
function(glyphmere_linked_closure target out)
  set(seen)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      set(current ${aliased})
    endif()
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    set(links)
    get_target_property(direct ${current} LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      # "::@(directory)" marks where a later target_link_libraries call
      # came from; it names nothing.
      if(link MATCHES "^::@")
        continue()
      endif()
      string(REGEX REPLACE "::@.*$" "" link "${link}")
      if(link MATCHES "\\$<")
        # Every target a condition may link counts, whichever way it goes.
        string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${link}")
        list(APPEND pending ${names})
      elseif(link)
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configure step when target links any of the forbidden targets.
function(glyphmere_forbid_links target)
  glyphmere_linked_closure(${target} closure)
  foreach(forbidden IN LISTS ARGN)
    set(name ${forbidden})
    if(TARGET ${forbidden})
      get_target_property(aliased ${forbidden} ALIASED_TARGET)
      if(aliased)
        set(name ${aliased})
      endif()
    endif()
    if(name IN_LIST closure)
      message(FATAL_ERROR "${target} links ${forbidden}, which is not below it "
                          "(CONTRIBUTING.md, \"Libraries by layer\"); it links: ${closure}")
    endif()
  endforeach()
endfunction()

# The catalogue and the core below it: Qt Core and the platform's font
# libraries, no widgets, nothing drawn.
set(GLYPHMERE_ABOVE_CATALOGUE Qt6::Gui Qt6::Widgets Qt6::Svg glyphmere_toolkit glyphmere_utils
                              glyphmere_app)
glyphmere_forbid_links(glyphmere_core ${GLYPHMERE_ABOVE_CATALOGUE} glyphmere_fontlist)
glyphmere_forbid_links(glyphmere_fontlist ${GLYPHMERE_ABOVE_CATALOGUE})
# The widget libraries stand beside each other and below the windows.
glyphmere_forbid_links(glyphmere_toolkit glyphmere_utils glyphmere_app glyphmere_fontlist)
glyphmere_forbid_links(glyphmere_utils glyphmere_toolkit glyphmere_app glyphmere_fontlist)
