# The code that runs before the window's first paint, laid out together at
# the front of an executable's text. The kernel maps a file's pages in
# 64 kB windows around each fault, so code scattered among the detail
# window's, the glyph map's or the About window's is read in with them;
# packed together, those stay on disk until they first run.
#
# start-order.ld lists the sections of those functions (one function a
# section, -ffunction-sections) for GNU ld and lld; scripts/start-order.sh
# writes it from a profiled start. A stale list costs memory, not
# correctness: sections it no longer names are laid out as usual.

set(GLYPHMERE_START_ORDER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/start-order.ld)

if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffunction-sections)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "LINKER:-T,${GLYPHMERE_START_ORDER_SCRIPT}" GLYPHMERE_HAVE_START_ORDER)
  # Relative relocations packed into a bitmap (DT_RELR): the relocation
  # table the loader reads at start shrinks by about 55 kB.
  check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" GLYPHMERE_HAVE_PACKED_RELOCS)
endif()

# Links target with the start path's code first, where the linker can.
function(glyphmere_order_start_code target)
  if(GLYPHMERE_HAVE_START_ORDER)
    target_link_options(${target} PRIVATE "LINKER:-T,${GLYPHMERE_START_ORDER_SCRIPT}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${GLYPHMERE_START_ORDER_SCRIPT})
  endif()
  if(GLYPHMERE_HAVE_PACKED_RELOCS)
    target_link_options(${target} PRIVATE "LINKER:-z,pack-relative-relocs")
  endif()
endfunction()
