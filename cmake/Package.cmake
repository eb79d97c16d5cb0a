# SPDX-License-Identifier: MIT
# The Debian package, made by `cpack -G DEB` from the same install rules as `cmake --install`.
# scripts/deb.sh builds it from a release build configured for /usr with the executable in
# games/, where Debian keeps games, and runs lintian on it.

set(CHROMALIFT_MAINTAINER "Chromalift developers <developers@chromalift.org>" CACHE STRING
    "Maintainer of the Debian package, as Name <address>")

# Debian wants a copyright file and, for a native package, its changelog, both under the doc
# directory; the changelog compressed the reproducible way.
set(CHROMALIFT_CHANGELOG_DATE "Fri, 25 Dec 2026 00:00:00 +0000")  # CHROMALIFT_RELEASE_DATE
configure_file("${CMAKE_SOURCE_DIR}/data/copyright.in" "${chromalift_data_out}/doc/copyright" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/data/changelog.in" "${chromalift_data_out}/doc/changelog" @ONLY)
add_custom_command(OUTPUT "${chromalift_data_out}/doc/changelog.gz"
    COMMAND "${GZIP}" -9 -n -k -f "${chromalift_data_out}/doc/changelog"
    DEPENDS "${chromalift_data_out}/doc/changelog")
add_custom_target(chromalift_changelog ALL DEPENDS "${chromalift_data_out}/doc/changelog.gz")
install(FILES "${chromalift_data_out}/doc/copyright" "${chromalift_data_out}/doc/changelog.gz"
    DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chromalift)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${CHROMALIFT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-block puzzle game")
# CPack puts the summary first, indents these lines and turns the empty one into " .".
set(CPACK_PACKAGE_DESCRIPTION "Chromalift is a portrait colour-block puzzle game played with the mouse or
one finger. Drag a block from a launcher cell below the board onto a board
block: it takes that block's place, the launcher gets a block of a new
colour, and every group of five or more edge-connected blocks of one colour
blasts, taking the bricks that touch it along. Big groups leave bombs
behind; a bomb dropped onto a colour clears that colour.

Each level asks for blocks of given kinds within a move limit. The package
also holds the level editor and a bot that plays levels headless.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # chromalift_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked, so dpkg-shlibdeps cannot see them: SDL opens the EGL and
# GLES (or desktop GL) libraries, which need Mesa's drivers, and the text is set in DejaVu Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libegl1, libgles2, libgl1, libgl1-mesa-dri, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Debian's packages use xz, and their binaries carry no .comment section (the compiler's
# version strings), which stripping alone keeps.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
find_program(CHROMALIFT_OBJCOPY NAMES objcopy)
if(CHROMALIFT_OBJCOPY)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CHROMALIFT_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/chromalift\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endif()
include(CPack)
