// SPDX-License-Identifier: MIT
#include "flow/DebugManager.hpp"

#include <iostream>
#include <limits>
#include <utility>

#include "economy/CurrencyManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/LevelManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Store.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

namespace {

// Counts corner taps towards opening a menu and turns that menu's buttons into calls on the level,
// game and currency singletons. The open state lives in the store, so Start can show the menu
// again after a reload. The buttons that move the level store the new number first and restart
// second, because the reload is what reads it. When a manager is missing, the button reports it on
// stderr and does nothing else.
constexpr float kDebugCurrency = 100.0f;
constexpr int kDebugMoves = 5;

// Stops at the largest int, since one more increment would be undefined overflow.
void CountTap(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

LevelManager* Levels() {
    LevelManager* levels = LevelManager::instance.Get();
    if (!levels) std::cerr << "chromalift: debug menu: no level manager\n";
    return levels;
}

GameManager* Game() {
    GameManager* game = GameManager::instance.Get();
    if (!game) std::cerr << "chromalift: debug menu: no game manager\n";
    return game;
}

}  // namespace

void DebugManager::Start() {
    if (store().GetInt(kOpenKey, 0) == 1 && debugUI) debugUI->SetActive(true);
}

void DebugManager::LeftTopClicked() {
    CountTap(lc);
    OpenIfBothCounted();
}

void DebugManager::RightTopClicked() {
    CountTap(rc);
    OpenIfBothCounted();
}

void DebugManager::OpenIfBothCounted() {
    // Each corner must reach the threshold by itself: 20 taps on the left and 14 on the right
    // still wait for one more on the right.
    if (lc < kTapsToOpen || rc < kTapsToOpen) return;
    store().SetInt(kOpenKey, 1);
    if (debugUI) debugUI->SetActive(true);
}

void DebugManager::DebugButton_1_Clicked() {
    if (LevelManager* levels = Levels()) {
        levels->IncreaseLevelID();
        levels->Restart();
    }
}

void DebugManager::DebugButton_2_Clicked() {
    LevelManager* levels = Levels();
    if (!levels) return;
    // There is no level before the first: a reload would only replay it, so say so instead.
    if (levels->levelID <= 0) {
        ShowNotice(Tr(kFirstLevelNotice));
        return;
    }
    levels->DecreaseLevelID();
    levels->Restart();
}

void DebugManager::DebugButton_3_Clicked() {
    if (CurrencyManager* currency = CurrencyManager::instance.Get()) {
        currency->Add(kDebugCurrency);
    } else {
        std::cerr << "chromalift: debug menu: no currency manager\n";
    }
}

void DebugManager::DebugButton_4_Clicked() {
    if (GameManager* game = Game()) game->AddMoveLimit(kDebugMoves);
}

void DebugManager::DebugButton_5_Clicked() {
    if (GameManager* game = Game()) game->EndGame(true, ScorePanel::Leaderboard);
}

void DebugManager::DebugButton_8_Clicked() {
    if (LevelManager* levels = Levels()) levels->ResetAndRestart(true);
}

void DebugManager::DebugButton_9_Clicked() {
    store().SetInt(kOpenKey, 0);
    if (debugUI) debugUI->SetActive(false);
}

void DebugManager::ShowNotice(std::string text) {
    Text* notice = noticeText.Get();
    if (!notice) return;
    notice->text = std::move(text);
    StartRoutine(ClearNoticeLater(++noticesShown_));
}

Routine DebugManager::ClearNoticeLater(int shown) {
    co_await WaitSeconds(kNoticeSeconds);
    // With two notices shown a second apart, the first wait wakes holding 1 while noticesShown_ is
    // 2, so it leaves the newer text for the second wait to clear.
    if (shown != noticesShown_) co_return;
    // Looked up again because the label may have gone during the wait.
    if (Text* notice = noticeText.Get()) notice->text.clear();
}

}  // namespace cl
