// SPDX-License-Identifier: MIT
#include "leaderboard/Leaderboard.hpp"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <utility>

#include "flow/LevelManager.hpp"
#include "leaderboard/LeaderBoardData.hpp"
#include "leaderboard/Popup.hpp"
#include "platform/RandomSource.hpp"
#include "platform/Routine.hpp"
#include "platform/Singleton.hpp"
#include "platform/Store.hpp"
#include "platform/ui/Canvas.hpp"

namespace cl {
namespace {

struct Band {
    int lastLevel;  // the band holds the level numbers up to this one
    Leaderboard::StepRange step;
};

// Early wins move the player up fast, later ones only a little, so the rank keeps improving
// for a long time without reaching the top too soon.
constexpr Band kBands[] = {
    {4, {500, 700}}, {9, {300, 500}}, {19, {200, 300}}, {29, {100, 200}},
    {49, {50, 100}}, {99, {30, 50}},  {199, {10, 20}},
};
constexpr Leaderboard::StepRange kLastBand{5, 15};

}  // namespace

Leaderboard::StepRange Leaderboard::StepForLevel(int levelNumber) {
    for (const Band& band : kBands)
        if (levelNumber <= band.lastLevel) return band.step;
    return kLastBand;
}

void Leaderboard::Awake() {
    ClaimSingleton(_instance, *this);
}

int Leaderboard::GetRank() {
    const Store& store = this->store();
    // A value under the key that is not an int (a damaged store) reads as the default whatever
    // the default is; such a key counts as no rank at all.
    const bool stored = store.HasKey(PlayerRankKey) &&
                        store.GetInt(PlayerRankKey, 0) == store.GetInt(PlayerRankKey, 1);
    if (stored) return store.GetInt(PlayerRankKey);
    if (!data) return 1;
    return random().Range(data->MinInitialRank(), data->MaxInitialRank());
}

void Leaderboard::Reset() {
    if (!data) return;
    Store& store = this->store();
    store.SetInt(PlayerRankKey, random().Range(data->MinInitialRank(), data->MaxInitialRank()));
    store.Save();
}

void Leaderboard::Show(std::function<void()> onComplete) {
    const int oldRank = GetRank();
    const LevelManager* levels = LevelManager::instance.Get();
    const int levelNumber = levels ? levels->levelID : 0;
    // The settings' own range is drawn first and then replaced by the level's band: the draw
    // keeps its place in the game's random sequence.
    if (data) random().Range(data->MinRankStep(), data->MaxRankStep());
    const StepRange band = StepForLevel(levelNumber);
    const int step = random().Range(band.min, band.max);
    const std::int64_t lowered = static_cast<std::int64_t>(oldRank) - step;
    const int newRank = lowered > 1 ? static_cast<int>(lowered) : 1;
    Show(oldRank, newRank, std::move(onComplete));
}

void Leaderboard::Show(int oldRankPosition, int newRankPosition, std::function<void()> onComplete) {
    newRankPosition = std::max(newRankPosition, 1);
    // Stored before anything is shown, so a reload during the popup keeps the new rank.
    Store& store = this->store();
    store.SetInt(PlayerRankKey, newRankPosition);
    store.Save();
    StartRoutine(
        ShowRoutine(oldRankPosition, newRankPosition, std::move(onComplete), ++showToken_));
}

Routine Leaderboard::ShowRoutine(int oldRankPosition, int newRankPosition,
                                 std::function<void()> onComplete, int token) {
    InitializeComponents();
    Popup* shown = _popup.Get();
    if (!shown) co_return;
    shown->Reset();
    co_await NextFrame();
    if (token != showToken_) co_return;
    if (Popup* current = _popup.Get())
        current->Show(oldRankPosition, newRankPosition, std::move(onComplete));
}

void Leaderboard::Hide(std::function<void()> onComplete) {
    Popup* current = _popup.Get();
    if (!current) return;
    // A show still waiting for its frame would bring the popup back after this hide.
    ++showToken_;
    current->Hide(std::move(onComplete));
}

PlayerInfo Leaderboard::CreatePlayerInfo() {
    if (!data) return {};
    return data->CreatePlayerInfo(random());
}

void Leaderboard::InitializeComponents() {
    // Presses reach every canvas through the engine's own input phase, so there is no input
    // dispatcher object to look for or to make.
    if (Popup* found = scene().FindObjectOfType<Popup>(true)) {
        _popup = Ref<Popup>(found);
        return;
    }
    if (!leaderBoardPopup) {
        std::cerr << "chromalift: leaderboard: the scene has no popup and no popup template\n";
        return;
    }
    GameObject& copy = scene().Instantiate(leaderBoardPopup);
    Popup* made = copy.GetComponentInChildren<Popup>(true);
    if (!made) {
        std::cerr << "chromalift: leaderboard: the popup template holds no popup\n";
        scene().Destroy(copy);
        return;
    }
    _popup = Ref<Popup>(made);
    if (Canvas* canvas = copy.GetComponent<Canvas>()) {
        canvas->referenceResolution = glm::vec2(1080.0f, 1920.0f);
        canvas->matchWidthOrHeight = 0.5f;
        canvas->sortOrder = popupSortOrder;
    }
}

bool Leaderboard::isAnimating() const {
    // The only routine of this object is a show waiting for its frame.
    if (routines().countOwnedBy(gameObject().handle()) > 0) return true;
    const Popup* current = _popup.Get();
    return current && current->isShowAnimating();
}

}  // namespace cl
