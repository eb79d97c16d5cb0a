// SPDX-License-Identifier: MIT
// LevelResume: keeps the level in progress and brings it back, while LevelInProgress's switch is
// on. Each settled board of an attempt with a move made and a move left is kept in the store as a
// rules::SavedPosition. At the next scene load a kept position of the level being played, and of
// its record as the catalogue has it now, is laid on the board built for it, with the moves, the
// goals, the game's random stream and the attempt's clock, continue and starting balance as they
// were: play goes on with no start screen and no second level start. A kept position that does
// not fit is dropped, saying why on stderr, and the level starts afresh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "board/rules/SavedPosition.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class LevelResume : public Component {
  public:
    static inline thread_local Ref<LevelResume> instance;

    // Keeps the position at once, clock included, when it can be kept (the page is being hidden
    // or left and may not run again).
    void KeepNow();
    // This load plays on from a kept position.
    bool resuming() const { return resuming_; }

  protected:
    // After LevelManager's: reads and checks the kept position, and tells LevelManager not to
    // report a start.
    void Awake() override;
    // After the board's start-up: lays the position on it.
    void Start() override;
    // Keeps each new settled position; forgets it once the level has ended.
    void Update() override;

  private:
    void Drop(const std::string& why);
    // False while the board is not at rest yet (nothing kept; try again).
    bool Keep(bool evenIfUnchanged);
    void LayOnBoard(const rules::SavedPosition& position);

    std::optional<rules::SavedPosition> pending_;  // read in Awake, laid in Start
    std::optional<std::pair<std::uint32_t, std::uint64_t>> streamToRestore_;  // seed, draws
    bool resuming_ = false;
    std::string kept_;  // what was kept last, without its clock
    // What a move or a continue changes: when it does, the position is kept at the next rest.
    struct Watched {
        int moveCount = 0;
        int moveLimit = 0;
        bool continued = false;
        bool operator==(const Watched&) const = default;
    };
    Watched watched_;
    bool keepPending_ = false;
};

}  // namespace cl
