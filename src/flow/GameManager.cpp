// SPDX-License-Identifier: MIT
#include "flow/GameManager.hpp"

#include <cstdint>
#include <iostream>
#include <limits>
#include <string>

#include "economy/CurrencyManager.hpp"
#include "flow/LevelManager.hpp"
#include "flow/Truncation.hpp"
#include "platform/Analytics.hpp"
#include "platform/Display.hpp"
#include "platform/FrameTime.hpp"
#include "platform/Singleton.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

namespace {

// Adds without the undefined overflow of int; the ends of the range hold.
int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

double CurrentBalance() {
    CurrencyManager* currency = CurrencyManager::instance.Get();
    return currency ? currency->count : 0.0;
}

}  // namespace

int MoveUsagePercent(int moveCount, int moveLimit) {
    // 32-bit floats on purpose: 29 of 100 gives 29 here, where doubles give 28.
    const float share = static_cast<float>(moveCount) / static_cast<float>(moveLimit);
    const float percent = share * 100.0f;
    // A limit of 0 ends in a number too: the division gives infinity, pinned to the largest int,
    // or for 0 of 0 a NaN, which becomes 0.
    return TruncateToInt32(percent);
}

float WinScreenTotal(double balanceBeforeReward, double startCurrency) {
    // The whole difference is truncated, not each balance: 10.5 + 126 - 0.75 is 135.75 and gives
    // 135, where cutting both balances first would give 136.
    return static_cast<float>(TruncateToInt32(balanceBeforeReward + 126.0 - startCurrency));
}

bool IsGiftLevel(int levelNumber) {
    // Level 0 divides by 5 as well, so it is shut out by hand. It is also what GetLevelID returns
    // without a LevelManager, and no gift is due then.
    return levelNumber > 0 && levelNumber % 5 == 0;
}

void GameManager::Awake() {
    if (!ClaimSingleton(instance, *this)) return;

    Display& display = this->display();
    // Raised here but not cleared, so a flag set beforehand survives. HapticManager reads it too.
    if (display.isAndroid()) isAndroid = true;
    const int h = display.screenHeight();
    const int w = display.screenWidth();
    display.SetVSyncCount(0);
    display.SetTargetFrameRate(60);
    // Guards the division by w below. The frame rate is set by now, so only the resolution stays
    // as it was.
    if (w <= 0 || h <= 0) {
        std::cerr << "chromalift: the screen reports " << w << " x " << h
                  << "; keeping the current resolution\n";
        return;
    }
    if (isAndroid) {
        // Phones render 720 pixels wide; the height keeps the screen's aspect.
        const float height = static_cast<float>(h) / static_cast<float>(w) * 720.0f;
        // A 1440 x 2880 screen has the ratio 2.0 and renders at 720 x 1440.
        display.SetResolution(720, TruncateToInt32(height), true, 60);
    } else {
        display.SetResolution(w, h, true, 60);
    }
}

void GameManager::Start() {
    MoveTextUpdate();
}

void GameManager::Update() {
    // Neither started nor finished gates the clock, so the reported time includes the wait before
    // play.
    timer += frameTime().deltaTime;
}

void GameManager::MoveApplied() {
    moveCount = SaturatingAdd(moveCount, 1);
    MoveTextUpdate();
}

void GameManager::SetMoveCount(int activeLevelMove) {
    // Replaces the limit but leaves moveCount alone: moves already made count against the new
    // limit.
    moveLimit = activeLevelMove;
    MoveTextUpdate();
}

void GameManager::AddMoveLimit(int c) {
    moveLimit = SaturatingAdd(moveLimit, c);
    MoveTextUpdate();
}

void GameManager::MoveTextUpdate() {
    Text* label = moveText.Get();
    if (!label) return;
    label->text = std::to_string(static_cast<std::int64_t>(moveLimit) - moveCount);
    // The badge holds three digits at the label's own size; a longer number is drawn smaller so
    // that it stays inside the badge, whatever limit a level file gives.
    if (moveTextFullSize <= 0.0f) moveTextFullSize = label->fontSize;
    const std::size_t digits = label->text.size();
    label->fontSize = digits <= kMoveDigitsAtFullSize
                          ? moveTextFullSize
                          : moveTextFullSize * static_cast<float>(kMoveDigitsAtFullSize) /
                                static_cast<float>(digits);
}

void GameManager::StartGame() {
    started = true;
    startCurrency = CurrentBalance();
}

int GameManager::GetLevelID() const {
    LevelManager* levels = LevelManager::instance.Get();
    return levels ? levels->GetLevelID() : 0;
}

void GameManager::CurrencyCollected(float amount, bool showEffect, glm::vec3 position) {
    if (CurrencyManager* currency = CurrencyManager::instance.Get()) {
        currency->Add(amount);
    } else {
        std::cerr << "chromalift: no currency manager; " << amount << " currency not added\n";
    }
    // Depends on the request and the hook alone, so the effect plays even when no manager took the
    // amount.
    if (showEffect && hooks.currencyEffect) hooks.currencyEffect(position);
}

void GameManager::Continue() {
    // Stays set for the rest of the attempt, which is what makes EndGame send the ContinueResult
    // event. Clearing finished below lets CanMove and a second EndGame through again.
    continuePressed = true;
    finished = false;
    moveLimit = SaturatingAdd(moveLimit, 5);
    MoveTextUpdate();
}

void GameManager::EndGame(bool isWin, ScorePanel panel) {
    if (finished) return;
    // Set before the first hook runs, so a hook that calls EndGame again is turned away.
    finished = true;

    if (hooks.levelEnded) hooks.levelEnded();

    // The level number is read anew for every event: the texts carry the number of this load.
    const auto level = [this] { return std::to_string(GetLevelID()); };
    Analytics& analytics = this->analytics();

    if (!isWin) {
        analytics.GameFinished(false, static_cast<float>(moveCount), "LevelID_" + level());
        analytics.CustomEvent("LevelFail:Level_" + level());
        if (continuePressed) analytics.CustomEvent("ContinueResult:Level_" + level() + ":0");
        // The level number stays: the next scene load replays this level.
        if (hooks.showFailScreen) hooks.showFailScreen();
        return;
    }

    // Must be read before the next line pays the reward, or the win screen's total would count
    // that payment on top of its fixed 126.
    const double balanceBeforeReward = CurrentBalance();
    CurrencyCollected(20, false, glm::vec3(0.0f));
    analytics.CustomEvent("LevelSuccess:Level_" + level());
    analytics.GameFinished(true, static_cast<float>(moveCount), "LevelID_" + level());
    if (continuePressed) analytics.CustomEvent("ContinueResult:Level_" + level() + ":1");
    analytics.CustomEvent("Complete_Currency:Level_" + level() + ":" +
                          std::to_string(TruncateToInt32(CurrentBalance())));
    analytics.CustomEvent("Complete_MoveCount:Level_" + level() + ":" + std::to_string(moveCount));
    analytics.CustomEvent("Complete_ElapsedTime:Level_" + level() + ":" +
                          std::to_string(TruncateToInt32(timer)));
    // The limit includes moves added by Continue: 22 moves on a limit of 20 + 5 report 88 percent.
    analytics.CustomEvent("Complete_MoveUsage:Level_" + level() + ":" +
                          std::to_string(MoveUsagePercent(moveCount, moveLimit)));
    // Only the stored number advances. GetLevelID keeps answering with the level just won, which
    // the gift check and its event below rely on.
    if (LevelManager* levels = LevelManager::instance.Get()) levels->IncreaseLevelID();
    if (hooks.showWinScreen)
        hooks.showWinScreen(WinScreenTotal(balanceBeforeReward, startCurrency), panel);

    // The promise of the reward box, kept after everything above so the win's own figures
    // (the currency event, the win screen's total) count the win reward alone.
    if (!IsGiftLevel(GetLevelID())) return;
    CurrencyCollected(kGiftAmount, false, glm::vec3(0.0f));
    analytics.CustomEvent("Gift:Level_" + level() + ":" + std::to_string(kGiftAmount));
    if (hooks.showGift) hooks.showGift(kGiftAmount);
}

}  // namespace cl
