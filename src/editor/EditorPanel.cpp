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
#include "board/Levels.hpp"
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
    if (const ReadArrayResult board = ReadArray(*design); !board)
        return refuse("The board cannot be built from these tiles: " + board.error.message);
    const Levels::Level& level = levels->levels.levels[static_cast<std::size_t>(index)];
    if (level.move <= 0 || level.typeCount < 1 || level.typeCount > kColourCount)
        return refuse(
            "Level " + std::to_string(index) + " has " + std::to_string(level.move) +
            " moves and " + std::to_string(level.typeCount) +
            " colours: set its moves (1 or more) and colours (1 to 8) in the level file.");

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
        ImGui::Text("Win rate  %.0f %%  (%d of %d)", winRate, s.wins, s.played);
        ImGui::Text("Moves used, of %d", s.moveLimit);
        ImGui::Text("  median %.1f", SimulationSummary::Quantile(s.movesUsed, 0.5));
        ImGui::Text("  middle half %.1f to %.1f", SimulationSummary::Quantile(s.movesUsed, 0.25),
                    SimulationSummary::Quantile(s.movesUsed, 0.75));
        ImGui::Text("  all %d to %d", s.movesUsed.front(), s.movesUsed.back());
        // How many attempts used each number of moves, 1 to the limit.
        const int bins = std::clamp(std::max(s.moveLimit, s.movesUsed.back()), 1, 200);
        std::vector<float> counts(static_cast<std::size_t>(bins), 0.0f);
        for (int m : s.movesUsed)
            counts[static_cast<std::size_t>(std::clamp(m, 1, bins) - 1)] += 1.0f;
        ImGui::PlotHistogram("##moves", counts.data(), bins, 0, nullptr, 0.0f, FLT_MAX,
                             ImVec2(ImGui::GetContentRegionAvail().x, 60.0f));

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
