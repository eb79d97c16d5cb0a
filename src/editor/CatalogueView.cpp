// SPDX-License-Identifier: MIT
#include "editor/CatalogueView.hpp"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "board/Levels.hpp"
#include "editor/Dropdown.hpp"
#include "editor/TileManager.hpp"

namespace cl {
namespace {

// Draws the catalogue window, one row per level with each bot's win rate against its band, and
// runs the rating of levels and the tuning of their move limits. StartRating and StartTune hand
// jobs to two separate background runs, and Poll, called at the top of Draw, collects what they
// deliver. Ratings go into rated_ as they come, each with the level as it was played, so a later
// edit can be noticed. A tune's limits gather in tuning_ and reach the levels only when the whole
// tune has ended; those levels are then rated again.
const ImVec4 kWarning{1.0f, 0.62f, 0.25f, 1.0f};
const ImU32 kBarBack = IM_COL32(40, 44, 52, 255);
const ImU32 kBandFill = IM_COL32(80, 170, 110, 110);
const ImU32 kInterval = IM_COL32(200, 200, 210, 200);
const ImU32 kInside = IM_COL32(140, 225, 140, 255);
const ImU32 kOutside = IM_COL32(255, 110, 100, 255);
const ImU32 kCycleMark = IM_COL32(40, 160, 160, 255);
constexpr float kBarWidth = 110.0f;

// The entries the game repeats from level 29 on: 14 to 28.
constexpr int kFirstRepeated = 14;

std::string Percent(double rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", 100.0 * rate);
    return text;
}

// A band whose ends are equal is a single target and prints as one number; 0.4 to 0.6 prints as
// "40-60 %".
std::string BandText(const WinBand& band) {
    if (band.low == band.high) return Percent(band.low);
    char text[24];
    std::snprintf(text, sizeof text, "%.0f-%.0f %%", 100.0 * band.low, 100.0 * band.high);
    return text;
}

// The pointer reaches into rated, so it holds only until Poll replaces that entry's rating; it is
// null when the bot has no run there.
const SimulatedLevel* OfBot(const CatalogueView::Rated& rated, const std::string& bot) {
    for (const SimulatedLevel& each : rated.byBot)
        if (each.bot == bot) return &each;
    return nullptr;
}

// A bar from 0 to 100 %: the band shaded, the rate's interval as a line, the rate as a tick in
// the colour that says whether it lies in the band.
void DrawRateBar(const SimulatedLevel* run, const std::optional<WinBand>& band) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float height = ImGui::GetTextLineHeight();
    // Clamped so that no rate lands outside the bar; with a width of 110, a rate of 0.25 lies 27.5
    // pixels from the left edge.
    const auto x = [&](double rate) {
        return at.x + kBarWidth * static_cast<float>(std::clamp(rate, 0.0, 1.0));
    };
    draw->AddRectFilled(at, ImVec2(at.x + kBarWidth, at.y + height), kBarBack, 2.0f);
    // A band of one value would be a rectangle of no width, so its left edge is moved 2 pixels out
    // to keep it visible.
    if (band)
        draw->AddRectFilled(ImVec2(x(band->low) - (band->low == band->high ? 2.0f : 0.0f), at.y),
                            ImVec2(x(band->high), at.y + height), kBandFill);
    if (run) {
        const float middle = at.y + height / 2.0f;
        draw->AddLine(ImVec2(x(run->winRateLow), middle), ImVec2(x(run->winRateHigh), middle),
                      kInterval, 1.5f);
        const bool inside = !band || band->Holds(run->winRate());
        draw->AddRectFilled(ImVec2(x(run->winRate()) - 1.5f, at.y),
                            ImVec2(x(run->winRate()) + 1.5f, at.y + height),
                            inside ? kInside : kOutside);
    }
    // Shapes on the draw list take no room in the layout; the dummy item reserves the bar's space
    // so that the percentage lands beside it.
    ImGui::Dummy(ImVec2(kBarWidth, height));
    ImGui::SameLine();
    if (run)
        ImGui::TextUnformatted(Percent(run->winRate()).c_str());
    else
        ImGui::TextDisabled("-");
}

}  // namespace

void CatalogueView::LoadBands(const std::filesystem::path& levelFile) {
    const std::filesystem::path file = LevelBands::FileBeside(levelFile);
    // Draw calls this each frame while the window is open, so the bands are read only when the
    // path changes; a failed read is remembered in the same way and not tried again each frame.
    if (file == bandsFile_) return;
    bandsFile_ = file;
    bands_ = LevelBands::Read(file, &bandsProblem_);
    if (bands_) bandsProblem_.clear();
}

// Rates the entries with every bot in kBots, each level at its own move limit. A tune under way is
// refused here; a rating under way, an empty list or an entry out of range is refused by
// run_.Start, whose reason goes into the notice. A successful start clears the notice, so a
// message meant to stay has to be set after the call.
bool CatalogueView::StartRating(const TileManager& editor, std::vector<int> entries,
                                const SimulatorSettings& settings) {
    if (tune_.running()) {
        notice_ = "Not rated: a tune is under way.";
        return false;
    }
    std::vector<CatalogueJob> jobs;
    for (const int entry : entries)
        jobs.push_back({entry, std::vector<std::string>(std::begin(kBots), std::end(kBots)), {}});
    std::string why;
    if (!run_.Start(editor.CatalogueWithTiles(), std::move(jobs), plays, settings, &why)) {
        notice_ = "Not rated: " + why + ".";
        return false;
    }
    notice_.clear();
    return true;
}

// Plays each chosen level at one raised move limit with one bot; Poll later reads the smallest
// fitting limit out of that single run. Nothing in the catalogue changes here.
bool CatalogueView::StartTune(const TileManager& editor, const std::string& bot,
                              const SimulatorSettings& settings) {
    if (busy()) {
        notice_ = "Not tuned: wait for the run under way, or cancel it.";
        return false;
    }
    const Levels::LevelList catalogue = editor.CatalogueWithTiles();
    Tuning tuning;
    tuning.bot = bot;
    std::vector<CatalogueJob> jobs;
    std::vector<int> bandless;
    for (const int entry : chosen_) {
        if (entry < 0 || entry >= static_cast<int>(catalogue.levels.size())) continue;
        if (!bands_ || !bands_->For(entry, bot)) {
            bandless.push_back(entry);
            continue;
        }
        const Levels::Level& level = catalogue.levels[static_cast<std::size_t>(entry)];
        // Generous enough that the curve passes the band's middle on all but hopeless levels.
        const int ceiling =
            std::clamp(std::max(2 * level.move, level.move + 10), 1, kMaxTunedMoves);
        // A limit of 8 is played at 18 and one of 20 at 40: below 10 moves the added 10 gives
        // more, above it the doubling does, up to kMaxTunedMoves.
        jobs.push_back({entry, {bot}, ceiling});
        // Kept as it is now, so that Poll can tell whether the level was edited during the tune.
        tuning.started[entry] = level;
    }
    if (jobs.empty()) {
        notice_ = chosen_.empty() ? "Not tuned: choose the levels to tune first (the boxes)."
                                  : "Not tuned: the chosen levels have no " + bot + " band.";
        return false;
    }
    std::string why;
    if (!tune_.Start(catalogue, std::move(jobs), plays, settings, &why)) {
        notice_ = "Not tuned: " + why + ".";
        return false;
    }
    // Set only once the run has started, since Poll takes a filled tuning_ as a tune whose end it
    // still has to handle.
    tuning_ = std::move(tuning);
    notice_ = bandless.empty() ? std::string()
                               : std::to_string(bandless.size()) +
                                     " chosen level(s) have no band for " + bot + " and stay.";
    return true;
}

// Ratings already delivered stay; for a tune, Poll sees the cancelled run end and drops the limits
// found so far.
void CatalogueView::Cancel() {
    run_.Cancel();
    tune_.Cancel();
}

void CatalogueView::Poll(TileManager& editor, const SimulatorSettings& settings) {
    for (CatalogueResult& result : run_.TakeResults())
        rated_[result.job.entry] = {std::move(result.level), std::move(result.byBot),
                                    std::move(result.failure)};
    if (!tuning_) return;
    // Read before the results: a run seen ended has handed in every result.
    const bool tuneEnded = !tune_.running();
    for (CatalogueResult& result : tune_.TakeResults()) {
        const int entry = result.job.entry;
        const std::optional<WinBand> band =
            bands_ ? bands_->For(entry, tuning_->bot) : std::optional<WinBand>();
        std::optional<int> limit;
        // A failed run has no byBot, and the bands may have been reloaded since the start; without
        // either the entry counts as unreached. front() is enough because a tune job asks for one
        // bot.
        if (!result.byBot.empty() && band)
            limit = SmallestLimitReaching(WinRateByLimit(result.byBot.front()), band->middle());
        if (limit)
            tuning_->found[entry] = *limit;
        else
            tuning_->unreached.push_back(entry);
    }
    if (!tuneEnded) return;

    Tuning tuning = std::move(*tuning_);
    // Emptied before the early return and the rating below, so that this tune's end is handled
    // once.
    tuning_.reset();
    if (tune_.cancelled()) {
        notice_ = "Tune cancelled: no limit changed.";
        return;
    }
    // Every limit set in this one frame: the editor takes them as one undo step.
    Levels* levels = Levels::instance.Get();
    const Levels::LevelList now = editor.CatalogueWithTiles();
    std::string told;
    std::vector<int> changed;
    for (const auto& [entry, limit] : tuning.found) {
        if (!levels || entry >= static_cast<int>(now.levels.size())) continue;
        Levels::Level before = tuning.started[entry];
        // The current move limit is put into the starting copy, so a changed limit alone does not
        // count as an edit: a change from 20 to 22 during the tune is overwritten, while any other
        // difference the comparison sees keeps the level as it is.
        before.move = now.levels[static_cast<std::size_t>(entry)].move;
        if (!(before == now.levels[static_cast<std::size_t>(entry)])) {
            told += " level " + std::to_string(entry) + " was edited meanwhile and stays;";
            continue;
        }
        Levels::Level& level = levels->levels.levels[static_cast<std::size_t>(entry)];
        if (level.move != limit)
            told += " level " + std::to_string(entry) + " " + std::to_string(level.move) + " -> " +
                    std::to_string(limit) + ";";
        level.move = limit;
        // Levels whose limit was right already are counted too, and are rated again with the rest.
        changed.push_back(entry);
    }
    for (const int entry : tuning.unreached)
        told += " no limit served level " + std::to_string(entry) + ";";
    if (!told.empty()) told.pop_back();
    const std::string summary = "Tuned " + std::to_string(changed.size()) + " level(s) for " +
                                tuning.bot + " to the middle of their bands:" +
                                (told.empty() ? std::string(" no limit changed") : told) + ".";
    if (!changed.empty()) StartRating(editor, changed, settings);
    notice_ = summary + (changed.empty() ? "" : " Rating them again.");
}

// True only for a rating of the level exactly as it stands now; an entry without a rating, or past
// the end of the catalogue, gives false.
bool CatalogueView::RatingCurrent(const TileManager& editor, int entry) const {
    const auto found = rated_.find(entry);
    if (found == rated_.end()) return false;
    const Levels::LevelList now = editor.CatalogueWithTiles();
    return entry < static_cast<int>(now.levels.size()) &&
           now.levels[static_cast<std::size_t>(entry)] == found->second.level;
}

// Lists an entry once, at its first bot whose rate misses its band. Levels not rated, failed
// ratings, which have no runs, and bots without a band add nothing.
std::vector<int> CatalogueView::OutsideTheirBands() const {
    std::vector<int> outside;
    for (const auto& [entry, rating] : rated_)
        for (const SimulatedLevel& run : rating.byBot) {
            const std::optional<WinBand> band =
                bands_ ? bands_->For(entry, run.bot) : std::optional<WinBand>();
            if (band && !band->Holds(run.winRate())) {
                outside.push_back(entry);
                break;
            }
        }
    return outside;
}

void CatalogueView::Draw(TileManager& editor, const SimulatorSettings& settings,
                         const std::string& bot) {
    // Polled even while the window is closed, so that a run started earlier still delivers and a
    // tune still sets its limits.
    Poll(editor, settings);
    if (!open) return;
    LoadBands(editor.levelFile());
    const ImGuiViewport* screen = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(screen->WorkPos.x + screen->WorkSize.x / 2.0f,
                                   screen->WorkPos.y + screen->WorkSize.y / 2.0f),
                            ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(740.0f, std::min(screen->WorkSize.y - 40.0f, 720.0f)),
                             ImGuiCond_Appearing);
    ImGui::SetNextWindowBgAlpha(1.0f);  // over the tiles, the rows must stay readable
    if (!ImGui::Begin("Catalogue", &open,
                      ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
        // Dear ImGui wants End after every Begin, also when Begin returns false for a collapsed or
        // hidden window.
        ImGui::End();
        return;
    }
    if (bands_)
        ImGui::TextDisabled("Bands: %s", bandsFile_.filename().string().c_str());
    else
        ImGui::TextColored(kWarning, "No bands: %s", bandsProblem_.c_str());
    ImGui::TextWrapped(
        "Levels 0 to 28 play entries 0 to 28; from level 29 on entries 14 to 28 repeat (the "
        "teal mark). The shaded part of each bar is the band, the tick the win rate, the line "
        "its 95 %% interval.");

    // Taken once for the frame: a button below can start a run, and BeginDisabled and EndDisabled
    // must still pair up.
    const bool working = busy();
    if (working) ImGui::BeginDisabled();
    ImGui::SetNextItemWidth(110.0f);
    if (ImGui::InputInt("plays per bot", &plays, 100, 1000)) plays = std::clamp(plays, 10, 100000);
    const Levels* levels = Levels::instance.Get();
    const int count = levels ? static_cast<int>(levels->levels.levels.size()) : 0;
    if (ImGui::Button("Rate all")) {
        std::vector<int> all;
        for (int k = 0; k < count; ++k)
            all.push_back(k);
        StartRating(editor, all, settings);
    }
    ImGui::SameLine();
    if (ImGui::Button("Rate chosen"))
        StartRating(editor, std::vector<int>(chosen_.begin(), chosen_.end()), settings);
    ImGui::SameLine();
    const std::string tuneLabel = "Tune chosen to their " + bot + " bands";
    if (ImGui::Button(tuneLabel.c_str())) StartTune(editor, bot, settings);
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip(
            "Sets each chosen level's move limit to the smallest at which %s wins the middle of "
            "its band (the bot chosen under How it plays). One undo step.",
            bot.c_str());
    if (ImGui::Button("Choose those outside a band")) {
        const std::vector<int> outside = OutsideTheirBands();
        chosen_ = std::set<int>(outside.begin(), outside.end());
    }
    ImGui::SameLine();
    if (ImGui::Button("Choose none")) chosen_.clear();
    if (working) ImGui::EndDisabled();
    if (working) {
        char overlay[48];
        std::snprintf(overlay, sizeof overlay, "%s: %d of %d levels",
                      tune_.running() ? "tuning" : "rating", done(), total());
        // The check avoids dividing by a total of 0; the negative width leaves 90 pixels at the
        // right for the Cancel button.
        ImGui::ProgressBar(total() > 0 ? static_cast<float>(done()) / total() : 0.0f,
                           ImVec2(-90.0f, 0.0f), overlay);
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) Cancel();
    }
    if (!notice_.empty()) ImGui::TextWrapped("%s", notice_.c_str());

    // One copy serves every row of the frame; DrawRow compares ratings with it, where
    // RatingCurrent would fetch the catalogue again for each row.
    const Levels::LevelList now = editor.CatalogueWithTiles();
    // The 5 columns are the box, the level and one per bot in kBots, so a change in the number of
    // bots has to change this one. EndTable belongs inside the if: it is called only when
    // BeginTable returned true.
    if (ImGui::BeginTable("entries", 5,
                          ImGuiTableFlags_ScrollY | ImGuiTableFlags_RowBg |
                              ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_SizingFixedFit)) {
        ImGui::TableSetupScrollFreeze(0, 1);
        ImGui::TableSetupColumn("");
        ImGui::TableSetupColumn("Level", ImGuiTableColumnFlags_WidthFixed, 170.0f);
        for (const char* each : kBots)
            ImGui::TableSetupColumn(each, ImGuiTableColumnFlags_WidthFixed, kBarWidth + 52.0f);
        ImGui::TableHeadersRow();
        for (int k = 0; k < static_cast<int>(now.levels.size()); ++k)
            DrawRow(editor, k, now.levels[static_cast<std::size_t>(k)]);
        ImGui::EndTable();
    }
    ImGui::End();
}

void CatalogueView::DrawRow(TileManager& editor, int entry, const Levels::Level& level) {
    // Every row's box has the same label, so the entry number is what keeps the widgets of
    // different rows apart.
    ImGui::PushID(entry);
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    bool chosen = chosen_.count(entry) > 0;
    if (ImGui::Checkbox("##chosen", &chosen)) {
        if (chosen)
            chosen_.insert(entry);
        else
            chosen_.erase(entry);
    }
    ImGui::TableNextColumn();
    if (entry >= kFirstRepeated && entry < kPlayedLevelCount) {
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ImGui::GetWindowDrawList()->AddRectFilled(
            ImVec2(at.x - 4.0f, at.y), ImVec2(at.x - 1.0f, at.y + ImGui::GetTextLineHeight()),
            kCycleMark);
    }
    const std::string label = std::to_string(entry) + ", " + std::to_string(level.move) + " moves" +
                              (entry == editor.activeLevelID ? " (open)" : "");
    if (ImGui::Selectable(label.c_str(), entry == editor.activeLevelID,
                          ImGuiSelectableFlags_AllowItemOverlap))
        if (Dropdown* list = editor.levelDropDown.Get()) list->Choose(entry);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Open level %d in the editor", entry);
    const auto found = rated_.find(entry);
    const Rated* rating = found != rated_.end() ? &found->second : nullptr;
    // An entry beyond the played levels shows only this warning, even when its rating is out of
    // date too.
    if (entry >= kPlayedLevelCount) {
        ImGui::SameLine();
        ImGui::TextColored(kWarning, "never played");
    } else if (rating && !(rating->level == level)) {
        ImGui::SameLine();
        ImGui::TextColored(kWarning, "edited since");
    }
    if (rating && !rating->failure.empty() && ImGui::IsItemHovered())
        ImGui::SetTooltip("Not rated: %s", rating->failure.c_str());
    for (const char* bot : kBots) {
        ImGui::TableNextColumn();
        const SimulatedLevel* run = rating ? OfBot(*rating, bot) : nullptr;
        const std::optional<WinBand> band =
            bands_ ? bands_->For(entry, bot) : std::optional<WinBand>();
        // The group makes the bar and its percentage one item, so the hover test below covers
        // both.
        ImGui::BeginGroup();
        DrawRateBar(run, band);
        ImGui::EndGroup();
        if (ImGui::IsItemHovered()) {
            std::string tip = std::string(bot) + " on level " + std::to_string(entry) + ": ";
            if (run) {
                char line[160];
                std::snprintf(line, sizeof line, "%.1f %% (%.1f-%.1f %%) of %d plays at %d moves",
                              100.0 * run->winRate(), 100.0 * run->winRateLow,
                              100.0 * run->winRateHigh, run->plays, run->moveLimit);
                tip += line;
            } else {
                tip += "not rated";
            }
            // Adds the band and, for a rate outside it, the side: 0.35 against a band of 0.4 to
            // 0.6 gives "; band 40-60 %: below it".
            tip += band ? "; band " + BandText(*band) +
                              (run && !band->Holds(run->winRate())
                                   ? (run->winRate() < band->low ? ": below it" : ": above it")
                                   : "")
                        : "; no band";
            ImGui::SetTooltip("%s", tip.c_str());
        }
    }
    ImGui::PopID();
}

}  // namespace cl
