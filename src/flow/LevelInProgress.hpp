// SPDX-License-Identifier: MIT
// LevelInProgress: whether a level in progress comes back after the game is killed or reloaded,
// and where it is kept. The board keeps the attempt's last settled position in the store
// (LevelResume); the next scene load plays on from it. A deliberate end of the attempt (a win, a
// loss, a restart, the next level) forgets it, so only a game that ended without a word (a phone
// killing the page, a reload) comes back.
#pragma once

namespace cl {

class Store;

// The one switch. Off by default, where a level starts afresh at every scene load; the browser
// build turns it on (a phone ends a page in the background at will). Read at each scene load.
void SetResumeLevels(bool on);
bool ResumeLevels();

// The store's key of the kept position (a text).
inline constexpr const char* kLevelInProgressKey = "LevelInProgress";

// The attempt ends on purpose: nothing comes back at the next load.
void ForgetLevelInProgress(Store& store);

}  // namespace cl
