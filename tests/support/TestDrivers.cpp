// Every test process renders offscreen and plays into SDL's silent sound device unless whoever
// started it chose otherwise, so a run from a desktop session opens no windows on it and makes no
// sound. (A list in the tests' ENVIRONMENT property is cut at its first entry when the tests are
// discovered, so it is set here, before any test runs.)
#include <cstdlib>

namespace {

const bool kDriversChosen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
