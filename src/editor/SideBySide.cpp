// SPDX-License-Identifier: MIT
#include "editor/SideBySide.hpp"

#include <cmath>
#include <utility>

#include "editor/Charts.hpp"

namespace cl {

// Compares two levels by running one simulator for each and by putting an interval around the
// difference of two win rates. Start gives both runs the same bot, plays and settings, so that the
// level is what differs between them.
RateDifference DifferenceOfRates(int winsA, int playsA, int winsB, int playsB) {
    const double a = playsA > 0 ? static_cast<double>(winsA) / playsA : 0.0;
    const double b = playsB > 0 ? static_cast<double>(winsB) / playsB : 0.0;
    const RateInterval ia = WilsonInterval(winsA, playsA);
    const RateInterval ib = WilsonInterval(winsB, playsB);
    const double d = a - b;
    // Each bound joins the arms that pull the difference that way. For a = 0.6 in 0.5 to 0.7 and b
    // = 0.4 in 0.3 to 0.5, it is 0.2 give or take 0.141.
    return {d, d - std::sqrt((a - ia.low) * (a - ia.low) + (ib.high - b) * (ib.high - b)),
            d + std::sqrt((ia.high - a) * (ia.high - a) + (b - ib.low) * (b - ib.low))};
}

bool SideBySide::Start(Side edited, Side other, const std::string& bot, int plays,
                       const SimulatorSettings& settings, std::string* reason) {
    if (running()) {
        if (reason) *reason = "a comparison is still running";
        return false;
    }
    if (!edited_.Start(edited.catalogue, edited.index, bot, plays, std::nullopt, settings, reason))
        return false;
    if (!other_.Start(other.catalogue, other.index, bot, plays, std::nullopt, settings, reason)) {
        // Cancel only raises a flag, so running() can stay true until the first side's worker has
        // ended.
        edited_.Cancel();
        return false;
    }
    editedName_ = std::move(edited.name);
    otherName_ = std::move(other.name);
    bot_ = bot;
    seed_ = settings.seed;
    started_ = true;
    return true;
}

void SideBySide::Cancel() {
    edited_.Cancel();
    other_.Cancel();
}

}  // namespace cl
