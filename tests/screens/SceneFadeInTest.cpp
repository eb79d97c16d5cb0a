// SPDX-License-Identifier: MIT
// A reloaded scene (the next level, a retry) comes in from a cover that fades away in 0.3 s and
// takes no presses; the game's first scene comes in without it.
#include <gtest/gtest.h>

#include "flow/LevelManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "screens/SceneFadeIn.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

const SceneFadeIn* Cover(PlayHarness& play) {
    return play.engine().scene().FindObjectOfType<SceneFadeIn>(true);
}

TEST(SceneFadeIn, AReloadFadesInFromACoverThatTakesNoPressesAndTheFirstLoadDoesNot) {
    PlayHarness::Options options;
    options.levelNumber = 1;
    options.tapToPlay = false;
    PlayHarness play(options);
    play.Load();
    play.Step();
    ASSERT_NE(Cover(play), nullptr);
    EXPECT_FALSE(Cover(play)->gameObject().activeInHierarchy()) << "the first scene has none";

    LevelManager::instance->Restart();
    play.Step();  // the reload happens at the end of this frame
    play.Step();
    const SceneFadeIn* cover = Cover(play);
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->gameObject().activeInHierarchy());
    const float first = cover->gameObject().GetComponent<Image>()->color.a;
    EXPECT_GT(first, 0.5f);
    EXPECT_LT(first, 1.0f);
    const glm::vec2 middle(540.0f, 960.0f);
    EXPECT_NE(PointerInput::FindPressTarget(play.engine().scene(), middle), &cover->gameObject());
    play.Step(8);
    const float later = cover->gameObject().GetComponent<Image>()->color.a;
    EXPECT_LT(later, first);
    play.Step(10);  // 0.3 s after the reload
    EXPECT_FALSE(cover->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace cl
