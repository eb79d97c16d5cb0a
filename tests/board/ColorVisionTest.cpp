// SPDX-License-Identifier: MIT
// The colour-vision switch: with it on, every colour carries its own glyph on the board, in the
// picker cells and in the goal tiles, following the kinds as they change; bricks, bombs and the
// any-kind goal carry none. The switch lives in the settings and is remembered.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "board/KindGlyph.hpp"
#include "board/ObjectiveUIController.hpp"
#include "board/Quest.hpp"
#include "flow/IconPanel.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Renderers.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

const std::vector<std::string> kBoard = {"RYGBR", "BXRGo", "GBYRG", "##r##"};

// The glyph a block shows now, or "" when it shows none.
std::string GlyphOf(const Block& block) {
    const KindGlyph* mark = block.gameObject().GetComponent<KindGlyph>();
    if (!mark || !mark->glyph->activeSelf()) return "";
    return mark->sprite->sprite;
}

TEST(ColorVision, EveryColourCarriesItsOwnGlyphOnTheBoardPickersAndGoals) {
    PlayHarness::Options options =
        PlayHarness::PictureLevel(kBoard, 4, {{11, 10}, {14, 5}, {10, 20}});  // red, blue, any
    options.storedInts = {{"ColorVision", 1}};
    PlayHarness play(options);
    play.LoadPicture(kBoard);

    std::set<std::string> glyphs;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) {
            const Block* block = play.BlockAt(i, j);
            if (!block) continue;
            SCOPED_TRACE(std::to_string(i) + ", " + std::to_string(j));
            EXPECT_EQ(GlyphOf(*block), KindGlyphPicture(block->type));
            if (block->type == BlockType::BOX || block->type == BlockType::BOMB)
                EXPECT_EQ(GlyphOf(*block), "");
            else
                glyphs.insert(GlyphOf(*block));
        }
    EXPECT_EQ(glyphs.size(), 4u) << "red, yellow, green and blue each their own";
    EXPECT_EQ(GlyphOf(*play.BlockAt(3, 2)), KindGlyphPicture(BlockType::RED)) << "the picker";

    std::vector<std::string> goals;
    for (const auto& quest : play.grid()->quests) {
        const KindGlyph* mark = quest->questTracker->GetComponent<KindGlyph>();
        goals.push_back(mark->glyph->activeSelf() ? mark->image->sprite : "");
    }
    EXPECT_EQ(goals, (std::vector<std::string>{KindGlyphPicture(BlockType::RED),
                                               KindGlyphPicture(BlockType::BLUE), ""}));

    // The glyph follows the kind: the picker's red goes onto the yellow, a new colour rises.
    play.Drag(3, 2, 2, 2);
    play.Step();
    EXPECT_EQ(GlyphOf(*play.BlockAt(2, 2)), KindGlyphPicture(BlockType::RED));
    EXPECT_EQ(GlyphOf(*play.BlockAt(3, 2)), KindGlyphPicture(play.BlockAt(3, 2)->type));
}

TEST(ColorVision, TheSettingsSwitchTurnsTheGlyphsOnAndIsRemembered) {
    PlayHarness play(PlayHarness::PictureLevel(kBoard));
    play.LoadPicture(kBoard);
    EXPECT_EQ(GlyphOf(*play.BlockAt(0, 0)), "") << "off unless chosen";
    IconPanel::instance->ClickSettings();  // the switch sits in the settings panel
    Button& toggle = *play.engine().scene().Find("ColorVisionIcon")->GetComponent<Button>();
    ASSERT_TRUE(toggle.Press());
    play.Step();
    EXPECT_EQ(GlyphOf(*play.BlockAt(0, 0)), KindGlyphPicture(BlockType::RED));
    EXPECT_EQ(play.store().GetInt("ColorVision"), 1);
    EXPECT_EQ(IconPanel::instance->colorVisionIcon->color, IconPanel::instance->activeColor);

    play.engine().LoadScene(0);
    play.Step(2);
    EXPECT_TRUE(IconPanel::instance->colorVision) << "a new attempt keeps it";
    IconPanel::instance->ClickSettings();
    ASSERT_TRUE(play.engine().scene().Find("ColorVisionIcon")->GetComponent<Button>()->Press());
    play.Step();
    EXPECT_EQ(play.store().GetInt("ColorVision"), 0);
}

}  // namespace
}  // namespace cl
