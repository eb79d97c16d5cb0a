#include "board/GridManager.hpp"

#include <iostream>
#include <string>

#include "board/Block.hpp"
#include "board/DragHand.hpp"
#include "board/Feedback.hpp"
#include "board/GridItem.hpp"
#include "board/ObjectiveUIController.hpp"
#include "economy/UpgradeManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/Resources.hpp"
#include "platform/Singleton.hpp"
#include "platform/ui/RectTransform.hpp"

namespace cl {

GridMap::GridMap(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows) * columns) {}

GridItem* GridMap::At(int i, int j) const {
    if (!Contains(i, j)) return nullptr;
    return cells_[static_cast<std::size_t>(i) * columns_ + j].Get();
}

void GridMap::Set(int i, int j, GridItem& cell) {
    if (Contains(i, j)) cells_[static_cast<std::size_t>(i) * columns_ + j] = Ref<GridItem>(cell);
}

glm::vec3 GridManager::GetGridPosition(int i, int j) {
    return glm::vec3(1.11f * static_cast<float>(j) - 3.0f, 5.0f - 1.15f * static_cast<float>(i),
                     0.0f);
}

void GridManager::Awake() {
    ClaimSingleton(instance, *this);
}

int GridManager::PlayerLevel() const {
    const LevelManager* levels = LevelManager::instance.Get();
    return levels ? levels->levelID : 0;
}

void GridManager::Start() {
    boardReady_ = BuildBoard();
}

bool GridManager::BuildBoard() {
    levelID = GetCatalogueIndex(PlayerLevel());

    std::string reason;
    const std::optional<std::string> text = engine().resources().LoadText("level", &reason);
    if (!text) {
        std::cerr << "chromalift: no board: the level file cannot be read (" << reason << ")\n";
        return false;
    }
    Levels::ReadResult read = Levels::ReadLevelList(*text);
    if (!read.ok()) {
        for (const Levels::Problem& problem : read.problems)
            if (problem.kind == Levels::Problem::Kind::Error)
                std::cerr << "chromalift: no board: level file: " << problem.Describe() << "\n";
        return false;
    }
    if (levelID < 0 || static_cast<std::size_t>(levelID) >= read.levels.levels.size()) {
        std::cerr << "chromalift: no board: the level file has no entry " << levelID
                  << " (it holds " << read.levels.levels.size() << ")\n";
        return false;
    }
    activeLevel = std::move(read.levels.levels[static_cast<std::size_t>(levelID)]);

    ReadArrayResult grid = ReadArray(activeLevel->levelDesign);
    if (!grid) {
        std::cerr << "chromalift: no board: level " << levelID << " design text, at "
                  << grid.error.position << ": " << grid.error.message << "\n";
        return false;
    }
    map = std::move(*grid.grid);
    gridMap = GridMap(map.rows(), map.columns());

    // The Count upgrade's extra moves ride on the level's own limit.
    if (GameManager* game = GameManager::instance.Get())
        game->SetMoveCount(UpgradeManager::MoveLimitFor(activeLevel->move));
    FrameCamera();
    ProcessQuests(activeLevel->orders);
    BuildCells();
    RunTutorial(PlayerLevel());
    return true;
}

void GridManager::FrameCamera() {
    Camera* camera = Camera::main(scene());
    if (!camera) return;
    const float columns = static_cast<float>(map.columns());
    const float rows = static_cast<float>(map.rows());
    const float x = ((columns - 1.0f) * 1.11f - 3.0f - 3.0f) * 0.5f;
    const float y = ((rows - 1.0f) * -1.15f + 5.0f + 5.0f) * 0.5f + 2.5f;
    camera->transform().SetPosition(glm::vec3(x, y, -20.0f));
    camera->orthographicSize = columns + 5.0f;
}

void GridManager::BuildCells() {
    for (int i = 0; i < map.rows(); ++i) {
        for (int j = 0; j < map.columns(); ++j) {
            GameObject& cellObject = scene().Instantiate(gridTemplate);
            cellObject.transform().SetPosition(GetGridPosition(i, j));
            GridItem* cell = cellObject.GetComponent<GridItem>();
            if (!cell) continue;
            const int code = map(i, j);
            if (code == 0) {
                cell->Init(true, i, j, false);
            } else {
                cell->Init(false, i, j, code == 2);
                GameObject& blockObject = scene().Instantiate(blockTemplate);
                cell->AddBlock(blockObject);
                if (Block* block = blockObject.GetComponent<Block>()) {
                    if (code == 4)
                        block->type = BlockType::BOMB;
                    else if (code == 3)
                        block->type = BlockType::BOX;
                    block->Init(BlockType::RAINBOW);
                }
            }
            gridMap.Set(i, j, *cell);
        }
    }
}

// Tutorial scripts: the colours that make each of the first four levels teach one thing.
namespace {

struct ScriptedCell {
    int i;
    int j;
    BlockType kind;
};

using enum BlockType;

const std::vector<ScriptedCell>& TutorialScript(int levelNumber) {
    static const std::vector<ScriptedCell> kNone;
    static const std::vector<ScriptedCell> kLevel0 = {{0, 0, RED}, {0, 1, RED}, {0, 2, YELLOW},
                                                      {0, 3, RED}, {0, 4, RED}, {2, 2, RED}};
    static const std::vector<ScriptedCell> kLevel1 = {
        {0, 0, YELLOW}, {0, 1, YELLOW}, {0, 2, GREEN}, {0, 3, BLUE},  {0, 4, GREEN},
        {1, 0, YELLOW}, {1, 1, YELLOW}, {1, 2, RED},   {1, 3, GREEN}, {1, 4, RED},
        {2, 0, BLUE},   {2, 1, BLUE},   {2, 2, GREEN}, {2, 3, RED},   {2, 4, RED},
        {4, 1, YELLOW}, {4, 3, RED}};
    static const std::vector<ScriptedCell> kLevel2 = {
        {0, 0, BLUE},  {0, 1, BLUE},  {0, 2, BLUE},  {0, 3, BLUE},  {0, 4, YELLOW},
        {1, 0, GREEN}, {1, 1, GREEN}, {1, 2, GREEN}, {1, 3, GREEN}, {1, 4, BLUE},
        {6, 0, GREEN}, {6, 2, GREEN}, {6, 4, BLUE}};
    static const std::vector<ScriptedCell> kLevel3 = {
        {1, 0, YELLOW}, {1, 1, BOX},    {1, 2, BOX},   {1, 3, BOX},    {1, 4, YELLOW},
        {2, 0, YELLOW}, {2, 1, YELLOW}, {2, 2, GREEN}, {2, 3, YELLOW}, {2, 4, YELLOW},
        {3, 0, YELLOW}, {3, 1, BOX},    {3, 2, BOX},   {3, 3, BOX},    {3, 4, YELLOW},
        {6, 1, YELLOW}, {6, 3, YELLOW}};
    switch (levelNumber) {
        case 0:
            return kLevel0;
        case 1:
            return kLevel1;
        case 2:
            return kLevel2;
        case 3:
            return kLevel3;
        default:
            return kNone;
    }
}

}  // namespace

void GridManager::RunTutorial(int levelNumber) {
    for (const ScriptedCell& scripted : TutorialScript(levelNumber)) {
        // A level reshaped in the editor may lack a scripted cell or its block: skip it.
        GridItem* cell = gridMap.At(scripted.i, scripted.j);
        Block* block = cell ? cell->liveBlock() : nullptr;
        if (!block) {
            std::cerr << "chromalift: level " << levelNumber << " has no block at (" << scripted.i
                      << ", " << scripted.j << ") for its tutorial colour\n";
            continue;
        }
        block->Init(scripted.kind);
    }
    if (levelNumber == 0) ShowHandHint();
}

void GridManager::ShowHandHint() {
    GameObject* hand = handPng.Get();
    GridItem* from = gridMap.At(2, 2);
    GridItem* to = gridMap.At(0, 2);
    // The hint shows one drag; without both of its cells and the block to drag there is none.
    if (!hand || !from || !to || !from->liveBlock() ||
        !ShowDragHand(engine(), scene(), *hand, from->transform(), to->transform()))
        std::cerr << "chromalift: level 0 has no drag from (2, 2) to (0, 2) to show\n";
}

void GridManager::HideHand() {
    HideDragHand(handPng.Get());
}

float GridManager::QuestSlotX(int slots, int k) {
    const int half = slots / 2;
    const int x0 = slots % 2 == 0 ? -40 - (half * 100 - 100) : -half * 80;
    return static_cast<float>(x0 + 80 * k);
}

void GridManager::ProcessQuests(const std::vector<Levels::Order>& orders) {
    for (const Levels::Order& order : orders)
        AddQuest(GetBlockType(order.type), UpgradeManager::GoalTargetFor(order.count));
}

void GridManager::AddQuest(BlockType type, int count) {
    auto quest = std::make_unique<Quest>(type, count);
    const int k = static_cast<int>(quests.size());
    GameObject* parent = questParent.Get();
    GameObject& tile = scene().Instantiate(questTemplate, parent ? &parent->transform() : nullptr);
    if (auto* rect = tile.GetComponent<RectTransform>())
        rect->SetAnchoredPosition(glm::vec2(QuestSlotX(questCount, k), 0.0f));
    if (auto* ui = tile.GetComponent<ObjectiveUIController>()) ui->Init(quest.get());
    quest->questTracker = Ref<GameObject>(tile);
    quests.push_back(std::move(quest));
}

void GridManager::Update() {
    if (!boardReady_) return;
    checkDownTimer -= engine().time().deltaTime;
    if (checkDownTimer < 0.0) RefillScan();
    CheckGoals();
}

void GridManager::CheckGoals() {
    for (const auto& quest : quests)
        if (!quest->completed) return;
    GameManager* game = GameManager::instance.Get();
    if (!game) return;
    game->EndGame(true, PlayerLevel() > 2 ? ScorePanel::Leaderboard : ScorePanel::Basic);
}

void GridManager::SetBlock(int no, Block* block) {
    if (no == 1) {
        firstBlock = Ref<Block>(block);
    } else if (no == 2) {
        secondBlock = Ref<Block>(block);
        Change();
    }
}

void GridManager::Change() {
    Block* a = firstBlock.Get();
    Block* b = secondBlock.Get();
    GridItem* cellA = a ? a->gridItem.Get() : nullptr;
    GridItem* cellB = b ? b->gridItem.Get() : nullptr;
    // Both blocks and their cells must still be there; a drop is only ever made onto live ones.
    if (!cellA || !cellB || a == b) return;

    if (GameManager* game = GameManager::instance.Get()) game->MoveApplied();
    PlayLightImpact(engine());

    const bool carriedBomb = a->type == BlockType::BOMB;
    if (carriedBomb || b->type == BlockType::BOMB) {
        SetBombsAndBoom(carriedBomb ? b->type : a->type);
        StartRoutine(CheckBoom(1.0f));
        checkDownTimer = 1.2;
        cellA->DestroyBlock(false);
        return;
    }

    cellA->RemoveBlock();
    cellB->RemoveBlock();
    b->Init(BlockType::RAINBOW);
    cellA->AddBlock(b->gameObject());
    cellB->AddBlock(a->gameObject());
    // The displaced block rises into the picker cell with a quarter turn.
    Transform& rising = b->transform();
    const glm::vec3 end = rising.position();
    rising.SetPosition(end - glm::vec3(0.0f, 2.0f, 0.0f));
    engine().tweens().Move(rising, end, 0.2f);
    engine().tweens().RotateBy(rising, glm::vec3(90.0f, 0.0f, 0.0f), 0.2f).SetEase(Ease::Linear);
    StartRoutine(CheckBoom(0.1f));
    checkDownTimer = 0.4;
}

}  // namespace cl
