# SPDX-License-Identifier: MIT
# The version, application id and data locations the executable knows about itself, as one
# generated source of chromalift_platform (only it recompiles when they change).
include(GNUInstallDirs)

set(CHROMALIFT_APP_ID "org.chromalift.Chromalift" CACHE STRING
    "Reverse-DNS id of the desktop entry, icons, metainfo and window class")
# Where the game's data go, and the same place seen from the installed executable, so an installed
# tree still finds its data after it is moved elsewhere as a whole.
set(CHROMALIFT_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/chromalift")
file(RELATIVE_PATH chromalift_data_from_bin "${CMAKE_INSTALL_FULL_BINDIR}"
    "${CMAKE_INSTALL_FULL_DATADIR}/chromalift")

# A build made for a package records no build-tree paths: its binary must not depend on the
# directory it was built in, and an installed game never runs from its build tree anyway.
option(CHROMALIFT_BUILD_TREE_PATHS
    "Record the source and build directories, so a binary run from its build tree uses the repository's Assets/"
    ON)
if(CHROMALIFT_BUILD_TREE_PATHS)
    set(chromalift_recorded_source_dir "${CMAKE_SOURCE_DIR}")
    set(chromalift_recorded_binary_dir "${CMAKE_BINARY_DIR}")
else()
    set(chromalift_recorded_source_dir "")
    set(chromalift_recorded_binary_dir "")
endif()

configure_file("${CMAKE_SOURCE_DIR}/cmake/BuildInfo.cpp.in"
    "${CMAKE_BINARY_DIR}/generated/BuildInfo.cpp" @ONLY)
target_sources(chromalift_platform PRIVATE "${CMAKE_BINARY_DIR}/generated/BuildInfo.cpp")
