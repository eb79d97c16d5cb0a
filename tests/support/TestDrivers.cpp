// SPDX-License-Identifier: MIT
// Every test process renders offscreen and plays into SDL's silent sound device unless whoever
// started it chose otherwise, so a run from a desktop session opens no windows on it and makes no
// sound. Set here, before any test runs, rather than in the discovered tests' ENVIRONMENT
// property, which keeps only the first entry of a list. The game the tests start speaks English
// whatever the tester's own language: tests that want another choose it themselves.
#include <cstdlib>
#include <initializer_list>

namespace {

const bool kDriversChosen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        unsetenv(name);
    return true;
}();

}  // namespace
