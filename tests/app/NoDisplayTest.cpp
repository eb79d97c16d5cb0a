// SPDX-License-Identifier: MIT
// The windowed game where there is no display to show it: it says so and exits 1, rather than
// running unseen on a driver that draws nowhere, and leaves the data directory as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/DataDirectory.hpp"
#include "support/FileBytes.hpp"

namespace cl {
namespace {

TEST(NoDisplay, TheWindowedGameSaysItCannotOpenADisplayAndExitsOne) {
    TemporaryDirectory data("chromalift-no-display-");
    const std::string log = (data.path() / "stderr.txt").string();
    // DISPLAY unset, and a display named where no server listens.
    for (const std::string display : {"-u DISPLAY", "DISPLAY=:97"}) {
        SCOPED_TRACE(display);
        const std::string command =
            "timeout 120 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + display +
            " ASAN_OPTIONS=detect_leaks=0 " + CHROMALIFT_EXECUTABLE + " --no-analytics --data-dir " +
            data.path().string() + " >/dev/null 2>" + log;
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_NE(ReadFile(log).find("cannot open a display"), std::string::npos) << ReadFile(log);
        // Nothing of the player's is touched by a game that could not start.
        EXPECT_FALSE(std::filesystem::exists(data.path() / "store.sqlite3"));
    }
}

}  // namespace
}  // namespace cl
