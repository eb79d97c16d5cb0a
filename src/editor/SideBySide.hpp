// SPDX-License-Identifier: MIT
// SideBySide: the edited level against another (the same entry as last saved, or another entry
// as it is now), each played by the same bot on the same seeds in its own simulator run, and the
// difference of their win rates with its 95 % interval.
#pragma once

#include <cstdint>
#include <string>

#include "board/Levels.hpp"
#include "editor/SimulatorRun.hpp"

namespace cl {

// A difference of two win rates, a - b, with its 95 % interval: Newcombe's hybrid score
// interval, built from the two rates' Wilson intervals (sound for rates near 0 or 1, where the
// plain normal one is not).
struct RateDifference {
    double difference = 0.0;
    double low = 0.0;
    double high = 0.0;
};
RateDifference DifferenceOfRates(int winsA, int playsA, int winsB, int playsB);

class SideBySide {
  public:
    // What a side is: a copy of a catalogue and the entry of it to play, with a name to show.
    struct Side {
        Levels::LevelList catalogue;
        int index = 0;
        std::string name;  // "level 12 as edited", "level 12 as saved", "level 7"
    };

    // Plays both sides `plays` times with bot, on settings' seeds. False with *reason when either
    // cannot start (neither runs then).
    bool Start(Side edited, Side other, const std::string& bot, int plays,
               const SimulatorSettings& settings, std::string* reason);
    void Cancel();
    bool running() const { return edited_.running() || other_.running(); }
    bool started() const { return started_; }
    const SimulatorRun& edited() const { return edited_; }
    const SimulatorRun& other() const { return other_; }
    const std::string& editedName() const { return editedName_; }
    const std::string& otherName() const { return otherName_; }
    const std::string& bot() const { return bot_; }
    std::uint32_t seed() const { return seed_; }  // of play 0 on both sides

  private:
    SimulatorRun edited_;
    SimulatorRun other_;
    std::string editedName_;
    std::string otherName_;
    std::string bot_;
    std::uint32_t seed_ = 0;
    bool started_ = false;
};

}  // namespace cl
