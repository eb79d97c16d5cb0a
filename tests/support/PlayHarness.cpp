// SPDX-License-Identifier: MIT
#include "support/PlayHarness.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

#include "board/Block.hpp"
#include "board/BoardWatch.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "flow/GameManager.hpp"
#include "platform/Analytics.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/SqliteStore.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/PlayScene.hpp"
#include "screens/StartOverlay.hpp"

namespace cl {

// Builds and drives a headless game for board tests. Init writes the chosen store and level files
// into temporary directories and assembles an engine over them; Load then builds the scene, and
// Step advances it by fixed frames. Drags, taps and BlastNow all run their frames through Step.
// Cell, BlockAt and the board texts go through grid(), so without a board they give null or empty
// text. The pointer's position is kept from PressAndHover or HoverOver for ReleaseHere to use.
PlayHarness::PlayHarness() : PlayHarness(Options{}) {}

PlayHarness::PlayHarness(Options options)
    : data_("chromalift-play-data-"), assets_("chromalift-play-assets-") {
    Init(std::move(options));
}

// Defaulted here rather than in the header, where Engine is only declared and unique_ptr could not
// delete it. Members go in reverse order, so the engine ends before the temporary directories it
// uses.
PlayHarness::~PlayHarness() = default;

Levels::Level PlayHarness::MakeLevel(std::string design, int move, int typeCount,
                                     std::vector<Levels::Order> orders) {
    Levels::Level level;
    level.move = move;
    level.typeCount = typeCount;
    level.orders = std::move(orders);
    level.levelDesign = std::move(design);
    return level;
}

// The level fills every entry up to the one levelNumber maps to, so that index exists and holds
// it: an index of 4 gives five copies.
PlayHarness::Options PlayHarness::Playing(Levels::Level level, int levelNumber) {
    Options options;
    const int entries = GetCatalogueIndex(levelNumber) + 1;
    options.levels.assign(static_cast<std::size_t>(entries), level);
    options.levelNumber = levelNumber;
    return options;
}

// Writes 0 for a closed cell, 2 for a picker cell and 1 for the rest. The rows "R#" and ",X"
// become {{1, 0}, {2, 1}}.
std::string PlayHarness::DesignFor(const std::vector<std::string>& picture) {
    std::string design = "{";
    for (std::size_t i = 0; i < picture.size(); ++i) {
        design += i ? ", {" : "{";
        for (std::size_t j = 0; j < picture[i].size(); ++j) {
            const char c = picture[i][j];
            if (j) design += ", ";
            // The letter o is left out of the lower-case range because it means a bomb in a plain
            // cell; & is the bomb in a picker cell.
            const bool picker = c == ',' || c == '&' || (c >= 'a' && c <= 'z' && c != 'o');
            design += c == '#' ? '0' : picker ? '2' : '1';
        }
        design += "}";
    }
    return design + "}";
}

BlockType PlayHarness::KindOf(char c) {
    switch (c) {
        case 'R':
        case 'r':
            return BlockType::RED;
        case 'Y':
        case 'y':
            return BlockType::YELLOW;
        case 'G':
        case 'g':
            return BlockType::GREEN;
        case 'B':
        case 'b':
            return BlockType::BLUE;
        case 'P':
        case 'p':
            return BlockType::PURPLE;
        case 'T':
        case 't':
            return BlockType::TURQUESE;
        case 'K':
        case 'k':
            return BlockType::PINK;
        case 'O':
            return BlockType::ORANGE;
        case 'X':
            return BlockType::BOX;
        case 'o':
        case '@':
        case '&':
            return BlockType::BOMB;
        default:
            return BlockType::CLEAR;
    }
}

void PlayHarness::Paint(const std::vector<std::string>& picture) {
    for (std::size_t i = 0; i < picture.size(); ++i) {
        for (std::size_t j = 0; j < picture[i].size(); ++j) {
            GridItem* cell = Cell(static_cast<int>(i), static_cast<int>(j));
            Block* block = cell ? cell->liveBlock() : nullptr;
            // Cells that are missing or hold no live block are passed over, so the board must have
            // its blocks before it is painted.
            if (!block) continue;
            const char c = picture[i][j];
            if (c == '.' || c == ',') {
                cell->DestroyBlock(false);
                continue;
            }
            const BlockType kind = KindOf(c);
            if (kind == BlockType::CLEAR) continue;
            // Straight to the kind, without a draw from the game's source (a brick's or a bomb's
            // Init only switches its looks).
            block->type = kind;
            if (kind == BlockType::BOX || kind == BlockType::BOMB) block->Init(BlockType::RAINBOW);
            block->readyForBoom = c == '@';
        }
    }
}

void PlayHarness::Init(Options options) {
    tapToPlay_ = options.tapToPlay;
    engine_ = std::make_unique<Engine>(options.seed);
    std::ostringstream warnings;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before Open reads the file.
    if (options.storeFileBytes)
        std::ofstream(SqliteStore::FilePath(data_.path()), std::ios::binary)
            << *options.storeFileBytes;
    engine_->SetStore(SqliteStore::Open(data_.path(), warnings));
    auto analytics = std::make_unique<MemoryAnalytics>();
    // Taken before the move: the engine owns the sink from then on, and this pointer is valid only
    // as long as that engine.
    analytics_ = analytics.get();
    engine_->SetAnalytics(std::move(analytics));

    std::filesystem::path root = CHROMALIFT_SOURCE_DIR;
    // Any of these options moves the whole resource root to the temporary directory, where
    // level.json is the only file written. noLevelFile wins over the other two, and levelFileText
    // wins over levels.
    if (!options.levels.empty() || options.levelFileText || options.noLevelFile) {
        root = assets_.path();
        std::filesystem::create_directories(root / "Assets" / "Resources");
        Levels::LevelList list;
        list.levels = options.levels;
        if (!options.noLevelFile)
            std::ofstream(root / "Assets" / "Resources" / "level.json")
                << options.levelFileText.value_or(Levels::WriteLevelList(list));
    }
    engine_->SetResources(std::make_unique<Resources>(root));
    assetsRoot_ = root;

    if (options.levelNumber) engine_->store().SetInt("Level_ID", *options.levelNumber);
    for (const auto& [key, value] : options.storedInts)
        engine_->store().SetInt(key, value);
    if (options.scenes.empty()) options.scenes = {BuildPlayScene};
    // Copied before the move so that Relaunch can hand the same scenes to its new engine.
    scenes_ = options.scenes;
    engine_->SetSceneList(std::move(options.scenes));
}

// The level number and stored entries are not written again: the new engine sees whatever the last
// one left in the store. The scene list and resource root are the ones Init kept.
void PlayHarness::Relaunch(std::uint32_t seed) {
    // The old engine goes first: it holds the store, which one process at a time may write.
    engine_.reset();
    analytics_ = nullptr;
    engine_ = std::make_unique<Engine>(seed);
    std::ostringstream warnings;
    engine_->SetStore(SqliteStore::Open(data_.path(), warnings));
    auto analytics = std::make_unique<MemoryAnalytics>();
    analytics_ = analytics.get();
    engine_->SetAnalytics(std::move(analytics));
    engine_->SetResources(std::make_unique<Resources>(assetsRoot_));
    engine_->SetSceneList(scenes_);
}

Store& PlayHarness::store() {
    return engine_->store();
}

PlayHarness::Options PlayHarness::PictureLevel(const std::vector<std::string>& picture,
                                               int levelNumber, std::vector<Levels::Order> orders,
                                               int move, int typeCount) {
    return Playing(MakeLevel(DesignFor(picture), move, typeCount, std::move(orders)), levelNumber);
}

// The order matters: painting needs the blocks the loaded scene has made, and the last frame lets
// the destroyed ones go.
void PlayHarness::LoadPicture(const std::vector<std::string>& picture) {
    LoadAndPlay();
    Paint(picture);
    Step();
}

void PlayHarness::LoadAndPlay() {
    Load();
    Step();
    TapToPlay();
}

void PlayHarness::TapToPlay() {
    StartOverlay* overlay = engine_->scene().FindObjectOfType<StartOverlay>();
    if (!overlay || !overlay->isActiveAndEnabled() || overlay->leaving()) return;
    const float w = static_cast<float>(engine_->display().screenWidth());
    const float h = static_cast<float>(engine_->display().screenHeight());
    // Taps the first of four spots where the overlay itself would take the press. On a 1000 by
    // 2000 screen they are (500, 1000), (100, 1200), (500, 1500) and (900, 800).
    for (glm::vec2 spot : {glm::vec2(w * 0.5f, h * 0.5f), glm::vec2(w * 0.1f, h * 0.6f),
                           glm::vec2(w * 0.5f, h * 0.75f), glm::vec2(w * 0.9f, h * 0.4f)}) {
        if (PointerInput::FindPressTarget(engine_->scene(), spot) != &overlay->gameObject())
            continue;
        engine_->input().Press(spot);
        Step();
        engine_->input().Release(spot);
        Step();
        return;
    }
    std::cerr << "PlayHarness: no spot on the start overlay outside its buttons\n";
}

void PlayHarness::BlastNow() {
    if (GridManager* board = grid()) board->StartRoutine(board->CheckBoom(0.0f));
    Step();
}

void PlayHarness::Load() {
    engine_->LoadScene(0);
}

void PlayHarness::Step(int frames) {
    for (int k = 0; k < frames; ++k) {
        engine_->Step(kFrame);
        // As if the player tapped the start overlay away right after the attempt's first frame.
        if (!tapToPlay_) continue;
        // Looked up after every frame rather than once, because a reload during play builds a new
        // overlay.
        if (StartOverlay* overlay = engine_->scene().FindObjectOfType<StartOverlay>())
            overlay->BeginPlay();
    }
}

bool PlayHarness::settled() {
    return BoardSettled(*engine_);
}

bool PlayHarness::StepUntilSettled(int maxFrames) {
    for (int k = 0; k < maxFrames; ++k) {
        // Steps before testing, so even a quiet board runs one frame and input given just before
        // can take effect. A maxFrames of 0 returns false at once.
        Step();
        if (settled()) return true;
    }
    return false;
}

GridManager* PlayHarness::grid() const {
    if (!engine_->hasScene()) return nullptr;
    GridManager* board = GridManager::instance.Get();
    // The static instance can belong to a scene other than the engine's current one; comparing
    // addresses keeps callers from reading that board.
    return board && &board->scene() == &engine_->scene() ? board : nullptr;
}

GridItem* PlayHarness::Cell(int i, int j) const {
    GridManager* board = grid();
    return board ? board->gridMap.At(i, j) : nullptr;
}

Block* PlayHarness::BlockAt(int i, int j) const {
    GridItem* cell = Cell(i, j);
    return cell ? cell->liveBlock() : nullptr;
}

glm::vec2 PlayHarness::ScreenPointOfCell(int i, int j) const {
    const Camera* camera = Camera::main(engine_->scene());
    if (!camera) return glm::vec2(0.0f);
    const glm::vec3 world = GridManager::GetGridPosition(i, j) - glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::vec2(camera->WorldToScreenPoint(world));
}

void PlayHarness::PressAndHover(int i, int j, int k, int l) {
    const glm::vec2 from = ScreenPointOfCell(i, j);
    const glm::vec2 to = ScreenPointOfCell(k, l);
    engine_->input().Press(from);
    Step();
    constexpr int kSteps = 6;
    for (int s = 1; s <= kSteps; ++s) {
        // Moves in equal sixths: from x 100 to 220 it passes 120, 140, 160, 180, 200 and 220. The
        // last step puts pointer_ on the target, where ReleaseHere will let go.
        pointer_ = from + (to - from) * (static_cast<float>(s) / kSteps);
        engine_->input().Move(pointer_);
        Step();
    }
    // Long enough for a target search at the final spot.
    Step(8);
}

void PlayHarness::HoverOver(int k, int l) {
    pointer_ = ScreenPointOfCell(k, l);
    engine_->input().Move(pointer_);
    Step(8);
}

void PlayHarness::ReleaseHere() {
    engine_->input().Release(pointer_);
    Step();
}

void PlayHarness::Drag(int i, int j, int k, int l) {
    PressAndHover(i, j, k, l);
    ReleaseHere();
}

char PlayHarness::KindLetter(BlockType type) {
    return BoardKindLetter(type);
}

std::string PlayHarness::BoardText() const {
    GridManager* board = grid();
    return board ? cl::BoardText(*board) : "";
}

std::string PlayHarness::BlastingText() const {
    GridManager* board = grid();
    if (!board) return "";
    std::string text = BoardText();
    std::size_t at = 0;
    // The index moves one character per cell and one more per row for the line break. With three
    // columns, cell (1, 2) is at 1 * 4 + 2 = 6.
    for (int i = 0; i < board->gridMap.rows(); ++i, ++at)
        for (int j = 0; j < board->gridMap.columns(); ++j, ++at)
            if (const Block* block = BlockAt(i, j); block && block->blasting()) text[at] = '*';
    return text;
}

// Each value is xored in and the result multiplied, so order counts as well as content; unsigned
// overflow simply wraps. Without a board the text is empty and the goals are skipped, leaving just
// the move count if there is a GameManager.
std::uint64_t PlayHarness::BoardHash() const {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    for (char c : BoardText())
        mix(static_cast<unsigned char>(c));
    if (const GameManager* game = GameManager::instance.Get())
        mix(static_cast<std::uint64_t>(game->moveCount));
    if (const GridManager* board = grid())
        for (const auto& quest : board->quests)
            mix(static_cast<std::uint64_t>(quest->current));
    return hash;
}

}  // namespace cl
