# SPDX-License-Identifier: MIT
# Install rules of a desktop game: the executable, its data under share/chromalift, a desktop
# entry, hicolor icons, AppStream metainfo and a manual page, all under one application id
# (CHROMALIFT_APP_ID, set in BuildInfo.cmake). Also the test that installs into a staging
# directory and checks the result.

# The game's licence (LICENSE at the root), as an SPDX expression for the metainfo.
set(CHROMALIFT_LICENSE "MIT")
# Where players read about the game and report bugs: the metainfo's URLs and the copyright
# file's Source. A fork or a distributor sets its own.
set(CHROMALIFT_HOMEPAGE "https://chromalift.org/" CACHE STRING "Home page of the game")
set(CHROMALIFT_BUGTRACKER "https://chromalift.org/bugs" CACHE STRING
    "Where players report bugs")
# The metainfo's screenshots are docs/*.png (scripts/screenshots.sh), published under this URL.
set(CHROMALIFT_SCREENSHOTS_URL "https://chromalift.org/screenshots/" CACHE STRING
    "URL of the folder holding the published docs/*.png screenshots, ending in /")
set(CHROMALIFT_RELEASE_DATE "2026-12-25")  # of PROJECT_VERSION, for the metainfo's release

set(chromalift_data_out "${CMAKE_BINARY_DIR}/share")
# The desktop entry and the metainfo, in English and then with every translation merged in.
include(cmake/Translations.cmake)
configure_file("${CMAKE_SOURCE_DIR}/data/chromalift.desktop.in"
    "${CMAKE_BINARY_DIR}/generated/${CHROMALIFT_APP_ID}.desktop" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/data/chromalift.metainfo.xml.in"
    "${CMAKE_BINARY_DIR}/generated/${CHROMALIFT_APP_ID}.metainfo.xml" @ONLY)
chromalift_merge_translations(desktop "${CMAKE_BINARY_DIR}/generated/${CHROMALIFT_APP_ID}.desktop"
    "${chromalift_data_out}/${CHROMALIFT_APP_ID}.desktop")
chromalift_merge_translations(xml "${CMAKE_BINARY_DIR}/generated/${CHROMALIFT_APP_ID}.metainfo.xml"
    "${chromalift_data_out}/${CHROMALIFT_APP_ID}.metainfo.xml")
add_custom_target(chromalift_desktop_files ALL DEPENDS
    "${chromalift_data_out}/${CHROMALIFT_APP_ID}.desktop"
    "${chromalift_data_out}/${CHROMALIFT_APP_ID}.metainfo.xml")

# The icons come from the game's own picture code, drawn by a small tool at build time.
add_executable(chromalift-icons "${CMAKE_SOURCE_DIR}/tools/chromalift-icons.cpp")
target_link_libraries(chromalift-icons PRIVATE chromalift_app)
set(chromalift_icon_sizes 48 64 128 256)
set(chromalift_icon_files "${chromalift_data_out}/icons/hicolor/scalable/apps/${CHROMALIFT_APP_ID}.svg")
foreach(size IN LISTS chromalift_icon_sizes)
    list(APPEND chromalift_icon_files
        "${chromalift_data_out}/icons/hicolor/${size}x${size}/apps/${CHROMALIFT_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${chromalift_icon_files}
    COMMAND chromalift-icons "${chromalift_data_out}/icons" "${CHROMALIFT_APP_ID}"
    DEPENDS chromalift-icons
    COMMENT "Drawing the desktop icons")
add_custom_target(chromalift_icons ALL DEPENDS ${chromalift_icon_files})

# The manual page is made from --help and --version, so the two never drift apart.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
set(chromalift_manpage "${chromalift_data_out}/man/man6/chromalift.6.gz")
if(HELP2MAN AND GZIP)
    add_custom_command(OUTPUT "${chromalift_manpage}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${chromalift_data_out}/man/man6"
        COMMAND "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
            "${HELP2MAN}" --no-info --section 6 --name "colour-block puzzle game"
            --include "${CMAKE_SOURCE_DIR}/data/chromalift.h2m"
            --output "${chromalift_data_out}/man/man6/chromalift.6" $<TARGET_FILE:chromalift>
        COMMAND "${GZIP}" -9 -n -f "${chromalift_data_out}/man/man6/chromalift.6"
        DEPENDS chromalift "${CMAKE_SOURCE_DIR}/data/chromalift.h2m"
        COMMENT "Writing the manual page from --help")
    add_custom_target(chromalift_manpage ALL DEPENDS "${chromalift_manpage}")
else()
    message(STATUS "help2man or gzip not found: no manual page (install the help2man package)")
endif()

install(TARGETS chromalift RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/Assets" DESTINATION "${CHROMALIFT_INSTALL_DATADIR}")
install(FILES "${chromalift_data_out}/${CHROMALIFT_APP_ID}.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${chromalift_data_out}/${CHROMALIFT_APP_ID}.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${chromalift_data_out}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
if(HELP2MAN AND GZIP)
    install(FILES "${chromalift_manpage}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
endif()

if(CHROMALIFT_TESTS)
    add_test(NAME InstallTree
        COMMAND bash "${CMAKE_SOURCE_DIR}/tests/install/check-install.sh" "${CMAKE_BINARY_DIR}"
            "${CHROMALIFT_APP_ID}")
    set_tests_properties(InstallTree PROPERTIES
        ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endif()
