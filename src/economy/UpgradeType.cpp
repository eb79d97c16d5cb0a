// SPDX-License-Identifier: MIT
#include "economy/UpgradeType.hpp"

namespace cl {

// Maps an upgrade type to its name, falling past the switch for other values: 7 gives "Upgrade7".
std::string UpgradeTypeName(UpgradeType type) {
    switch (type) {
        case UpgradeType::Count:
            return "Count";
        case UpgradeType::Attack:
            return "Attack";
    }
    return "Upgrade" + std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace cl
