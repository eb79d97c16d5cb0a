// SPDX-License-Identifier: MIT
// BuildInfo: what the build recorded about itself: the game's version, the application id that
// desktops know it by, and where its data lie, both in the build tree and once installed.
#pragma once

namespace cl::build {

extern const char* const kVersion;  // the CMake project's version, e.g. "0.1"
extern const char* const kAppId;    // reverse-DNS id of the desktop entry, icon and window class
// The source tree this binary was built from and the build tree it was built in; both empty in
// a build made for installing (CHROMALIFT_BUILD_TREE_PATHS off), so packages are reproducible.
extern const char* const kSourceDir;
extern const char* const kBinaryDir;
// The installed data directory (the one holding Assets/), relative to the installed
// executable's directory, e.g. "../share/chromalift".
extern const char* const kDataDirFromBinDir;

}  // namespace cl::build
