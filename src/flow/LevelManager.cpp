// SPDX-License-Identifier: MIT
#include "flow/LevelManager.hpp"

#include <algorithm>
#include <iostream>
#include <string>

#include "economy/CurrencyManager.hpp"
#include "flow/LevelInProgress.hpp"
#include "platform/Engine.hpp"
#include "platform/Singleton.hpp"
#include "platform/Store.hpp"

namespace cl {

namespace {

constexpr const char* kLevelKey = "Level_ID";
constexpr const char* kStartLevelKey = "StartLevel";
constexpr const char* kFirstStartKey = "FirstStartVorlet";
constexpr const char* kDebuggerKey = "Vorlet_Debugger_Open";

constexpr float kFirstStartGrant = 20.0f;

}  // namespace

void LevelManager::Awake() {
    if (!ClaimSingleton(instance, *this)) return;
    // No level below 0 can be built: a stored negative number (an old debug step back from
    // level 0) plays level 0 instead.
    const int stored = store().GetInt(kLevelKey, startLevelID);
    levelID = std::clamp(stored, 0, kMaxLevelID);
    // A number past the last one (a damaged or hand-edited store) would overflow at the next win:
    // the last level number is played instead, and said once.
    thread_local bool warned = false;
    if (stored > kMaxLevelID && !warned) {
        warned = true;
        std::cerr << "chromalift: the stored level number " << stored << " is past the last, "
                  << kMaxLevelID << "; that level is played\n";
    }
}

void LevelManager::Start() {
    Store& store = this->store();
    if (store.GetInt(kFirstStartKey, 0) == 0) {
        if (CurrencyManager* currency = CurrencyManager::instance.Get()) {
            currency->Add(kFirstStartGrant);
        } else {
            std::cerr << "chromalift: no currency manager for the first-start grant\n";
        }
        store.SetInt(kFirstStartKey, 1);
    }
    if (!continuePossible || resumed) return;

    Analytics& analytics = this->analytics();
    const std::string n = std::to_string(levelID);
    // The last reported start; a new player has none, so the default differs from any level.
    const int lastReported = store.GetInt(kStartLevelKey, startLevelID - 1);
    if (lastReported != levelID) {
        analytics.GameStarted("LevelID_" + n);
        store.SetInt(kStartLevelKey, levelID);
        analytics.CustomEvent("LevelStart:Level_" + n);
    } else {
        analytics.CustomEvent("LevelRestart:Level_" + n);
    }
}

void LevelManager::IncreaseLevelID() {
    store().SetInt(kLevelKey, std::min(levelID + 1, kMaxLevelID));
}

void LevelManager::DecreaseLevelID() {
    store().SetInt(kLevelKey, std::max(levelID - 1, 0));
}

void LevelManager::Restart() {
    // Killed, not completed: no completion step of the old scene may run into the new one.
    tweens().KillAll();
    ForgetLevelInProgress(store());
    engine().LoadScene(0);
}

void LevelManager::ResetAndRestart(bool debug) {
    Store& store = this->store();
    store.DeleteAll();
    if (debug) store.SetInt(kDebuggerKey, 1);
    Restart();
}

}  // namespace cl
