// SPDX-License-Identifier: MIT
#include "app/AnalyticsReport.hpp"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/SimulateCommand.hpp"
#include "app/SimulationTally.hpp"
#include "board/Levels.hpp"
#include "platform/Analytics.hpp"
#include "platform/Engine.hpp"
#include "platform/TextFile.hpp"

namespace cl {
namespace {

// Turns players' analytics logs into figures per catalogue entry and sets simulated figures beside
// them. ReadAnalyticsLog splits a log into lines and ReadLine adds what each one says to a shared
// AnalyticsSummary, so several logs add up to one set of totals. RunReportAnalytics reads the logs
// first, because without a result file the entries found in them decide which levels to simulate.
// It then prints a table or hands over to PrintJson, and both put players' and bots' figures
// through the same median helper.
constexpr std::size_t kMaxResultBytes = 256 * 1024 * 1024;
// A log line longer than this is no event of ours; it is counted as unreadable.
constexpr std::size_t kMaxLineBytes = 64 * 1024;

// The level number at the end of a level name ("LevelID_12" or "Level_12"), or none.
std::optional<int> LevelNumberAfter(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
    text.remove_prefix(prefix.size());
    int n = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The digits must fill the rest of the text: "LevelID_12" leaves "12" and gives 12, while
    // "LevelID_" and "LevelID_12b" give none. from_chars accepts a minus sign, so a negative
    // number parses and is turned away by the check on n.
    if (error != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
    return n;
}

// Grows the histogram just far enough: adding 5 to an empty one makes six slots, 0 to 5, and
// raises the last to 1. A negative value counts in slot 0.
void AddAt(std::vector<int>& histogram, int value) {
    if (value < 0) value = 0;
    if (histogram.size() <= static_cast<std::size_t>(value))
        histogram.resize(static_cast<std::size_t>(value) + 1, 0);
    ++histogram[static_cast<std::size_t>(value)];
}

// An empty line counts nowhere. A JSON object raises records first and then either adds to an
// entry or raises skipped, so skipped events are part of records while unreadable lines are not.
void ReadLine(const std::string& line, AnalyticsSummary& summary) {
    if (line.empty()) return;
    // The last argument turns exceptions off, so a line that is not JSON comes back as a discarded
    // value and is counted instead of ending the report.
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded() || !event.is_object()) {
        ++summary.unreadable;
        return;
    }
    ++summary.records;
    const std::string op = event.value("op", "");
    if (op == "game_finished") {
        const std::optional<int> level = LevelNumberAfter(event.value("level", ""), "LevelID_");
        const auto score = event.find("score");
        if (!level || score == event.end() || !score->is_number()) {
            ++summary.skipped;
            return;
        }
        // The entry is created on first sight. Different level numbers can lead to the same
        // catalogue entry, and their attempts then add up there.
        PlayedLevel& played = summary.entries[GetCatalogueIndex(*level)];
        const int moves = static_cast<int>(score->get<double>());
        // Each counted game raises one slot of movesHistogram and, when won, the same slot of
        // winMovesHistogram, so the slots add up to attempts and to wins.
        ++played.attempts;
        AddAt(played.movesHistogram, moves);
        if (event.value("complete", false)) {
            ++played.wins;
            AddAt(played.winMovesHistogram, moves);
        }
    } else if (op == "custom") {
        const std::optional<int> level =
            LevelNumberAfter(event.value("event", ""), "Use_Continue:Level_");
        // A continue can be the first thing logged for an entry, which leaves its attempts at 0;
        // the win rates further down guard their division for this.
        if (level)
            ++summary.entries[GetCatalogueIndex(*level)].continues;
        else
            ++summary.skipped;  // starts, restarts and the end-of-level details
    } else {
        ++summary.skipped;
    }
}

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", share * 100.0);
    return text;
}

std::string Median(const std::vector<int>& histogram) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", HistogramMedian(histogram));
    return text;
}

// Searches the whole list, so of two tallies for the same entry and bot the later one is returned;
// null when there is none.
const LevelTally* SimulatedFor(const SimulationTally& simulated, int entry,
                               const std::string& bot) {
    const LevelTally* found = nullptr;
    for (const LevelTally& candidate : simulated.levels)
        if (candidate.entry == entry && candidate.bot == bot) found = &candidate;
    return found;
}

// Rates and the median of the wins' moves under the names the --simulate --json result uses.
nlohmann::ordered_json RatesJson(int wins, int attempts, const std::vector<int>& winMoves) {
    const RateInterval ci = WilsonInterval(wins, attempts);
    // 6 wins in 10 attempts give a win_rate of 0.6, and no attempts give 0. Without wins there is
    // no median, so that field is null rather than a 0 that would read as a win in no moves.
    return {{"win_rate", attempts ? double(wins) / attempts : 0.0},
            {"win_rate_low", ci.low},
            {"win_rate_high", ci.high},
            {"win_moves_median", wins ? nlohmann::ordered_json(HistogramMedian(winMoves))
                                      : nlohmann::ordered_json(nullptr)}};
}

// simulated may be null as long as bots is empty, since the loop over bots dereferences it.
// RunReportAnalytics keeps to this by collecting bots from the tally itself.
void PrintJson(const AnalyticsSummary& summary, const SimulationTally* simulated,
               const std::vector<std::string>& bots, std::ostream& out) {
    using ordered = nlohmann::ordered_json;
    ordered levels = ordered::array();
    for (const auto& [entry, played] : summary.entries) {
        ordered level = {{"entry", entry}, {"attempts", played.attempts}, {"wins", played.wins}};
        // update merges the rate fields into the same object, and ordered_json keeps keys as they
        // were added, so the order of these statements is the order in the output.
        level.update(RatesJson(played.wins, played.attempts, played.winMovesHistogram));
        level["continues"] = played.continues;
        level["moves_histogram"] = played.movesHistogram;
        level["win_moves_histogram"] = played.winMovesHistogram;
        ordered beside = ordered::array();
        for (const std::string& bot : bots) {
            const LevelTally* t = SimulatedFor(*simulated, entry, bot);
            if (!t) continue;
            ordered row = {{"bot", bot}, {"plays", t->plays}, {"wins", t->wins}};
            row.update(RatesJson(t->wins, t->plays, t->winMovesHistogram));
            beside.push_back(std::move(row));
        }
        level["simulated"] = std::move(beside);
        levels.push_back(std::move(level));
    }
    ordered doc = {{"logs", summary.files},
                   {"events", summary.records},
                   {"unreadable_lines", summary.unreadable},
                   {"skipped_events", summary.skipped}};
    doc["simulated"] = simulated ? ordered{{"seed", simulated->seed},
                                           {"plays_per_level", simulated->playsPerLevel}}
                                 : ordered(nullptr);
    doc["levels"] = std::move(levels);
    out << doc.dump(1) << "\n";
}

}  // namespace

bool ReadAnalyticsLog(const std::filesystem::path& path, AnalyticsSummary& summary,
                      std::string* error) {
    std::error_code ec;
    // Given an error code, is_directory does not throw: a path that does not exist counts as no
    // directory, goes on unchanged and is reported by the read below.
    const std::filesystem::path file =
        std::filesystem::is_directory(path, ec) ? path / JsonLinesAnalytics::kFileName : path;
    std::string why;
    const std::optional<std::string> text = ReadTextFile(file, kMaxResultBytes, &why);
    if (!text) {
        if (error) *error = "cannot read " + file.string() + ": " + why;
        return false;
    }
    ++summary.files;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        // Checked before parsing, so an overlong line costs no JSON work and the lines after it
        // are still read.
        if (line.size() > kMaxLineBytes) {
            ++summary.unreadable;
            continue;
        }
        ReadLine(line, summary);
    }
    return true;
}

int RunReportAnalytics(const Options& options, const std::filesystem::path& executablePath,
                       std::vector<Engine::SceneBuilder> scenes, std::ostream& out,
                       std::ostream& err) {
    AnalyticsSummary summary;
    // Nothing goes to out until the logs are read and the simulated figures are there, so a
    // failure leaves no half-written report behind.
    for (const std::string& log : options.reportAnalytics) {
        std::string why;
        if (!ReadAnalyticsLog(log, summary, &why)) {
            err << "chromalift: " << why << "\n";
            return 1;
        }
    }
    if (summary.unreadable)
        err << "chromalift: " << summary.unreadable
            << " log line(s) are not events (a torn last line, say) and were skipped\n";

    // The simulated figures: from a result file, or played now for the entries the logs name.
    std::optional<SimulationTally> simulated;
    if (!options.simulated.empty()) {
        std::string why;
        const std::optional<std::string> text =
            ReadTextFile(options.simulated, kMaxResultBytes, &why);
        if (text) simulated = SimulationTally::FromJson(*text, &why);
        // One check covers both failures: a file that could not be read leaves simulated empty
        // just as a result that could not be understood does.
        if (!simulated) {
            err << "chromalift: " << options.simulated << ": " << why << "\n";
            return 1;
        }
    } else if (!summary.entries.empty()) {
        // The copy keeps the bots, plays and seed of the request, while its level list is replaced
        // by the entries seen, each once and in ascending order, as the map holds them.
        Options simulate = options;
        simulate.levelList.clear();
        simulate.allLevels = false;
        for (const auto& [entry, played] : summary.entries)
            simulate.levelList.push_back(entry);
        const std::optional<SimulationPlan> plan =
            PlanSimulation(simulate, executablePath, std::move(scenes), err);
        if (!plan) return 2;
        simulated = RunPlan(*plan, err);
        if (!simulated) return 1;
    }

    // Each bot once, in the order of first appearance, which fixes the column order. Without
    // simulated figures the list stays empty, and that keeps the loops below from dereferencing
    // simulated.
    std::vector<std::string> bots;
    if (simulated)
        for (const LevelTally& t : simulated->levels)
            if (std::find(bots.begin(), bots.end(), t.bot) == bots.end()) bots.push_back(t.bot);
    if (options.json) {
        PrintJson(summary, simulated ? &*simulated : nullptr, bots, out);
        return 0;
    }
    out << summary.files << " log(s), " << summary.records << " events";
    if (simulated)
        out << "; simulated: " << simulated->playsPerLevel << " plays per level from seed "
            << simulated->seed;
    out << "\n";
    char line[256];
    std::snprintf(line, sizeof line, "%-6s %8s %6s %8s %-13s %-11s %9s", "entry", "attempts",
                  "wins", "won", "95 % interval", "moves won", "continues");
    out << line;
    for (const std::string& bot : bots) {
        std::snprintf(line, sizeof line, " | %-20s", (bot + ": won, moves won").c_str());
        out << line;
    }
    out << "\n";
    for (const auto& [entry, played] : summary.entries) {
        const RateInterval ci = WilsonInterval(played.wins, played.attempts);
        // Percent ends in a space and a percent sign; dropping these two characters from the low
        // end lets both ends share one sign, so 0.412 and 0.587 become "41.2-58.7 %".
        const std::string interval =
            Percent(ci.low).substr(0, Percent(ci.low).size() - 2) + "-" + Percent(ci.high);
        std::snprintf(line, sizeof line, "%-6d %8d %6d %8s %-13s %-11s %9d", entry, played.attempts,
                      played.wins,
                      Percent(played.attempts ? double(played.wins) / played.attempts : 0).c_str(),
                      interval.c_str(),
                      played.wins ? Median(played.winMovesHistogram).c_str() : "-",
                      played.continues);
        out << line;
        for (const std::string& bot : bots) {
            const LevelTally* t = SimulatedFor(*simulated, entry, bot);
            // A dash stands for no tally or no plays, which also avoids a division by zero. With
            // plays but no wins the rate is shown and the median alone is a dash: "0.0 %, -".
            const std::string cell = !t || !t->plays
                                         ? std::string("-")
                                         : Percent(double(t->wins) / t->plays) + ", " +
                                               (t->wins ? Median(t->winMovesHistogram) : "-");
            std::snprintf(line, sizeof line, " | %-20s", cell.c_str());
            out << line;
        }
        out << "\n";
    }
    return 0;
}

}  // namespace cl
