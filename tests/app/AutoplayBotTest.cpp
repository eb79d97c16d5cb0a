// The headless bot: it plays through the real input path and gives the same attempts for the
// same seed.
#include <gtest/gtest.h>

#include <sstream>

#include "app/AutoplayBot.hpp"
#include "app/HeadlessRunner.hpp"
#include "scenes/SceneList.hpp"

namespace cl {
namespace {

std::string Autoplay(int levels, std::uint32_t seed) {
    Options options;
    options.headless = options.autoplay = true;
    options.levels = levels;
    options.seed = seed;
    options.noAnalytics = true;
    std::ostringstream out, err;
    EXPECT_EQ(RunAutoplay(options, CHROMALIFT_EXECUTABLE, GameScenes(), out, err), 0) << err.str();
    return out.str();
}

TEST(AutoplayBot, PlaysTheTutorialsToTheirWinsThroughTheInputPath) {
    std::istringstream lines(Autoplay(4, 1));
    std::string line;
    for (int level = 0; level < 4; ++level) {
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream fields(line);
        int attempt = 0, number = 0, index = 0;
        std::string outcome;
        fields >> attempt >> number >> index >> outcome;
        EXPECT_EQ(attempt, level + 1);
        EXPECT_EQ(number, level);
        EXPECT_EQ(index, level);
        EXPECT_EQ(outcome, "won") << line;
    }
}

TEST(AutoplayBot, SameSeedGivesTheSameAttempts) {
    const std::string first = Autoplay(4, 7);
    EXPECT_EQ(first, Autoplay(4, 7));
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 4);
}

}  // namespace
}  // namespace cl
