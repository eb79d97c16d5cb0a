// SPDX-License-Identifier: MIT
// The level panels as the play scene builds them: the box row's groups of five, the progress bar's
// two boxes, the text design counting from 1, and the choice among designs.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "screens/LevelBox.hpp"
#include "screens/LevelPanelBoxes.hpp"
#include "screens/LevelPanelProgressBar.hpp"
#include "screens/LevelPanelText.hpp"
#include "screens/ScreensScene.hpp"
#include "screens/UIManager.hpp"

namespace cl {
namespace {

using screenstest::ScreensScene;
using T = LevelBoxType;

// An empty Ref counts as not shown, so an absent picture or highlight passes where none is
// expected and fails where one is. The check reads the object's own flag, not its parents' state.
bool Shown(const Ref<GameObject>& object) {
    return object && object->activeSelf();
}

// One stored level and the row it must give. The leftmost box carries firstNumber and the others
// count up from it; types lists the kinds from left to right.
struct BoxRowCase {
    int level;
    int firstNumber;
    std::array<LevelBoxType, 5> types;
    int activeBox;  // the box (0..4) whose highlight shows, -1 for none
};

class BoxRowTest : public testing::TestWithParam<BoxRowCase> {};

// For level 10 the row starts at 6, so box 4 reads 6 + 4 = 10, keeps the Reward kind and carries
// the highlight, while boxes 0 to 3 are Completed.
TEST_P(BoxRowTest, NumbersKindsPicturesAndColours) {
    const BoxRowCase& c = GetParam();
    ScreensScene s;
    // The level goes into the store before Load, because the managers read it while the scene is
    // being built.
    s.SetLevel(c.level);
    s.Load();
    LevelPanelBoxes& panel = *s.screens.boxesPanel;
    ASSERT_EQ(UIManager::instance->activeLevelPanel.Get(), &panel);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.levelID, c.level);
    // This must stop the test on failure, since the loop below indexes five boxes.
    ASSERT_EQ(panel.levelBoxes.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("box " + std::to_string(i));
        LevelBox& box = *panel.levelBoxes[static_cast<std::size_t>(i)];
        EXPECT_EQ(box.levelText->text, std::to_string(c.firstNumber + i));
        EXPECT_EQ(box.type, c.types[static_cast<std::size_t>(i)]);
        // The kind's numeric value is the index into the colour list. The expected colour comes
        // from the box's own list, so the check holds for whatever shades the scene sets up.
        EXPECT_EQ(box.gameObject().GetComponent<Image>()->color,
                  box.colors[static_cast<std::size_t>(box.type)]);
        // The picture depends on the kind alone and the highlight on the position alone, so a
        // current fifth box must show both.
        EXPECT_EQ(Shown(box.rewardImage), box.type == T::Reward);
        EXPECT_EQ(Shown(box.activeEffect), i == c.activeBox);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BoxRowTest,
    testing::Values(
        // Level 0 lies before the first box: nothing is current or played yet.
        BoxRowCase{0, 1, {T::Default, T::Default, T::Default, T::Default, T::Reward}, -1},
        BoxRowCase{1, 1, {T::Active, T::Default, T::Default, T::Default, T::Reward}, 0},
        // A current fifth level shows the reward colour and picture with the highlight.
        BoxRowCase{5, 1, {T::Completed, T::Completed, T::Completed, T::Completed, T::Reward}, 4},
        BoxRowCase{6, 6, {T::Active, T::Default, T::Default, T::Default, T::Reward}, 0},
        BoxRowCase{10, 6, {T::Completed, T::Completed, T::Completed, T::Completed, T::Reward}, 4}),
    [](const testing::TestParamInfo<BoxRowCase>& p) {
        // Test names may hold only letters, digits and underscores and must be unique, so each
        // case needs a level of its own.
        return "Level" + std::to_string(p.param.level);
    });

// The number on the leftmost box for a level: 5 still belongs to the group starting at 1, and 6
// opens the next. The largest int gives 2147483646, whose group would end beyond the int range, so
// the result must not be worked out through the group's last number.
TEST(FirstBoxNumber, GroupsOfFiveFromOne) {
    const std::array<std::array<int, 2>, 8> cases = {
        {{0, 1}, {1, 1}, {4, 1}, {5, 1}, {6, 6}, {10, 6}, {11, 11}, {2147483647, 2147483646}}};
    for (const auto& [level, first] : cases)
        EXPECT_EQ(FirstBoxNumber(level), first) << "level " << level;
}

TEST(LevelPanelDesigns, TheProgressBarShowsThisLevelAndTheNext) {
    ScreensScene s;
    // The design is handed to BuildScreens during the load, so setting it later would have no
    // effect on this scene.
    s.design = GamePanelType::ProgressBar;
    s.SetLevel(7);
    s.Load();
    LevelPanelProgressBar& bar = *s.screens.progressBarPanel;
    EXPECT_EQ(UIManager::instance->activeLevelPanel.Get(), &bar);
    EXPECT_TRUE(bar.gameObject().activeSelf());
    // The other designs are built as well; the choice only leaves them inactive.
    EXPECT_FALSE(s.screens.boxesPanel->gameObject().activeSelf());
    EXPECT_FALSE(s.screens.textPanel->gameObject().activeSelf());
    // The boxes show the stored number unchanged, 7 and then 7 + 1, unlike the text design, which
    // adds one to it.
    EXPECT_EQ(bar.levelBox1->levelText->text, "7");
    EXPECT_EQ(bar.levelBox2->levelText->text, "8");
    EXPECT_EQ(bar.levelBox1->type, T::Active);
    EXPECT_TRUE(Shown(bar.levelBox1->activeEffect));
    EXPECT_EQ(bar.levelBox2->type, T::Default);
}

TEST(LevelPanelDesigns, TheTextCountsFromOne) {
    // Each pass makes a fresh scene, so the two levels are loaded independently. Stored level 0
    // reads as 1 and 41 as 42.
    for (const auto& [level, label] : {std::pair{0, "LEVEL 1"}, std::pair{41, "LEVEL 42"}}) {
        ScreensScene s;
        s.design = GamePanelType::Default;
        s.SetLevel(level);
        s.Load();
        EXPECT_EQ(UIManager::instance->activeLevelPanel.Get(), s.screens.textPanel.Get());
        EXPECT_EQ(s.screens.textPanel->levelText->text, label);
        EXPECT_FALSE(s.screens.boxesPanel->gameObject().activeSelf());
    }
}

// The choice and the boxes on their own, in a bare scene: two pairs of the chosen design, a box
// with a reward start kind and one set up with too few colours.
class BarePanelsTest : public testing::Test {
  protected:
    // The scene builder fills the raw pointers below while LoadScene runs, so the tests can use
    // them at once. The objects belong to the scene; the pointers hold only as long as it stays
    // loaded.
    BarePanelsTest() {
        engine.SetSceneList({[this](Scene& scene) {
            for (int i = 0; i < 3; ++i) {
                GameObject& object = scene.CreateObject("Panel" + std::to_string(i));
                auto& text = object.AddComponent<LevelPanelText>();
                text.levelText = Ref<Text>(object.AddComponent<Text>());
                panels[i] = &text;
            }
            GameObject& boxObject = scene.CreateObject("RewardBox");
            boxObject.AddComponent<Image>();
            rewardBox = &boxObject.AddComponent<LevelBox>();
            // The kind is written straight into the field instead of through SetType, so the
            // matching colour and picture are still to be applied when the first frame runs.
            rewardBox->type = T::Reward;
            rewardBox->colors = {glm::vec4(0.1f), glm::vec4(0.2f), glm::vec4(0.3f),
                                 glm::vec4(0.4f)};
            rewardBox->rewardImage = Ref<GameObject>(scene.CreateObject("Gift"));
            rewardBox->rewardImage->SetActive(false);
            GameObject& shortObject = scene.CreateObject("ShortBox");
            // This colour differs from the single one in the list below, so a test can tell
            // whether it was replaced.
            shortObject.AddComponent<Image>().color = glm::vec4(0.5f);
            shortBox = &shortObject.AddComponent<LevelBox>();
            shortBox->colors = {glm::vec4(0.1f)};
        }});
        engine.LoadScene(0);
    }

    Engine engine{1};
    std::array<LevelPanelText*, 3> panels{};
    LevelBox* rewardBox = nullptr;
    LevelBox* shortBox = nullptr;
};

TEST_F(BarePanelsTest, TwoPairsOfTheChosenDesignLeaveBothShownAndTheLaterActive) {
    UIManager ui;  // not attached to an object: only the choice is under test
    ui.gamePanelType = GamePanelType::Boxes;
    // All three panels are text panels: the design named in the pair decides, not the panel's
    // class. Both Boxes pairs are switched on, and the last of them is the one kept as active.
    ui.gamePanelPairs = {{GamePanelType::Boxes, Ref<LevelPanel>(panels[0])},
                         {GamePanelType::Default, Ref<LevelPanel>(panels[1])},
                         {GamePanelType::Boxes, Ref<LevelPanel>(panels[2])}};
    ui.SetActiveGamePanel();
    EXPECT_TRUE(panels[0]->gameObject().activeSelf());
    EXPECT_FALSE(panels[1]->gameObject().activeSelf());
    EXPECT_TRUE(panels[2]->gameObject().activeSelf());
    EXPECT_EQ(ui.activeLevelPanel.Get(), panels[2]);
}

TEST_F(BarePanelsTest, ARewardBoxShowsItsPictureBeforeTheFirstFrame) {
    EXPECT_FALSE(rewardBox->rewardImage->activeSelf());
    // Loading alone leaves the picture off; this first step applies the start kind. The colour
    // then is 0.4, the fourth in the list.
    engine.Step(screenstest::kFrame);
    EXPECT_TRUE(rewardBox->rewardImage->activeSelf());
    EXPECT_EQ(rewardBox->gameObject().GetComponent<Image>()->color, glm::vec4(0.4f));
}

TEST_F(BarePanelsTest, ABoxWithTooFewColoursKeepsItsColour) {
    // Only the SetType call is captured, so the message found must come from it. The kind changes
    // even though no colour can be applied, and the message names the object.
    testing::internal::CaptureStderr();
    shortBox->SetType(T::Completed);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shortBox->type, T::Completed);
    EXPECT_EQ(shortBox->gameObject().GetComponent<Image>()->color, glm::vec4(0.5f));
    EXPECT_NE(message.find("ShortBox"), std::string::npos);
}

}  // namespace
}  // namespace cl
