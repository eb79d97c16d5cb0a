// SPDX-License-Identifier: MIT
// PlayHarness: the real play scene, headless, for tests: an engine with a fresh temporary data
// directory, an in-memory analytics sink, a fixed seed and a level file of the test's choosing,
// plus helpers to step frames, drag blocks with injected pointer events and read the board.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Levels.hpp"
#include "levels/BlockType.hpp"
#include "platform/DataDirectory.hpp"
#include "platform/SceneBuilder.hpp"

namespace cl {

class Analytics;
class Block;
class Engine;
class GridItem;
class GridManager;
class MemoryAnalytics;
class Store;

class PlayHarness {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Options {
        std::uint32_t seed = 1;
        // The level file's entries; empty uses the repository's Assets/Resources/level.json.
        std::vector<Levels::Level> levels;
        // When set, the level file holds exactly this text instead (a damaged file).
        std::optional<std::string> levelFileText;
        // No level file at all.
        bool noLevelFile = false;
        // When set, the store's file holds these bytes before the store opens (a damaged store).
        std::optional<std::string> storeFileBytes;
        // Stored as "Level_ID" before the first load (the level number to play).
        std::optional<int> levelNumber;
        // Entries set in the store before the first load (name, value).
        std::vector<std::pair<std::string, int>> storedInts;
        // The scene list; empty: the play scene alone.
        std::vector<SceneBuilder> scenes;
        // Board tests skip the start overlay: it goes away after each attempt's first frame, as
        // if tapped. False keeps it, for tests of the overlay itself (see TapToPlay).
        bool tapToPlay = true;
    };

    PlayHarness();
    explicit PlayHarness(Options options);
    ~PlayHarness();
    PlayHarness(const PlayHarness&) = delete;
    PlayHarness& operator=(const PlayHarness&) = delete;

    // A level of one goal list and design text, for Options::levels.
    static Levels::Level MakeLevel(std::string design, int move = 20, int typeCount = 4,
                                   std::vector<Levels::Order> orders = {{11, 99}});

    // Options that play `level` as the player's level number n: the level file repeats it up to
    // n's catalogue index, so no tutorial script runs unless n is 0 to 3.
    static Options Playing(Levels::Level level, int levelNumber = 4);

    // Pictures of boards, one string per row: R Y G B P T K O a colour (lower case: in a picker
    // cell), X a brick, o a bomb (@ primed), '#' a closed cell, '.' an open cell, ',' a picker
    // cell. DesignFor gives the design text of the picture's cells (bricks and bombs as plain
    // blocks, to be painted); Paint sets every block's kind from the picture and destroys the
    // blocks of '.' and ',' cells (empty from the next frame).
    static std::string DesignFor(const std::vector<std::string>& picture);
    void Paint(const std::vector<std::string>& picture);
    static BlockType KindOf(char c);
    // The picture's cells that are blasting right now, as the picture with '*' on each.
    std::string BlastingText() const;

    // The engine itself, for tests that drive it directly (they include platform/Engine.hpp).
    Engine& engine() { return *engine_; }
    Store& store();
    MemoryAnalytics& analytics() { return *analytics_; }
    // Where the store and any file the test writes live; removed with the harness.
    const std::filesystem::path& dataDir() const { return data_.path(); }

    // Loads scene 0 (between frames it loads at once: objects are built and awake, not started).
    void Load();
    // The game ends without a word, as a killed process does, and starts again on the same data
    // directory and level file with the game seeded `seed`: a new engine, store and analytics
    // sink; nothing is loaded yet.
    void Relaunch(std::uint32_t seed);
    // A board of the picture (see DesignFor), played as levelNumber: loads, runs the first frame
    // (start-up), paints the kinds and runs one more frame, after which the '.' cells are empty.
    static Options PictureLevel(const std::vector<std::string>& picture, int levelNumber = 4,
                                std::vector<Levels::Order> orders = {{11, 99}}, int move = 20,
                                int typeCount = 4);
    void LoadPicture(const std::vector<std::string>& picture);
    // Starts a blast run with no wait and runs the frame in which it blasts.
    void BlastNow();

    // The player's tap that takes the start overlay away and begins play (nothing when no
    // overlay is showing): a press and release where the overlay itself, not one of its
    // buttons, takes them. Steps the frames.
    void TapToPlay();
    // Load, the first frame, and the tap that begins play.
    void LoadAndPlay();

    // Runs frames of 1/60 s.
    void Step(int frames = 1);
    // Runs frames until the board is quiet (no blast run waiting, no goal particle in flight,
    // every open cell holding a resting block, the refill scan idle) or maxFrames have passed.
    // Returns whether it settled.
    bool StepUntilSettled(int maxFrames = 1200);
    bool settled();

    // The board owner of the loaded scene, or nullptr.
    GridManager* grid() const;
    GridItem* Cell(int i, int j) const;
    // The live block of cell (i, j), or nullptr.
    Block* BlockAt(int i, int j) const;
    // Where cell (i, j)'s block stands on the screen, in pixels from the lower left.
    glm::vec2 ScreenPointOfCell(int i, int j) const;

    // Injected pointer events over several frames (after TapToPlay, which runs first when the
    // start overlay still shows): press on cell (i, j)'s block, move in a few steps to cell
    // (k, l), hold a moment there (the preview runs), release. Steps the frames.
    void Drag(int i, int j, int k, int l);
    // The same, stopping before the release: the block is carried, hovering over (k, l).
    void PressAndHover(int i, int j, int k, int l);
    // While carrying: moves the pointer straight to cell (k, l) and holds it there a moment.
    void HoverOver(int k, int l);
    // Releases the pointer where it is and runs a frame.
    void ReleaseHere();

    // The board as text, one line per row: '#' a closed cell, '.' an open cell without a live
    // block, a colour letter R Y G B P T K O (lower case in picker cells), 'X' a brick, 'o' a
    // bomb ('@' primed).
    std::string BoardText() const;
    // A hash of the board text, the moves made and every goal's count.
    std::uint64_t BoardHash() const;

    static char KindLetter(BlockType type);

  private:
    void Init(Options options);

    TemporaryDirectory data_;
    TemporaryDirectory assets_;
    std::unique_ptr<Engine> engine_;
    MemoryAnalytics* analytics_ = nullptr;
    std::filesystem::path assetsRoot_;
    std::vector<SceneBuilder> scenes_;
    glm::vec2 pointer_{0.0f};
    bool tapToPlay_ = true;
};

}  // namespace cl
