// The editor's Simulate and Play on the real game executable, from the catalogue in memory.
#include <gtest/gtest.h>

#include <string>

#include "editor/EditorPanel.hpp"
#include "editor/EditorTest.hpp"

namespace cl {
namespace {

constexpr const char* kSound = "{{1, 1, 1}, {1, 1, 1}, {1, 2, 1}}";

using EditorPanelTest = EditorTest;

SimulationSettings GameExecutable() {
    SimulationSettings settings;
    settings.executable = CHROMALIFT_EXECUTABLE;
    return settings;
}

TEST_F(EditorPanelTest, SimulateAndPlayRefuseALevelThatCannotBePlayedAtOnce) {
    WriteCatalogue({kSound});
    Open();
    EditorPanel panel(GameExecutable());
    // Every tile a picker: nothing on the board to drop onto.
    editor().targetType = TileType::PICKER;
    for (Tile* tile : editor().tiles())
        editor().Paint(*tile);
    EXPECT_FALSE(panel.StartSimulation());
    EXPECT_FALSE(panel.simulation().started());
    EXPECT_FALSE(panel.StartPlay());
    EXPECT_EQ(panel.play().running(), 0);
}

TEST_F(EditorPanelTest, PlayRunsTheGameOnTheEditedLevelFromMemoryWithAFreshStore) {
    WriteCatalogue({kSound, kSound, kSound});
    Open();
    ASSERT_TRUE(levelList().Choose(2));
    // Edits that are only in memory: the game must see them, the file must not change.
    editor().EditedLevel()->move = 7;
    editor().targetType = TileType::BOX;
    editor().Paint(*editor().tiles()[0]);
    const std::string before = FileText();

    EditorPanel panel(GameExecutable());
    // Headless, the bot plays one attempt and prints its line instead of a window opening.
    panel.SetPlayArguments({"--headless", "--autoplay", "--levels", "1"});
    ASSERT_TRUE(panel.StartPlay());
    ASSERT_TRUE(panel.play().WaitAll(120.0));
    EXPECT_EQ(panel.play().problem(), "");
    // Level number 2 plays catalogue entry 2, with the move limit set in the editor.
    const std::string output = "\n" + panel.play().lastOutput();
    const std::size_t at = output.find("\n1\t2\t2\t");
    ASSERT_NE(at, std::string::npos) << output;
    const std::string line = output.substr(at + 1, output.find('\n', at + 1) - at - 1);
    const std::optional<AttemptLine> attempt = ParseAttemptLine(line);
    ASSERT_TRUE(attempt) << line;
    EXPECT_EQ(attempt->moveLimit, 7);
    EXPECT_EQ(FileText(), before);
}

}  // namespace
}  // namespace cl
