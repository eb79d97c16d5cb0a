// SPDX-License-Identifier: MIT
// Language: the language the player reads, chosen once at start-up, and the calls that translate
// the texts the player sees. English is the source: Tr("TRY AGAIN") gives the English text until
// a catalogue is in use. Only what is shown goes through these calls; the store, the analytics,
// the level file, the editor and the command line keep English (or no words at all).
//
// The catalogue in use is process-wide and read-only while engines run: set it before the first
// scene is built (headless simulator threads read it at the same time).
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n/Catalogue.hpp"

namespace cl {

// The game's gettext domain: po/<language>.po becomes
// <locale>/<language>/LC_MESSAGES/chromalift.mo.
inline constexpr const char* kTextDomain = "chromalift";

// The languages a player prefers, best first, from the environment as gettext reads it:
// LANGUAGE (a colon-separated list) unless the locale is C or POSIX, then LC_ALL, LC_MESSAGES,
// LANG. "pt_BR.UTF-8@euro" gives "pt_BR" then "pt". Empty: English.
std::vector<std::string> PreferredLanguages(const char* language, const char* lcAll,
                                            const char* lcMessages, const char* lang);
std::vector<std::string> PreferredLanguagesFromEnvironment();
// The same from a browser's language tags (navigator.languages, "pt-BR", "de").
std::vector<std::string> PreferredLanguagesFromTags(const std::vector<std::string>& tags);

// Uses the first preferred language that has a catalogue under localeDir (or English when one
// is "en" first, or none has). Returns the language chosen ("en" for English); a catalogue that
// is there but does not read is passed over with a warning.
std::string UseLanguage(const std::vector<std::string>& preferred,
                        const std::filesystem::path& localeDir, std::ostream& warnings);
// Makes catalogue the one in use (an empty one: English), named language.
void UseCatalogue(Catalogue catalogue, std::string language);
// The language in use, "en" for English.
const std::string& CurrentLanguage();

// Marks an English text for the catalogue where it is defined, away from where it is shown
// (which calls Tr on it); changes nothing.
constexpr const char* TrMark(const char* text) {
    return text;
}

// The shown form of an English text. The result is valid until the language changes.
std::string_view TrView(std::string_view text);
std::string Tr(std::string_view text);
// The shown form of a text with a count: the English singular and plural (gettext's ngettext),
// formatted with n as its first argument and then the others (FormatText).
std::string TrN(std::string_view singular, std::string_view plural, std::int64_t n,
                std::vector<std::string> others = {});

// printf's %s and %d (and %1$s, %2$d: the argument by position, so a translation may reorder
// them) with each replaced by the argument's text; %% is a percent sign. An unknown or missing
// argument is left as written, so a damaged translation shows its mistake instead of crashing.
std::string FormatText(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace cl
