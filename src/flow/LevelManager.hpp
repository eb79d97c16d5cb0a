// SPDX-License-Identifier: MIT
// LevelManager: the player's level number: read from the store at each scene load, stored when a
// level is won or the debug menu moves it, and the reload that starts the next attempt. It also
// grants the first-start currency and reports level starts.
//
// Two numbers are called levelID in this game: this one, the player's level number (0, 1, 2 ...,
// with no end, stored as "Level_ID"), and GridManager::levelID, the catalogue entry that number
// plays (GetCatalogueIndex: the same up to 28, then entries repeat). The rules that change with
// the player's level (the tutorials of levels 0 to 3, bombs from level 3, the leaderboard on a
// win from level 3) read this one, through LevelManager::instance; the board's records read the
// other.
#pragma once

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class LevelManager : public Component {
  public:
    static inline thread_local Ref<LevelManager> instance;

    // The highest level number a player can hold (--level takes as many); a stored number past it
    // plays this one.
    static constexpr int kMaxLevelID = 1000000;
    // The player's level number for this scene load, from 0: read from "Level_ID" in Awake and
    // not changed until the next load (a win stores the next number; the reload reads it).
    int levelID = 0;
    bool continuePossible = true;  // false: no level-start events are sent
    int startLevelID = 0;          // the level number of a player with none stored
    // Set before Start when this load plays on a level in progress (LevelInProgress): the attempt
    // was reported when it began, so no level-start event is sent again.
    bool resumed = false;

    int GetLevelID() const { return levelID; }
    // Stores levelID + 1; levelID itself changes at the next scene load.
    void IncreaseLevelID();
    // Stores levelID - 1, never below 0.
    void DecreaseLevelID();
    // Kills every tween without completing it and loads scene 0: a fresh attempt (a level in
    // progress is forgotten).
    void Restart();
    // Deletes every stored entry (keeping the debug menu open when debug), then Restart.
    void ResetAndRestart(bool debug);

  protected:
    void Awake() override;  // singleton rule, then reads "Level_ID"
    void Start() override;  // first-start grant and the level-start events
};

}  // namespace cl
