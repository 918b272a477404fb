# `cpack -G DEB` in a build folder makes a Debian package of what
# `cmake --install` lays out, under /usr, with stripped programs and the shared
# libraries' packages as dependencies (dpkg-shlibdeps, from dpkg-dev, works them
# out). scripts/package configures a build for it with the matching prefix.
set(TALLYMERE_PACKAGE_MAINTAINER "The Tallymere developers <tallymere@example.org>"
    CACHE STRING "Maintainer field of the Debian package: a name and an address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallymere)
set(CPACK_PACKAGE_VENDOR "The Tallymere developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The Debian revision: the package's version is PROJECT_VERSION-1, as its changelog says.
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TALLYMERE_DEBIAN_REVISION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for baseball statistics")
# CPack indents each line of the long description for the control file.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Tallymere is a small desktop calculator for baseball statistics. One\n"
  "window holds eight calculators: winning percentage, batting average,\n"
  "on-base average and slugging percentage for players; earned run average\n"
  "and strikeout, walk and hits ratios per nine innings for pitchers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Stripped programs still carry the compilers' version strings in .comment; they go too.
set(CPACK_TALLYMERE_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian/strip_comments.cmake)

# Everything a plain install lays out, and the files of the package only (install.cmake), in one
# package.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TALLYMERE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's text is set in Liberation Sans; a Wayland session needs Qt's
# Wayland platform plugin, an X session nothing more than the libraries. The
# Japanese texts need a face with Japanese glyphs, which fontconfig finds for
# Qt; the program runs without one, its English and Spanish unaffected.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-noto-cjk | fonts-ipafont-gothic")

if(NOT CMAKE_INSTALL_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
  message(STATUS "A Debian package of this build installs into /usr, but the paths built into "
                 "the programs name ${CMAKE_INSTALL_PREFIX}; scripts/package builds one that agrees")
endif()

include(CPack)
