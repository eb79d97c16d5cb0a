// SPDX-License-Identifier: MIT
// UpgradeType: the two upgrades that currency buys. The value names are part of the store keys
// ("Upgrade_Count", "Upgrade_Attack"), so they never change.
#pragma once

#include <cstdint>
#include <string>

namespace cl {

enum class UpgradeType : std::int32_t {
    Count = 0,   // extra moves for every level
    Attack = 1,  // smaller goal targets
};

// The value name: "Count" or "Attack". A value outside the enumeration (a bad cast) gives
// "Upgrade" followed by its number, so its store keys still differ from the real ones.
std::string UpgradeTypeName(UpgradeType type);

}  // namespace cl
