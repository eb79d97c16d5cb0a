// SPDX-License-Identifier: MIT
// GameLanguage: picks the language of the game's texts at start-up, from --language or else the
// environment, and loads its catalogue from the locale folder the executable finds.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace cl {

// Returns the language in use ("en" when English). A language asked for by name that has no
// catalogue is said on warnings; one that the environment prefers is passed over quietly, as
// gettext does.
std::string ChooseGameLanguage(const std::string& asked, const std::filesystem::path& executable,
                               std::ostream& warnings);

}  // namespace cl
