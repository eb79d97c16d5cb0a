// SPDX-License-Identifier: MIT
#include "app/GameLanguage.hpp"

#include "platform/Resources.hpp"
#include "platform/i18n/Language.hpp"

namespace cl {

std::string ChooseGameLanguage(const std::string& asked, const std::filesystem::path& executable,
                               std::ostream& warnings) {
    const std::filesystem::path localeDir = Resources::FindLocaleDir(executable);
    if (asked.empty()) return UseLanguage(PreferredLanguagesFromEnvironment(), localeDir, warnings);
    const std::vector<std::string> preferred = PreferredLanguagesFromTags({asked});
    const std::string chosen = UseLanguage(preferred, localeDir, warnings);
    // English also comes back when it was asked for, or when the tag gave no preference at all, so
    // both cases stay quiet here. The empty test has to stand before front(), which is undefined
    // on an empty vector.
    if (chosen == "en" && !preferred.empty() && preferred.front() != "en")
        warnings << "chromalift: no translation into '" << asked << "' in " << localeDir.string()
                 << "; the game plays in English\n";
    return chosen;
}

}  // namespace cl
