// SPDX-License-Identifier: MIT
#include "editor/LevelBands.hpp"

#include <nlohmann/json.hpp>

#include "platform/TextFile.hpp"

namespace cl {
namespace {

// Entries 0 to 3 get a built-in band from For when the bands file does not list them.
constexpr int kTutorialEntries = 4;
// A bands file is a few kilobytes; this is far beyond any.
constexpr std::size_t kMaxBandsBytes = 1 << 20;
// Low end of the built-in band for bots other than greedy, which must win every play.
constexpr double kTutorialLowest = 0.98;

}  // namespace

std::filesystem::path LevelBands::FileBeside(const std::filesystem::path& levelFile) {
    return levelFile.parent_path() / "level-bands.json";
}

// Sets *why only on failure, with the file's path in front of the reason; why may be null.
std::optional<LevelBands> LevelBands::Read(const std::filesystem::path& file, std::string* why) {
    std::string error;
    const std::optional<std::string> text = ReadTextFile(file, kMaxBandsBytes, &error);
    if (!text) {
        if (why) *why = file.string() + " cannot be read (" + error + ")";
        return std::nullopt;
    }
    std::string problem;
    std::optional<LevelBands> bands = Parse(*text, &problem);
    if (!bands && why) *why = file.string() + ": " + problem;
    return bands;
}

std::optional<LevelBands> LevelBands::Parse(std::string_view text, std::string* why) {
    // Every failed check returns through here, so one bad band rejects the whole text and the
    // bands gathered so far are dropped.
    const auto fail = [&](std::string reason) -> std::optional<LevelBands> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the check
    // below turns into a reason.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("bands") ||
        !doc["bands"].is_array())
        return fail("not a bands file: it should hold {\"bands\": [...]}");
    LevelBands bands;
    for (const nlohmann::json& each : doc["bands"]) {
        if (!each.is_object() || !each.contains("entry") || !each["entry"].is_number_integer())
            return fail("a band without its entry number");
        const int entry = each["entry"].get<int>();
        if (entry < 0) return fail("entry " + std::to_string(entry) + " is not a catalogue entry");
        if (bands.bands_.count(entry))
            return fail("entry " + std::to_string(entry) + " is listed twice");
        // This adds the entry even when no bot follows: {"entry": 2} alone leaves an empty map,
        // and For then gives entry 2 no band instead of the tutorial one.
        auto& byBot = bands.bands_[entry];
        // Any key besides "entry" is taken as a bot's name, so a misspelt bot is stored without
        // complaint and simply never matches.
        for (const auto& [key, value] : each.items()) {
            if (key == "entry") continue;
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
                !value[1].is_number())
                return fail("entry " + std::to_string(entry) + ", " + key +
                            ": a band is two win rates, [low, high]");
            const WinBand band{value[0].get<double>(), value[1].get<double>()};
            // Equal ends pass, so [1, 1] demands a win in every play, while [0.7, 0.5] is refused.
            if (band.low < 0.0 || band.high > 1.0 || band.low > band.high)
                return fail("entry " + std::to_string(entry) + ", " + key +
                            ": a band runs from 0 to 1, its low end first");
            byBot[key] = band;
        }
    }
    return bands;
}

std::optional<WinBand> LevelBands::For(int entry, std::string_view bot) const {
    if (const auto found = bands_.find(entry); found != bands_.end()) {
        if (const auto band = found->second.find(bot); band != found->second.end())
            return band->second;
        // A listed entry speaks only for the bots it names; the tutorial defaults do not fill its
        // gaps.
        return std::nullopt;
    }
    // The tutorials teach: nearly everybody must get through them.
    if (entry >= 0 && entry < kTutorialEntries)
        return bot == "greedy" ? WinBand{1.0, 1.0} : WinBand{kTutorialLowest, 1.0};
    return std::nullopt;
}

}  // namespace cl
