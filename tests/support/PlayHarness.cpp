#include "support/PlayHarness.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

#include "board/Block.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "flow/GameManager.hpp"
#include "platform/Analytics.hpp"
#include "platform/Camera.hpp"
#include "platform/Resources.hpp"
#include "platform/Scene.hpp"
#include "platform/Store.hpp"
#include "scenes/PlayScene.hpp"

namespace cl {

PlayHarness::PlayHarness() : PlayHarness(Options{}) {}

PlayHarness::PlayHarness(Options options)
    : data_("chromalift-play-data-"), assets_("chromalift-play-assets-") {
    Init(std::move(options));
}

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

void PlayHarness::Init(Options options) {
    engine_ = std::make_unique<Engine>(options.seed);
    std::ostringstream warnings;
    engine_->SetStore(Store::Open(data_.path(), warnings));
    auto analytics = std::make_unique<MemoryAnalytics>();
    analytics_ = analytics.get();
    engine_->SetAnalytics(std::move(analytics));

    std::filesystem::path root = CHROMALIFT_SOURCE_DIR;
    if (!options.levels.empty()) {
        root = assets_.path();
        std::filesystem::create_directories(root / "Assets" / "Resources");
        Levels::LevelList list;
        list.levels = options.levels;
        std::ofstream(root / "Assets" / "Resources" / "level.json") << Levels::WriteLevelList(list);
    }
    engine_->SetResources(std::make_unique<Resources>(root));

    if (options.levelNumber) engine_->store().SetInt("Level_ID", *options.levelNumber);
    for (const auto& [key, value] : options.storedInts)
        engine_->store().SetInt(key, value);
    if (options.scenes.empty()) options.scenes = {BuildPlayScene};
    engine_->SetSceneList(std::move(options.scenes));
}

Store& PlayHarness::store() {
    return engine_->store();
}

void PlayHarness::Load() {
    engine_->LoadScene(0);
}

void PlayHarness::Step(int frames) {
    for (int k = 0; k < frames; ++k)
        engine_->Step(kFrame);
}

bool PlayHarness::settled() {
    GridManager* board = grid();
    if (!board) return true;
    if (engine_->routines().countOwnedBy(board->gameObject().handle()) > 0) return false;
    if (board->activeQPCount > 0 || board->checkDownTimer >= 0.0) return false;
    for (int i = 0; i < board->gridMap.rows(); ++i) {
        for (int j = 0; j < board->gridMap.columns(); ++j) {
            const GridItem* cell = board->gridMap.At(i, j);
            if (!cell || cell->closed) continue;
            Block* block = cell->liveBlock();
            if (!block || block->blasting() || engine_->tweens().IsTweening(&block->transform()))
                return false;
        }
    }
    return true;
}

bool PlayHarness::StepUntilSettled(int maxFrames) {
    for (int k = 0; k < maxFrames; ++k) {
        Step();
        if (settled()) return true;
    }
    return false;
}

GridManager* PlayHarness::grid() const {
    if (!engine_->hasScene()) return nullptr;
    GridManager* board = GridManager::instance.Get();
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
        pointer_ = from + (to - from) * (static_cast<float>(s) / kSteps);
        engine_->input().Move(pointer_);
        Step();
    }
    // Long enough for a target search at the final spot.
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
    switch (type) {
        case BlockType::RED:
            return 'R';
        case BlockType::YELLOW:
            return 'Y';
        case BlockType::GREEN:
            return 'G';
        case BlockType::BLUE:
            return 'B';
        case BlockType::PURPLE:
            return 'P';
        case BlockType::TURQUESE:
            return 'T';
        case BlockType::PINK:
            return 'K';
        case BlockType::ORANGE:
            return 'O';
        case BlockType::BOX:
            return 'X';
        case BlockType::BOMB:
            return 'o';
        default:
            return '?';
    }
}

std::string PlayHarness::BoardText() const {
    GridManager* board = grid();
    if (!board) return "";
    std::string text;
    for (int i = 0; i < board->gridMap.rows(); ++i) {
        for (int j = 0; j < board->gridMap.columns(); ++j) {
            const GridItem* cell = board->gridMap.At(i, j);
            const Block* block = cell ? cell->liveBlock() : nullptr;
            char c = '#';
            if (cell && !cell->closed) c = '.';
            if (block) {
                c = KindLetter(block->type);
                if (block->type == BlockType::BOMB && block->readyForBoom) c = '@';
                if (cell->picker && c >= 'A' && c <= 'Z' && c != 'X')
                    c = static_cast<char>(c - 'A' + 'a');
            }
            text += c;
        }
        text += '\n';
    }
    return text;
}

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
