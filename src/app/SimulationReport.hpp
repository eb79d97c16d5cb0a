// SPDX-License-Identifier: MIT
// SimulationReport: the level simulator's result as a table for people: per level and persona
// the win rate with its 95 % Wilson interval, the moves the wins used (median and spread), how
// often each goal was met and the share of losses that one more move would have won.
#pragma once

#include <ostream>

#include "app/SimulationTally.hpp"

namespace cl {

void WriteSimulationReport(const SimulationTally& tally, std::ostream& out);

}  // namespace cl
