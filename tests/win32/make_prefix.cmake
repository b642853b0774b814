# Makes the private Wine prefix the Windows tests run in: wineboot, then
# Wine's own fonts (fonts-wine) in C:\windows\Fonts, where Windows keeps its
# raster fonts; this Wine does not put them there itself.
# Arguments: -DWINE=<wine64 loader> -DPREFIX=<WINEPREFIX> -DWINE_FONTS=<dir>
execute_process(COMMAND ${WINE} wineboot --init RESULT_VARIABLE result INPUT_FILE /dev/null)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "wineboot failed: ${result}")
endif()
file(GLOB fonts ${WINE_FONTS}/*)
if(NOT fonts)
  message(FATAL_ERROR "no fonts in ${WINE_FONTS}: install fonts-wine")
endif()
file(COPY ${fonts} DESTINATION ${PREFIX}/drive_c/windows/Fonts)
