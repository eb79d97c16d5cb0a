#include "editor/EditorPanel.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "board/BlockType.hpp"
#include "board/DesignText.hpp"
#include "board/LevelCheck.hpp"
#include "board/Levels.hpp"
#include "editor/Charts.hpp"
#include "editor/Dropdown.hpp"
#include "editor/InputField.hpp"
#include "editor/Tile.hpp"
#include "editor/TileManager.hpp"

namespace cl {
namespace {

constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                         ImGuiWindowFlags_NoCollapse |
                                         ImGuiWindowFlags_NoSavedSettings;
const ImVec4 kWarning{1.0f, 0.62f, 0.25f, 1.0f};
const ImVec4 kError{1.0f, 0.42f, 0.42f, 1.0f};
const ImVec4 kGood{0.55f, 0.86f, 0.55f, 1.0f};

// The tiles' colours, for the swatches beside the kinds.
const ImVec4 kKindSwatches[TileManager::kTileTypeCount] = {{0.15f, 0.16f, 0.20f, 1.0f},
                                                           {0.93f, 0.90f, 0.85f, 1.0f},
                                                           {0.09f, 0.54f, 0.53f, 1.0f},
                                                           {0.55f, 0.34f, 0.19f, 1.0f},
                                                           {0.05f, 0.06f, 0.08f, 1.0f}};

bool Begin(const char* title, EditorPanel::Area area) {
    ImGui::SetNextWindowPos(ImVec2(area.min.x, area.min.y));
    ImGui::SetNextWindowSize(ImVec2(area.size.x, area.size.y));
    return ImGui::Begin(title, nullptr, kPanelFlags);
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The goal codes a designer picks from, in the order the list shows them.
constexpr int kGoalCodes[] = {11, 12, 13, 14, 15, 16, 17, 18, 20, 10};

// The board's colours, for the swatches of the colours in play.
const ImVec4 kColourSwatches[kColourCount] = {
    {0.91f, 0.22f, 0.24f, 1.0f}, {0.99f, 0.83f, 0.16f, 1.0f}, {0.31f, 0.78f, 0.32f, 1.0f},
    {0.22f, 0.47f, 0.93f, 1.0f}, {0.62f, 0.33f, 0.85f, 1.0f}, {0.18f, 0.80f, 0.80f, 1.0f},
    {0.96f, 0.45f, 0.72f, 1.0f}, {0.98f, 0.55f, 0.15f, 1.0f}};

// "red", "brick", "any block", or the code of one no kind is made for.
std::string GoalKindName(int code) {
    if (!IsKnownGoalCode(code)) return "code " + std::to_string(code) + " (red)";
    const BlockType kind = GetBlockType(code);
    return kind == BlockType::RAINBOW ? "any block"
           : kind == BlockType::BOX   ? "brick"
                                      : Lower(BlockTypeName(kind));
}

// "6 red", "2 brick", "10 any": a goal as a designer reads it.
std::string GoalText(const Levels::Order& order) {
    const BlockType kind = GetBlockType(order.type);
    const std::string name = kind == BlockType::RAINBOW ? "any"
                             : kind == BlockType::BOX   ? "brick"
                                                        : Lower(BlockTypeName(kind));
    return std::to_string(order.count) + " " + name;
}

// The level file as short as it can be told: from the working directory when it lies below it.
std::string ShownPath(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) return file.string();
    const std::filesystem::path relative = file.lexically_relative(here);
    if (relative.empty() || *relative.begin() == "..") return file.string();
    return relative.string();
}

void SizeInput(const char* label, InputField* field) {
    if (!field) return;
    ImGui::SetNextItemWidth(70.0f);
    ImGui::InputText(label, &field->text, ImGuiInputTextFlags_CharsDecimal);
    if (field->text.size() > field->characterLimit) field->text.resize(field->characterLimit);
}

}  // namespace

void EditorPanel::Draw(Area controls, Area results) {
    DrawControls(controls);
    DrawResults(results);
}

void EditorPanel::DrawControls(Area area) {
    Begin("Level editor", area);
    TileManager* editor = TileManager::instance.Get();
    if (!editor) {
        ImGui::TextUnformatted("No editor in this scene.");
        ImGui::End();
        return;
    }
    HandleShortcuts(*editor);
    play_.Poll();

    if (Dropdown* levels = editor->levelDropDown.Get()) {
        ImGui::SetNextItemWidth(150.0f);
        if (ImGui::BeginCombo("##level", levels->captionText().c_str())) {
            for (int k = 0; k < static_cast<int>(levels->options.size()); ++k) {
                const bool chosen = k == levels->value();
                if (ImGui::Selectable(levels->options[static_cast<std::size_t>(k)].c_str(), chosen))
                    levels->Choose(k);
                if (chosen) ImGui::SetItemDefaultFocus();
            }
            ImGui::EndCombo();
        }
        ImGui::SameLine();
        if (editor->unsaved())
            ImGui::TextColored(kWarning, "unsaved");
        else
            ImGui::TextDisabled("saved");
    }
    ImGui::TextDisabled("%s", ShownPath(editor->levelFile()).c_str());
    DrawLevelList(*editor);

    ImGui::Separator();
    DrawLevelFields(*editor);

    ImGui::Separator();
    ImGui::TextUnformatted("Paint with (keys 0 to 4)");
    if (Dropdown* kinds = editor->typesDropDown.Get()) {
        for (int k = 0; k < static_cast<int>(kinds->options.size()); ++k) {
            ImGui::PushID(k);
            if (k < TileManager::kTileTypeCount) {
                ImGui::ColorButton("##swatch", kKindSwatches[k],
                                   ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_NoPicker,
                                   ImVec2(18.0f, 18.0f));
                ImGui::SameLine();
            }
            if (ImGui::RadioButton(kinds->options[static_cast<std::size_t>(k)].c_str(),
                                   kinds->value() == k))
                kinds->Choose(k);
            if (k + 1 < static_cast<int>(kinds->options.size()) && k % 3 != 2) ImGui::SameLine();
            ImGui::PopID();
        }
    }

    ImGui::Separator();
    ImGui::TextUnformatted("Grid size");
    SizeInput("width", editor->widthInput.Get());
    ImGui::SameLine();
    SizeInput("height", editor->heightInput.Get());
    if (ImGui::Button("Create grid")) editor->CreateGrid();
    ImGui::SameLine();
    if (ImGui::Button("New level")) editor->NewLevel();
    ImGui::SameLine();
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.18f, 0.45f, 0.25f, 1.0f));
    if (ImGui::Button("Save")) editor->WriteArray(false);
    ImGui::PopStyleColor();
    ImGui::SameLine();
    if (ImGui::Button("Play")) StartPlay();
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Opens the game on this level as it is now, in its own window");
    if (play_.running() > 0) {
        ImGui::SameLine();
        ImGui::TextDisabled("%d playing", play_.running());
    }
    if (!playNotice_.empty()) ImGui::TextColored(kError, "%s", playNotice_.c_str());
    if (!play_.problem().empty()) ImGui::TextColored(kError, "%s", play_.problem().c_str());

    if (const TileManager::Notice& notice = editor->notice(); !notice.text.empty()) {
        ImGui::Separator();
        ImGui::PushStyleColor(ImGuiCol_Text, notice.error ? kError : kGood);
        ImGui::TextWrapped("%s", notice.text.c_str());
        ImGui::PopStyleColor();
    }

    ImGui::Separator();
    ImGui::Text("%d x %d tiles", editor->width, editor->height);
    if (const auto design = editor->DesignTextOfTiles()) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        ImGui::TextWrapped("%s", design->c_str());
        ImGui::PopStyleColor();
    }
    ImGui::End();
}

void EditorPanel::HandleShortcuts(TileManager& editor) {
    const ImGuiIO& io = ImGui::GetIO();
    // A text field being typed in keeps its own undo.
    if (io.WantTextInput || !io.KeyCtrl) return;
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Z), false)) {
        if (io.KeyShift)
            editor.Redo();
        else
            editor.Undo();
    } else if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Y), false)) {
        editor.Redo();
    }
}

// A button that is shown greyed out, with the reason as its tooltip, when it cannot run.
bool EditorPanel::GuardedButton(const char* label, bool allowed, const std::string& why) {
    if (!allowed) ImGui::BeginDisabled();
    const bool pressed = ImGui::Button(label);
    if (!allowed) ImGui::EndDisabled();
    if (!allowed && !why.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        ImGui::SetTooltip("%s", why.c_str());
    return pressed && allowed;
}

void EditorPanel::DrawLevelList(TileManager& editor) {
    std::string why;
    if (GuardedButton("Undo", editor.canUndo(), "Nothing to undo")) editor.Undo();
    ImGui::SameLine();
    if (GuardedButton("Redo", editor.canRedo(), "Nothing to redo")) editor.Redo();
    ImGui::SameLine();
    ImGui::TextDisabled("Ctrl+Z, Ctrl+Shift+Z");

    if (GuardedButton("Duplicate", editor.EditedLevel() != nullptr, "No level to copy"))
        editor.DuplicateLevel();
    ImGui::SameLine();
    const bool up = editor.CanMoveLevel(-1, &why);
    if (GuardedButton("Move up", up, why)) editor.MoveLevel(-1);
    ImGui::SameLine();
    const bool down = editor.CanMoveLevel(+1, &why);
    if (GuardedButton("Move down", down, why)) editor.MoveLevel(+1);
    ImGui::SameLine();
    const bool deletable = editor.CanDeleteLevel(&why);
    if (GuardedButton("Delete", deletable, why)) ImGui::OpenPopup("Delete this level?");
    if (ImGui::BeginPopupModal("Delete this level?", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::Text("Delete level %d? The levels after it move up by one.", editor.activeLevelID);
        ImGui::TextDisabled("Undo brings it back; the file changes only when you save.");
        if (ImGui::Button("Delete")) {
            editor.DeleteLevel();
            ImGui::CloseCurrentPopup();
        }
        ImGui::SameLine();
        if (ImGui::Button("Keep it")) ImGui::CloseCurrentPopup();
        ImGui::EndPopup();
    }
}

void EditorPanel::DrawLevelFields(TileManager& editor) {
    Levels::Level* level = editor.EditedLevel();
    if (!level) {
        ImGui::TextDisabled("No level: make a new level to begin.");
        return;
    }
    bool typing = false;
    const auto field = [&](const char* label, std::int32_t& value, int low, int high) {
        int shown = value;
        ImGui::SetNextItemWidth(110.0f);
        if (ImGui::InputInt(label, &shown, 1, 5)) value = std::clamp(shown, low, high);
        typing = typing || ImGui::IsItemActive();
    };
    ImGui::TextUnformatted("Level");
    field("moves", level->move, 0, 999);
    ImGui::SameLine();
    field("colours", level->typeCount, 0, kColourCount);
    // The colours in play, as the board draws them.
    ImGui::TextDisabled("in play");
    for (int c = 0; c < std::clamp(level->typeCount, 0, kColourCount); ++c) {
        ImGui::SameLine(0.0f, c == 0 ? 8.0f : 3.0f);
        ImGui::ColorButton(("##colour" + std::to_string(c)).c_str(), kColourSwatches[c],
                           ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_NoPicker,
                           ImVec2(18.0f, 18.0f));
    }

    ImGui::TextUnformatted("Goals");
    std::optional<std::size_t> removed;
    for (std::size_t g = 0; g < level->orders.size(); ++g) {
        Levels::Order& order = level->orders[g];
        ImGui::PushID(static_cast<int>(g));
        ImGui::SetNextItemWidth(110.0f);
        if (ImGui::BeginCombo("##kind", GoalKindName(order.type).c_str())) {
            for (int code : kGoalCodes)
                if (ImGui::Selectable(GoalKindName(code).c_str(), code == order.type))
                    order.type = code;
            ImGui::EndCombo();
        }
        ImGui::SameLine();
        field("##count", order.count, 0, 9999);
        ImGui::SameLine();
        if (ImGui::Button("Remove")) removed = g;
        ImGui::PopID();
    }
    if (removed) level->orders.erase(level->orders.begin() + static_cast<std::ptrdiff_t>(*removed));
    if (GuardedButton("Add goal", level->orders.size() < Levels::kMaxOrders, "Too many goals"))
        level->orders.push_back({11, 10});
    editor.editInProgress = typing;

    const std::vector<LevelFinding> findings = editor.EditedLevelFindings();
    if (Playable(findings)) {
        ImGui::TextColored(kGood, "The level can be played.");
    } else {
        ImGui::PushStyleColor(ImGuiCol_Text, kError);
        ImGui::TextWrapped("Cannot be saved or played yet:");
        for (const LevelFinding& f : findings)
            if (f.error)
                ImGui::TextWrapped(
                    "- %s%s",
                    f.order >= 0 ? ("goal " + std::to_string(f.order + 1) + ": ").c_str() : "",
                    f.text.c_str());
        ImGui::PopStyleColor();
    }
    for (const LevelFinding& f : findings)
        if (!f.error) ImGui::TextColored(kWarning, "%s", f.text.c_str());
}

bool EditorPanel::StartPlay() {
    TileManager* editor = TileManager::instance.Get();
    const auto refuse = [this](std::string why) {
        playNotice_ = std::move(why);
        return false;
    };
    if (!editor || !editor->EditedLevel()) return refuse("There is no level to play.");
    for (const LevelFinding& f : editor->EditedLevelFindings())
        if (f.error) return refuse("Not playable: " + f.text + ".");
    std::string reason;
    PlaySettings settings;
    settings.executable = settings_.executable;
    settings.usernamesFile = settings_.usernamesFile;
    settings.extraArguments = playArguments_;
    if (!play_.Start(editor->CatalogueWithTiles(), editor->activeLevelID, settings, &reason))
        return refuse("The game cannot start: " + reason + ".");
    playNotice_.clear();
    return true;
}

bool EditorPanel::StartSimulation() {
    const TileManager* editor = TileManager::instance.Get();
    const Levels* levels = Levels::instance.Get();
    const auto refuse = [this](std::string why) {
        simulationNotice_ = std::move(why);
        return false;
    };
    if (!editor || !levels) return refuse("No editor in this scene.");
    const int index = editor->activeLevelID;
    if (index < 0 || index >= static_cast<int>(levels->levels.levels.size()))
        return refuse("There is no level to play: make a new level first.");
    const std::optional<std::string> design = editor->DesignTextOfTiles();
    if (!design) return refuse("These tiles have no row width; make a fresh grid first.");
    // A level nobody can finish would only run each seed into the time limit.
    for (const LevelFinding& f : editor->EditedLevelFindings())
        if (f.error)
            return refuse("Level " + std::to_string(index) + " cannot be played: " + f.text + ".");
    const Levels::Level& level = levels->levels.levels[static_cast<std::size_t>(index)];

    // The tiles as they are now, in a copy: neither the catalogue nor the file changes.
    Levels::LevelList played = levels->levels;
    played.levels[static_cast<std::size_t>(index)].levelDesign = *design;
    std::string reason;
    if (!simulation_.Start(played, index, settings_, &reason))
        return refuse("The simulation cannot start: " + reason + ".");
    simulationNotice_.clear();
    simulatedLevel_ = index;
    simulatedDesign_ = *design;
    simulatedGoals_.clear();
    for (const Levels::Order& order : level.orders)
        simulatedGoals_.push_back(GoalText(order));
    return true;
}

void EditorPanel::DrawResults(Area area) {
    Begin("How it plays", area);
    const TileManager* editor = TileManager::instance.Get();
    ImGui::TextWrapped("The bot plays the tiles as they are now, %d times with a new seed each.",
                       settings_.runs);
    const bool running = simulation_.running();
    if (running) ImGui::BeginDisabled();
    if (ImGui::Button("Simulate")) StartSimulation();
    if (running) ImGui::EndDisabled();
    if (running) {
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) simulation_.Cancel();
    }
    if (!simulationNotice_.empty()) ImGui::TextColored(kError, "%s", simulationNotice_.c_str());

    if (!simulation_.started()) {
        ImGui::End();
        return;
    }
    const SimulationSummary s = simulation_.summary();
    char progress[64];
    std::snprintf(progress, sizeof progress, "%d of %d", s.finished, s.total);
    ImGui::ProgressBar(
        s.total > 0 ? static_cast<float>(s.finished) / static_cast<float>(s.total) : 0.0f,
        ImVec2(-1.0f, 0.0f), progress);
    ImGui::Text("Level %d%s", simulatedLevel_,
                simulation_.levelNumber() != simulatedLevel_ ? " (played as level 28)" : "");
    if (s.cancelled && !running) ImGui::TextColored(kWarning, "Cancelled.");
    if (editor && editor->activeLevelID == simulatedLevel_ &&
        editor->DesignTextOfTiles().value_or("") != simulatedDesign_)
        ImGui::TextColored(kWarning, "The tiles have changed since this run.");

    if (s.played > 0) {
        ImGui::Separator();
        const float winRate = 100.0f * static_cast<float>(s.wins) / static_cast<float>(s.played);
        const RateInterval interval = WilsonInterval(s.wins, s.played);
        ImGui::Text("Win rate  %.0f %%  (%d of %d)", winRate, s.wins, s.played);
        ImGui::TextDisabled("95 %% confidence: %.0f to %.0f %%", 100.0 * interval.low,
                            100.0 * interval.high);
        ImGui::TextWrapped("Moves used, of %d: median %.1f, middle half %.1f to %.1f", s.moveLimit,
                    SimulationSummary::Quantile(s.movesUsed, 0.5),
                    SimulationSummary::Quantile(s.movesUsed, 0.25),
                    SimulationSummary::Quantile(s.movesUsed, 0.75));
        // How many attempts used each number of moves, 1 to the limit.
        const int bins = std::clamp(std::max(s.moveLimit, s.movesUsed.back()), 1, 200);
        std::vector<int> counts(static_cast<std::size_t>(bins), 0);
        for (int m : s.movesUsed)
            ++counts[static_cast<std::size_t>(std::clamp(m, 1, bins) - 1)];
        HistogramSpec histogram;
        histogram.id = "moves";
        histogram.xTitle = "moves used";
        histogram.yTitle = "attempts";
        histogram.markX = s.moveLimit;
        DrawHistogram(histogram, counts);

        ImGui::Separator();
        ImGui::TextUnformatted("Goals met");
        for (std::size_t g = 0; g < s.goalsMet.size(); ++g) {
            const std::string name = g < simulatedGoals_.size()
                                         ? simulatedGoals_[g]
                                         : std::to_string(s.goalTargets[g]) + " blocks";
            const float share = static_cast<float>(s.goalsMet[g]) / static_cast<float>(s.played);
            char label[64];
            std::snprintf(label, sizeof label, "%d of %d", s.goalsMet[g], s.played);
            ImGui::Text("%zu. %s", g + 1, name.c_str());
            ImGui::ProgressBar(share, ImVec2(-1.0f, 0.0f), label);
        }
    }
    if (s.failures > 0) {
        ImGui::Separator();
        ImGui::PushStyleColor(ImGuiCol_Text, kError);
        ImGui::TextWrapped("%d attempts could not be played: %s", s.failures,
                           s.firstFailure.c_str());
        ImGui::PopStyleColor();
    }
    ImGui::End();
}

}  // namespace cl
