# A Debian package of what the install rules put in place; scripts/package.sh
# builds it from a clean tree. The run-time libraries it needs are found by
# dpkg-shlibdeps.
if(NOT (UNIX AND NOT APPLE))
  return()
endif()

# Installing and packing take what the build made; they never start a build
# of everything (tests included) themselves.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/glyphmere RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glyphmere)
set(CPACK_PACKAGE_VENDOR "The Glyphmere developers")
set(CPACK_PACKAGE_CONTACT "The Glyphmere developers <glyphmere@example.org>" CACHE STRING
    "Maintainer named in the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Glyphmere lists the installed font families and draws one sample text in every font you tick, side by side, at one size, style and colour.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GLYPHMERE_HOME_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads these as plugins, which no linker records: the Wayland platform
# for Wayland sessions (X11's ships with Qt's GUI library).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
