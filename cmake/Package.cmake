# SPDX-License-Identifier: MIT
# The Debian package (scripts/package makes it): cpack -G DEB in the build folder, after the installed
# targets are built. Installing builds nothing itself, so packaging does not wait for the tests and tools.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZORVIK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time audiovisual demo: pictures, growth and flight to music")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zorvik und Meranthea plays three minutes of music-synchronised 3D scenes
full screen with its own soundtrack: a title over a turning sphere, the
sphere shattering, swinging picture planes, a walk along a gallery wall, a
growing stem, a branching tree and a flock of birds. Every picture and
every note is made by the project's own tools and embedded in the program.
.
zorvik-capture draws the show offline into PNG stills or an H.264 video.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZORVIK_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Depends comes from the libraries the executables link (dpkg-shlibdeps); video capture runs ffmpeg.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ffmpeg)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Read by cpack itself, at packaging time: the time stamps from the last commit, and the version notes
# taken out of the stripped executables.
set(CPACK_ZORVIK_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/PackageTime.cmake)
set(CPACK_ZORVIK_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PackageStrip.cmake)
include(CPack)
