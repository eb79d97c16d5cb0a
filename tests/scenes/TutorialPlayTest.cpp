// The tutorial levels of the shipped level file, played through the real play scene.
#include <gtest/gtest.h>

#include "board/GridManager.hpp"
#include "flow/GameManager.hpp"
#include "platform/Analytics.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

TEST(TutorialPlay, LevelZeroIsWonByTheMoveTheHandShows) {
    PlayHarness play;
    play.Load();
    play.Step();
    std::cerr << play.BoardText();
    play.Drag(2, 2, 0, 2);
    std::cerr << play.BoardText();
    play.StepUntilSettled();
    std::cerr << play.BoardText();
    for (auto& t : play.analytics().EventTexts())
        std::cerr << t << "\n";
    EXPECT_TRUE(GameManager::instance->finished);
}

}  // namespace
}  // namespace cl
