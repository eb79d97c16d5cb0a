// SPDX-License-Identifier: MIT
#include "platform/i18n/Language.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace cl {
namespace {

// Works out which languages the player wants, installs the first one with a readable catalogue,
// and translates and formats text through it. Locale variables and browser tags are both reduced
// to the same kind of list, which UseLanguage walks in search of a .mo file. UseCatalogue stores
// the result in the single InUse object behind Current; TrView, Tr and TrN read it there without a
// lock, so it must be set before other threads translate. Until then lookups give the English
// source.
struct InUse {
    Catalogue catalogue;
    std::string language = "en";
};

InUse& Current() {
    static InUse inUse;
    return inUse;
}

// "pt_BR.UTF-8@euro" → "pt_BR"; "C", "POSIX" and "" → "".
std::string LanguageOfLocale(std::string_view locale) {
    const std::size_t cut = locale.find_first_of(".@");
    std::string language(locale.substr(0, cut));
    if (language == "C" || language == "POSIX") return "";
    return language;
}

// Skips names already listed, so the earliest position wins: pt_BR followed by pt_PT gives pt_BR,
// pt, pt_PT.
void AddWithFallback(std::vector<std::string>& out, const std::string& language) {
    if (language.empty()) return;
    auto add = [&](const std::string& name) {
        for (const std::string& have : out)
            if (have == name) return;
        out.push_back(name);
    };
    add(language);
    const std::size_t underscore = language.find('_');
    if (underscore != std::string::npos) add(language.substr(0, underscore));
}

bool Empty(const char* value) {
    return !value || !*value;
}

}  // namespace

std::vector<std::string> PreferredLanguages(const char* language, const char* lcAll,
                                            const char* lcMessages, const char* lang) {
    // The first variable that is set and not empty decides alone: a C in lcAll hides a de_DE in
    // lang.
    const char* locale = !Empty(lcAll) ? lcAll : !Empty(lcMessages) ? lcMessages : lang;
    const std::string fromLocale = Empty(locale) ? "" : LanguageOfLocale(locale);
    std::vector<std::string> out;
    // As gettext does, LANGUAGE counts only when a locale other than C is set.
    if (!fromLocale.empty() && !Empty(language)) {
        std::string_view list(language);
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            // An empty item, as in "de::fr", becomes an empty name, which AddWithFallback ignores.
            AddWithFallback(out, LanguageOfLocale(list.substr(0, colon)));
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    // The locale's own language comes last: "de:fr" with pt_BR.UTF-8 gives de, fr, pt_BR, pt.
    AddWithFallback(out, fromLocale);
    return out;
}

std::vector<std::string> PreferredLanguagesFromEnvironment() {
    return PreferredLanguages(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                              std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::vector<std::string> PreferredLanguagesFromTags(const std::vector<std::string>& tags) {
    std::vector<std::string> out;
    for (std::string tag : tags) {
        // "pt-BR" → "pt_BR"; a script or variant subtag after the region is dropped, and so is
        // a locale's encoding ("pt_BR.UTF-8").
        tag = tag.substr(0, tag.find_first_of(".@"));
        std::replace(tag.begin(), tag.end(), '_', '-');
        std::string language;
        std::size_t part = 0;
        std::size_t from = 0;
        // Looks at two parts at most, the language in lower case and then a two-letter region in
        // upper case: "PT-br" becomes pt_BR, and "de-DE-1996" stops at de_DE.
        while (from <= tag.size() && part < 2) {
            const std::size_t dash = tag.find('-', from);
            std::string piece = tag.substr(from, dash == std::string::npos ? dash : dash - from);
            if (part == 0) {
                for (char& c : piece)
                    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                language = piece;
            } else if (piece.size() == 2) {
                for (char& c : piece)
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                language += "_" + piece;
            }
            ++part;
            if (dash == std::string::npos) break;
            from = dash + 1;
        }
        AddWithFallback(out, language);
    }
    return out;
}

std::string UseLanguage(const std::vector<std::string>& preferred,
                        const std::filesystem::path& localeDir, std::ostream& warnings) {
    for (const std::string& language : preferred) {
        // English needs no catalogue, so it ends the search: with de, en, fr, the last is not
        // tried.
        if (language == "en" || language.rfind("en_", 0) == 0) break;
        const std::filesystem::path mo =
            localeDir / language / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
        // With an error code, a path that cannot be examined counts as not there instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(mo, ec)) continue;
        std::string error;
        std::optional<Catalogue> catalogue = Catalogue::Load(mo, &error);
        if (!catalogue) {
            warnings << "chromalift: cannot read the translations " << mo.string() << ": " << error
                     << "; trying the next language\n";
            continue;
        }
        UseCatalogue(std::move(*catalogue), language);
        return language;
    }
    // Installed explicitly, so that a catalogue from an earlier call does not stay in use.
    UseCatalogue(Catalogue(), "en");
    return "en";
}

void UseCatalogue(Catalogue catalogue, std::string language) {
    Current().catalogue = std::move(catalogue);
    Current().language = std::move(language);
}

const std::string& CurrentLanguage() {
    return Current().language;
}

// Without a translation the result is a view of text itself, so text must outlive it; Tr copies
// and has no such tie.
std::string_view TrView(std::string_view text) {
    return Current().catalogue.Text(text);
}

std::string Tr(std::string_view text) {
    return std::string(TrView(text));
}

// Negating the smallest int64 would overflow, so the count adds 1 before negating and gives it
// back afterwards: -3 goes through 2 to 3. The text still shows n with its sign.
std::string TrN(std::string_view singular, std::string_view plural, std::int64_t n,
                std::vector<std::string> others) {
    // A negative count takes the form of its size.
    const std::uint64_t count =
        n < 0 ? static_cast<std::uint64_t>(-(n + 1)) + 1 : static_cast<std::uint64_t>(n);
    others.insert(others.begin(), std::to_string(n));
    return FormatText(Current().catalogue.Plural(singular, plural, count), others);
}

std::string FormatText(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %N$s or %N$d: a position from 1.
        std::size_t j = i + 1;
        std::size_t position = 0;
        // Stopping once position reaches 100 keeps a long run of digits from overflowing it.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && position < 100)
            position = position * 10 + static_cast<std::size_t>(format[j++] - '0');
        std::size_t index = next;
        if (position > 0 && j < format.size() && format[j] == '$') {
            index = position - 1;
            ++j;
        } else {
            // Not a position after all: go back to just after the %, so that "%5d" counts as
            // unknown and stays as written.
            j = i + 1;
        }
        if (j < format.size() && (format[j] == 's' || format[j] == 'd') &&
            index < arguments.size()) {
            out += arguments[index];
            // A position equal to the next plain argument uses it up: "%1$s %s" takes arguments 1
            // and 2, while "%2$s %s" takes 2 and then 1.
            if (index == next) ++next;
            i = j;
            continue;
        }
        out += format[i];
    }
    return out;
}

}  // namespace cl
