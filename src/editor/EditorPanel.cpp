// SPDX-License-Identifier: MIT
#include "editor/EditorPanel.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <utility>

#include "board/Levels.hpp"
#include "editor/Charts.hpp"
#include "editor/Dropdown.hpp"
#include "editor/GoalChoice.hpp"
#include "editor/InputField.hpp"
#include "editor/Tile.hpp"
#include "editor/TileManager.hpp"
#include "flow/Replay.hpp"
#include "levels/BlockType.hpp"
#include "levels/DesignText.hpp"
#include "levels/LevelCheck.hpp"
#include "platform/TextFile.hpp"

namespace cl {
namespace {

// The caller passes each panel's place every frame, so moving, resizing and collapsing are
// switched off, and ImGui is told to save no window settings that could compete with that place.
constexpr ImGuiWindowFlags kPanelFlags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                         ImGuiWindowFlags_NoCollapse |
                                         ImGuiWindowFlags_NoSavedSettings;
// kError goes with a refusal, a failure or a finding that stops the level from being played.
// kWarning goes with states that leave the designer free to carry on, such as unsaved work, a
// cancelled run or a result that is out of date.
const ImVec4 kWarning{1.0f, 0.62f, 0.25f, 1.0f};
const ImVec4 kError{1.0f, 0.42f, 0.42f, 1.0f};
const ImVec4 kGood{0.55f, 0.86f, 0.55f, 1.0f};

// The tiles' colours, for the swatches beside the kinds.
const ImVec4 kKindSwatches[TileManager::kTileTypeCount] = {{0.15f, 0.16f, 0.20f, 1.0f},
                                                           {0.93f, 0.90f, 0.85f, 1.0f},
                                                           {0.09f, 0.54f, 0.53f, 1.0f},
                                                           {0.55f, 0.34f, 0.19f, 1.0f},
                                                           {0.05f, 0.06f, 0.08f, 1.0f}};

// Position and size are set without a condition, so they apply again on each call and the window
// follows the area it is given. ImGui needs an End for each Begin whatever Begin returns, which is
// why the callers here ignore the result and call End on their early exits too.
bool Begin(const char* title, EditorPanel::Area area) {
    ImGui::SetNextWindowPos(ImVec2(area.min.x, area.min.y));
    ImGui::SetNextWindowSize(ImVec2(area.size.x, area.size.y));
    return ImGui::Begin(title, nullptr, kPanelFlags);
}

// The cast to unsigned char is needed because std::tolower has undefined behaviour for a negative
// value, which a plain char can hold for bytes outside ASCII.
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
    // The code is tested before it is turned into a kind, so a code without a kind shows its
    // number instead of passing for an ordinary goal.
    if (!IsKnownGoalCode(code)) return "code " + std::to_string(code) + " (red)";
    const BlockType kind = GetBlockType(code);
    // The kind's code name is misspelt; the designer reads the colour's.
    return kind == BlockType::RAINBOW    ? "any block"
           : kind == BlockType::BOX      ? "brick"
           : kind == BlockType::TURQUESE ? "turquoise"
                                         : Lower(BlockTypeName(kind));
}

// The level file as short as it can be told: from the working directory when it lies below it.
std::string ShownPath(const std::filesystem::path& file) {
    // The path is worked out from its text alone, without touching the file. From /work, the file
    // /work/levels/a.txt is shown as levels/a.txt, while /other/a.txt would start with ".." and is
    // shown in full. An empty result means no relative path exists, as between two drives, and
    // also falls back to the full path.
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) return file.string();
    const std::filesystem::path relative = file.lexically_relative(here);
    if (relative.empty() || *relative.begin() == "..") return file.string();
    return relative.string();
}

// True when the designer changed the field's text.
bool SizeInput(const char* label, InputField* field) {
    // A field that is not in the scene draws nothing and counts as unchanged. The text is cut to
    // the field's limit after ImGui has edited it, so callers do not see more characters than the
    // field allows.
    if (!field) return false;
    ImGui::SetNextItemWidth(70.0f);
    const bool changed = ImGui::InputText(label, &field->text, ImGuiInputTextFlags_CharsDecimal);
    if (field->text.size() > field->characterLimit) field->text.resize(field->characterLimit);
    return changed;
}

}  // namespace

// Poll runs before anything is drawn, so a run that has just ended, and a move limit the tune has
// just set, already show in this frame. asks_ starts each frame false and is raised again by the
// delete question while that is open. The catalogue window is drawn last, with the same bot and
// settings as the results panel, and needs an editor in the scene.
void EditorPanel::Draw(Area controls, Area results) {
    asks_ = false;
    Poll();
    DrawControls(controls);
    DrawResults(results);
    if (TileManager* editor = TileManager::instance.Get())
        catalogue_.Draw(*editor, settings_, kPersonas[persona_]);
}

void EditorPanel::DrawControls(Area area) {
    Begin("Level editor", area);
    TileManager* editor = TileManager::instance.Get();
    if (!editor) {
        ImGui::TextUnformatted("No editor in this scene.");
        ImGui::End();
        return;
    }
    // Shortcuts act before the widgets are drawn, so an undo or a paste shows in the level fields
    // and the design text of this same frame.
    HandleShortcuts(*editor);

    if (Dropdown* levels = editor->levelDropDown.Get()) {
        const auto label = [&](int k) {
            const std::string& option = levels->options[static_cast<std::size_t>(k)];
            return k >= kPlayedLevelCount ? option + " (never played)" : option;
        };
        ImGui::SetNextItemWidth(210.0f);
        // The list's value may lie outside its options, for example when there are none. The range
        // test keeps label from indexing past them and shows the caption instead.
        if (ImGui::BeginCombo(
                "##level",
                levels->value() >= 0 && levels->value() < static_cast<int>(levels->options.size())
                    ? label(levels->value()).c_str()
                    : levels->captionText().c_str())) {
            for (int k = 0; k < static_cast<int>(levels->options.size()); ++k) {
                const bool chosen = k == levels->value();
                // The push and the pop test the same k, which nothing in the loop body changes, so
                // the style stack stays balanced even when a click calls Choose in between.
                if (k >= kPlayedLevelCount) ImGui::PushStyleColor(ImGuiCol_Text, kWarning);
                if (ImGui::Selectable(label(k).c_str(), chosen)) levels->Choose(k);
                if (k >= kPlayedLevelCount) ImGui::PopStyleColor();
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
            // Kinds beyond the swatch table still get a radio button, but no swatch, so the table
            // is not read past its end.
            if (k < TileManager::kTileTypeCount) {
                ImGui::ColorButton("##swatch", kKindSwatches[k],
                                   ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_NoPicker,
                                   ImVec2(18.0f, 18.0f));
                ImGui::SameLine();
            }
            if (ImGui::RadioButton(kinds->options[static_cast<std::size_t>(k)].c_str(),
                                   kinds->value() == k))
                kinds->Choose(k);
            // This lays the kinds out three to a row: the line breaks after k = 2, 5 and so on.
            // The last kind is left out as well, since a trailing SameLine would pull the next
            // widget up beside it.
            if (k + 1 < static_cast<int>(kinds->options.size()) && k % 3 != 2) ImGui::SameLine();
            ImGui::PopID();
        }
    }

    DrawTileTools(*editor);

    ImGui::Separator();
    ImGui::TextUnformatted("Grid size");
    bool sizeTyped = SizeInput("width", editor->widthInput.Get());
    ImGui::SameLine();
    // SizeInput stands to the left of the || on purpose. The other way round, a change of the
    // width would short-circuit the call, and the height field would vanish for that frame. The
    // editor hears of the change once, after both fields have been read.
    sizeTyped = SizeInput("height", editor->heightInput.Get()) || sizeTyped;
    if (sizeTyped) editor->SizeInputsChanged();
    if (ImGui::Button("Create grid")) editor->CreateGrid();
    ImGui::SameLine();
    if (ImGui::Button("New level")) editor->NewLevel();
    ImGui::SameLine();
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.18f, 0.45f, 0.25f, 1.0f));
    if (ImGui::Button("Save")) editor->WriteArray(false);
    ImGui::PopStyleColor();
    ImGui::SameLine();
    // The result can be ignored here, because StartPlay leaves the reason for a refusal in
    // playNotice_, which is drawn further down in this same frame.
    if (ImGui::Button("Play")) StartPlay();
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Opens the game on this level as it is now, in its own window");
    ImGui::SameLine();
    if (ImGui::Button("Catalogue")) {
        if (catalogue_.open)
            catalogue_.open = false;
        else
            catalogue_.Open();
    }
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Every level's win rates against its bands");
    ImGui::SetNextItemWidth(110.0f);
    // A negative seed becomes 0, and 0 means that StartPlay passes no seed to the game at all.
    if (ImGui::InputInt("Play's seed", &playSeed_)) playSeed_ = std::max(playSeed_, 0);
    ImGui::SameLine();
    ImGui::TextDisabled(playSeed_ > 0 ? "every game the same" : "0: a new one each game");
    if (play_.running() > 0) {
        ImGui::SameLine();
        ImGui::TextDisabled("%d playing", play_.running());
    }
    // There are two sources of trouble: this panel's own refusals, and what play_ reports about
    // the games it started. as_const gives both pointers the same type, which the braced list
    // needs for its element type to be deduced.
    for (const std::string* problem : {&std::as_const(playNotice_), &play_.problem()}) {
        if (problem->empty()) continue;
        ImGui::PushStyleColor(ImGuiCol_Text, kError);
        ImGui::TextWrapped("%s", problem->c_str());
        ImGui::PopStyleColor();
    }

    if (const TileManager::Notice& notice = editor->notice(); !notice.text.empty()) {
        ImGui::Separator();
        ImGui::PushStyleColor(ImGuiCol_Text, notice.error ? kError : kGood);
        ImGui::TextWrapped("%s", notice.text.c_str());
        ImGui::PopStyleColor();
    }

    ImGui::Separator();
    ImGui::Text("%d x %d tiles", editor->width, editor->height);
    // The design text is optional. PlayedNow treats a missing one as tiles without a row width,
    // and here the text is simply left out.
    if (const auto design = editor->DesignTextOfTiles()) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        ImGui::TextWrapped("%s", design->c_str());
        ImGui::PopStyleColor();
    }
    ImGui::End();
}

void EditorPanel::DrawTileTools(TileManager& editor) {
    // ImGui's radio buttons write to an int, so the tool is copied out, offered to both buttons
    // and written back. Both buttons must share this one variable, since each shows itself as
    // chosen by comparing it with its own number.
    int tool = static_cast<int>(editor.tool);
    ImGui::TextUnformatted("A press");
    ImGui::SameLine();
    ImGui::RadioButton("paints", &tool, static_cast<int>(TileManager::Tool::Paint));
    ImGui::SameLine();
    ImGui::RadioButton("selects (drag a rectangle)", &tool,
                       static_cast<int>(TileManager::Tool::Select));
    editor.tool = static_cast<TileManager::Tool>(tool);
    if (const std::optional<TileRect>& rect = editor.selection()) {
        ImGui::TextDisabled("Selected %d x %d from column %d, row %d", rect->width, rect->height,
                            rect->column, rect->row);
        ImGui::SameLine();
        // This comes last in the block because rect may refer to the editor's own selection, which
        // the call clears. Do not read rect after it.
        if (ImGui::SmallButton("Select none")) editor.Select(std::nullopt);
    }
    if (ImGui::Button("Copy")) editor.CopySelection();
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Ctrl+C; the design text goes to the clipboard");
    ImGui::SameLine();
    if (ImGui::Button("Cut")) editor.CutSelection();
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Ctrl+X: copies, then closes the tiles");
    ImGui::SameLine();
    if (ImGui::Button("Paste")) editor.PasteCopied();
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("At the selection's top-left tile (Ctrl+V pastes the clipboard's text)");
    ImGui::SameLine();
    if (ImGui::Button("Paste text")) editor.PasteClipboard();
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("The clipboard's design text, as tiles");
    ImGui::SameLine();
    if (ImGui::Button("Fill")) editor.FillSelection();
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("With the kind chosen above");
    // The selection is asked for again instead of remembered from above, because "Select none" may
    // have cleared it earlier in this frame.
    if (!editor.selection()) {
        ImGui::SameLine();
        ImGui::TextDisabled("(?)");
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("No selection: the tools work on the whole grid");
    }
    if (ImGui::Button("Mirror left-right")) editor.MirrorSelection(true);
    ImGui::SameLine();
    if (ImGui::Button("Mirror top-bottom")) editor.MirrorSelection(false);
}

// Ctrl+S is handled before the test for text input, so saving also works while a field is being
// typed in. The other shortcuts give way to the field. They form one else-if chain, so at most one
// of them acts in a frame.
void EditorPanel::HandleShortcuts(TileManager& editor) {
    const ImGuiIO& io = ImGui::GetIO();
    // ImGui names no letter keys but A, Z and Y; its backend indexes keys by scancode, whose
    // letters run A to Z.
    const auto letter = [](char c) { return ImGui::GetKeyIndex(ImGuiKey_A) + (c - 'A'); };
    // The false turns off key repeat, here and in the shortcuts below, so holding the keys down
    // saves, pastes or undoes once per press.
    if (io.KeyCtrl && ImGui::IsKeyPressed(letter('S'), false)) {
        editor.WriteArray(false);
        return;
    }
    // A text field being typed in keeps its own undo and clipboard.
    if (io.WantTextInput || !io.KeyCtrl) return;
    if (ImGui::IsKeyPressed(letter('C'), false)) {
        editor.CopySelection();
    } else if (ImGui::IsKeyPressed(letter('X'), false)) {
        editor.CutSelection();
    } else if (ImGui::IsKeyPressed(letter('V'), false)) {
        // The clipboard's design text when it holds one (a copy puts it there), else the last copy.
        if (!editor.PasteClipboard() && editor.copied()) editor.PasteCopied();
    } else if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Z), false)) {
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
    // allowed is passed by value, so BeginDisabled and EndDisabled see the same answer and stay
    // paired. ImGui does not report a disabled item as hovered unless asked to, hence the
    // AllowWhenDisabled flag; without it the reason would not appear just when it is needed.
    if (!allowed) ImGui::BeginDisabled();
    const bool pressed = ImGui::Button(label);
    if (!allowed) ImGui::EndDisabled();
    if (!allowed && !why.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
        ImGui::SetTooltip("%s", why.c_str());
    return pressed && allowed;
}

// The Can... calls write their reason into the one string why. It may still hold the text of an
// earlier button, which does no harm, because GuardedButton reads it only when its own button is
// not allowed.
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
    if (GuardedButton("Delete", deletable, why)) AskToDelete();
    // The request is taken and cleared in one step, and it stands before the &&, so a request made
    // while the level cannot be deleted is dropped instead of popping up later. OpenPopup has to
    // run at the same ID level as BeginPopupModal, with the same title, for ImGui to match the
    // two.
    if (std::exchange(deleteAsked_, false) && deletable) ImGui::OpenPopup("Delete this level?");
    if (ImGui::BeginPopupModal("Delete this level?", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        // This is raised anew in each frame the question is on screen. Draw lowers it at the start
        // of the frame, so closing the popup needs no reset of its own.
        asks_ = true;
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

// Edits go straight into the editor's level, and the findings are fetched after the fields and
// goals have been drawn, so the verdict at the bottom already counts what was changed in this
// frame.
void EditorPanel::DrawLevelFields(TileManager& editor) {
    Levels::Level* level = editor.EditedLevel();
    if (!level) {
        // Without a level there are no fields to type in, so the flag is cleared here. Otherwise
        // it would keep its last value when a level disappears in the middle of an edit.
        editor.editInProgress = false;
        ImGui::TextDisabled("No level: make a new level to begin.");
        return;
    }
    bool typing = false;
    // The widget edits a copy, and the value is written back, clamped, only when the designer
    // changed it. A number outside the range that came with the level therefore stays as it is
    // until it is touched. IsItemActive speaks of the last widget, so it must be asked directly
    // after InputInt; typing then gathers the answer over the level and goal fields.
    const auto field = [&](const char* label, std::int32_t& value, int low, int high) {
        int shown = value;
        ImGui::SetNextItemWidth(110.0f);
        if (ImGui::InputInt(label, &shown, 1, 5)) value = std::clamp(shown, low, high);
        typing = typing || ImGui::IsItemActive();
    };
    // A new level starts empty; the level before it is offered as a template.
    const Levels* all = Levels::instance.Get();
    // Moves, colours and goals must all still be empty, so the button goes away once one of them
    // is filled in. The ID may equal the number of levels, because only the entry before it is
    // read: with 30 levels, ID 30 offers level 29. ID 0 has nothing before it.
    if (level->move == 0 && level->typeCount == 0 && level->orders.empty() && all &&
        editor.activeLevelID > 0 &&
        editor.activeLevelID <= static_cast<int>(all->levels.levels.size())) {
        const Levels::Level& before =
            all->levels.levels[static_cast<std::size_t>(editor.activeLevelID - 1)];
        const std::string label = "Start from level " + std::to_string(editor.activeLevelID - 1) +
                                  "'s moves, colours and goals";
        // The tiles are left alone; just the three values named on the button are copied, and the
        // goals become the new level's own list.
        if (ImGui::Button(label.c_str())) {
            level->move = before.move;
            level->typeCount = before.typeCount;
            level->orders = before.orders;
        }
    }
    ImGui::TextUnformatted("Level");
    field("moves", level->move, 0, 999);
    ImGui::SameLine();
    field("colours", level->typeCount, 0, kColourCount);
    // The colours in play, as the board draws them.
    ImGui::TextDisabled("in play");
    // The count comes from the level and is clamped again here, so that an odd value in the data
    // cannot index past the swatches.
    for (int c = 0; c < std::clamp(level->typeCount, 0, kColourCount); ++c) {
        ImGui::SameLine(0.0f, c == 0 ? 8.0f : 3.0f);
        ImGui::ColorButton(("##colour" + std::to_string(c)).c_str(), kColourSwatches[c],
                           ImGuiColorEditFlags_NoTooltip | ImGuiColorEditFlags_NoPicker,
                           ImVec2(18.0f, 18.0f));
    }

    ImGui::TextUnformatted("Goals");
    // The goal to remove is noted and erased after the loop. Erasing inside it would leave order
    // referring to a moved or destroyed element while the row is still being drawn, and would make
    // the loop skip the goal that follows.
    std::optional<std::size_t> removed;
    for (std::size_t g = 0; g < level->orders.size(); ++g) {
        Levels::Order& order = level->orders[g];
        // The rows repeat the same labels, and ImGui identifies widgets by label, so the goal's
        // index is pushed to tell one row's list, count and button from another's.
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
        level->orders.push_back(NewGoalFor(*level));
    // This is set after the last field has been drawn, so it covers the level's numbers and the
    // goals' counts alike.
    editor.editInProgress = typing;

    // Errors decide whether the level can be played and are listed under the red heading. The
    // other findings are shown as warnings in either case. A finding's order counts goals from 0
    // and is negative when it concerns no single goal, so order 0 reads "goal 1: ".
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
    ImGui::PushStyleColor(ImGuiCol_Text, kWarning);
    for (const LevelFinding& f : findings)
        if (!f.error) ImGui::TextWrapped("%s", f.text.c_str());
    ImGui::PopStyleColor();
}

// The game gets the catalogue with the tiles as they stand, so the level need not be saved first.
// Any refusal replaces playNotice_ with its reason and returns false; a successful start clears
// the notice, so an old reason does not linger.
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
    // The seed is added to this call's copy of the arguments. Appending to playArguments_ itself
    // would pile up another --seed with each game started.
    if (playSeed_ > 0) {
        settings.extraArguments.push_back("--seed");
        settings.extraArguments.push_back(std::to_string(playSeed_));
    }
    if (!play_.Start(editor->CatalogueWithTiles(), editor->activeLevelID, settings, &reason))
        return refuse("The game cannot start: " + reason + ".");
    playNotice_.clear();
    return true;
}

// The edited level as it would be played now, or why it cannot be.
std::optional<EditorPanel::Played> EditorPanel::PlayedNow(std::string* why) const {
    const auto refuse = [&](std::string reason) -> std::optional<Played> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    TileManager* editor = TileManager::instance.Get();
    if (!editor) return refuse("No editor in this scene.");
    const int index = editor->activeLevelID;
    Played played;
    played.catalogue = editor->CatalogueWithTiles();
    if (index < 0 || index >= static_cast<int>(played.catalogue.levels.size()))
        return refuse("There is no level to play: make a new level first.");
    if (!editor->DesignTextOfTiles())
        return refuse("These tiles have no row width; make a fresh grid first.");
    // A level nobody can finish would only play every attempt into the time limit.
    for (const LevelFinding& f : editor->EditedLevelFindings())
        if (f.error)
            return refuse("Level " + std::to_string(index) + " cannot be played: " + f.text + ".");
    played.index = index;
    played.level = played.catalogue.levels[static_cast<std::size_t>(index)];
    return played;
}

// No limit is passed, so the level's own moves apply. The tune uses StartSimulationAt with a limit
// of its own.
bool EditorPanel::StartSimulation() {
    return StartSimulationAt(std::nullopt);
}

// This serves both the Simulate button and the tune's check runs. The tune calls it once tuneRun_
// has stopped, so the refusal below does not stand in its way. simulated_, the bot, the seed and
// the start time are recorded only after a successful start; a refused one leaves the record of
// the previous run as it was.
bool EditorPanel::StartSimulationAt(std::optional<int> moveLimit) {
    std::string why;
    const std::optional<Played> played = PlayedNow(&why);
    // Here why is either the reason for the refusal or still empty, so this one assignment sets
    // the notice or clears an old one.
    simulationNotice_ = why;
    if (!played) return false;
    if (tuneRun_.running()) {
        simulationNotice_ = "Tuning is under way; wait for it or cancel it.";
        return false;
    }
    const std::string bot = kPersonas[persona_];
    if (!simulation_.Start(played->catalogue, played->index, bot, plays_, moveLimit, settings_,
                           &why)) {
        simulationNotice_ = "The simulation cannot start: " + why + ".";
        return false;
    }
    simulated_ = *played;
    // The remembered level takes the limit that is really played. ShownRunWarning compares against
    // it, so a tuned level stops reading as changed once PollTuneCheck has written the same limit
    // into it.
    if (moveLimit) simulated_->level.move = *moveLimit;
    simulatedBot_ = bot;
    simulatedSeed_ = settings_.seed;
    simulationStart_ = std::chrono::steady_clock::now();
    return true;
}

// This starts the first of the tune's two stages, one run at a high limit. PollTuneRun picks that
// run up when it ends and starts the second stage, in which PollTuneCheck plays the limits found.
// Both stages go forward only while Poll is being called.
bool EditorPanel::StartTune() {
    std::string why;
    const std::optional<Played> played = PlayedNow(&why);
    tuneNotice_ = why;
    if (!played) return false;
    if (simulation_.running()) {
        tuneNotice_ = "A simulation is under way; wait for it or cancel it.";
        return false;
    }
    // One run at a generous limit gives the whole curve: a play that won in m moves wins under
    // every limit above m (the bots do not play differently for the moves left), and may win at
    // m itself. The limits it points to are then played for real.
    const int current = std::max(played->level.move, 1);
    // The ceiling is twice the present limit, but at least 10 above it, so short levels get room
    // too: 20 moves give 40, 4 moves give 14, and 0 counts as 1 and gives 11. kMaxTunedMoves caps
    // the result.
    const int ceiling = std::min(kMaxTunedMoves, std::max(2 * current, current + 10));
    const std::string bot = kPersonas[persona_];
    if (!tuneRun_.Start(played->catalogue, played->index, bot, plays_, ceiling, settings_, &why)) {
        tuneNotice_ = "Tuning cannot start: " + why + ".";
        return false;
    }
    // A fresh Tuned drops the previous tune's curve, chosen limit and checked runs. The number and
    // the design text are kept so that LevelStillTuned can tell whether the answer still fits the
    // level that is open.
    tuned_ = Tuned{};
    tuned_->index = played->index;
    tuned_->design = played->level.levelDesign;
    tuned_->bot = bot;
    tuned_->target = targetPercent_ / 100.0;
    tuned_->ceiling = ceiling;
    tuneStart_ = std::chrono::steady_clock::now();
    tuneHandled_ = false;
    return true;
}

// The order matters: PollTuneRun may start a check, and PollTuneCheck then looks at that run. Each
// step returns at once when it has nothing to do, so this can be called at any rate.
void EditorPanel::Poll() {
    play_.Poll();
    PollTuneRun();
    PollTuneCheck();
}

// The caller must have made sure that tuned_ is set. The level counts as the same when its number
// and its design text match those noted at the start; otherwise the notice says why the limit is
// not touched, and null tells the caller to stop. The pointer is fetched anew each time, so none
// is kept across frames in which the level list may change.
Levels::Level* EditorPanel::LevelStillTuned() {
    TileManager* editor = TileManager::instance.Get();
    Levels::Level* level = editor ? editor->EditedLevel() : nullptr;
    const std::optional<std::string> design = editor ? editor->DesignTextOfTiles() : std::nullopt;
    if (!level || editor->activeLevelID != tuned_->index || design != tuned_->design) {
        tuneNotice_ = "The level changed while it was tuned; its move limit is left alone.";
        return nullptr;
    }
    return level;
}

void EditorPanel::PollTuneRun() {
    if (!tuned_ || tuneHandled_ || tuneRun_.running() || !tuneRun_.started()) return;
    // The flag is set before the result is looked at, so a finished run is dealt with once,
    // whichever way this method returns. StartTune lowers it again for the next tune.
    tuneHandled_ = true;
    const std::optional<SimulatedLevel> run = tuneRun_.result();
    if (!run) {
        tuneNotice_ =
            tuneRun_.cancelled() ? "Tuning cancelled." : "Tuning failed: " + tuneRun_.failure();
        tuned_.reset();
        return;
    }
    tuned_->plays = run->plays;
    tuned_->curve = WinRateByLimit(*run);
    tuned_->chosen = SmallestLimitReaching(tuned_->curve, tuned_->target);
    if (!tuned_->chosen) {
        // Adding 0.5 before the cast rounds to the nearest whole percent. A target of 29 % is kept
        // as 0.29, and 0.29 * 100.0 comes out just below 29 in floating point, so a bare cast
        // would show 28.
        tuneNotice_ = "No move limit up to " + std::to_string(tuned_->ceiling) + " reaches " +
                      std::to_string(static_cast<int>(tuned_->target * 100.0 + 0.5)) + " %.";
        return;
    }
    if (!LevelStillTuned()) return;
    tuneNotice_.clear();
    // If the check cannot start, checking stays false and the tune goes no further; the reason is
    // then in simulationNotice_.
    tuned_->checking = StartSimulationAt(*tuned_->chosen);
}

// One call deals with one finished check: it records the rate, then either plays another limit,
// gives up, or accepts the limit. The measured win rate decides here, not the curve's estimate.
void EditorPanel::PollTuneCheck() {
    if (!tuned_ || !tuned_->checking || simulation_.running()) return;
    tuned_->checking = false;
    const std::optional<SimulatedLevel> check = simulation_.result();
    if (!check) {
        tuneNotice_ = simulation_.cancelled() ? "Tuning cancelled."
                                              : "Tuning failed: " + simulation_.failure();
        tuned_.reset();
        return;
    }
    tuned_->checked.emplace_back(check->moveLimit, check->winRate());
    Levels::Level* level = LevelStillTuned();
    if (!level) return;
    if (const std::optional<int> next = NextLimitToCheck(*check, tuned_->target, tuned_->ceiling)) {
        // chosen must be set before the next check is under way, because the progress line and the
        // tune's heading read it while checking is true.
        tuned_->chosen = next;
        tuned_->checking = StartSimulationAt(*next);
        return;
    }
    if (check->winRate() < tuned_->target) {
        tuneNotice_ = "No move limit up to " + std::to_string(tuned_->ceiling) + " reaches " +
                      std::to_string(static_cast<int>(tuned_->target * 100.0 + 0.5)) +
                      " % when played.";
        // The target was missed and there is no further limit to try. Clearing chosen makes
        // DrawTuned say that no limit reaches the target, while the curve and the checked rates
        // stay on show.
        tuned_->chosen.reset();
        return;
    }
    // The tune changes the level at this point alone, after a played run at the chosen limit has
    // reached the target. On the other ways out the designer's limit is kept.
    level->move = *tuned_->chosen;
}

// This blocks the calling thread and does the polling itself, since a tune would not move from its
// run to its checks otherwise. Idle runs alone do not prove that the work is over: between the two
// stages nothing may be running, so the tune must also be handled and have no check pending. It
// returns false on timeout, and a timeout of 0 returns without polling.
bool EditorPanel::WaitForRuns(double timeoutSeconds) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < until) {
        Poll();
        if (!simulation_.running() && !tuneRun_.running() && !compare_.running() &&
            (!tuned_ || (tuneHandled_ && !tuned_->checking)))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void EditorPanel::DrawResults(Area area) {
    Begin("How it plays", area);
    // busy is read once and used for the whole method. The Simulate and Tune buttons can start a
    // run halfway through, and asking again at EndDisabled would then call it without its
    // BeginDisabled. The progress line for such a run appears from the next frame on.
    const bool busy = simulation_.running() || tuneRun_.running();

    ImGui::TextWrapped("The simulator plays the tiles as they are now with a bot, from memory.");
    if (busy) ImGui::BeginDisabled();
    ImGui::SetNextItemWidth(110.0f);
    if (ImGui::BeginCombo("bot", kPersonas[persona_])) {
        for (int k = 0; k < static_cast<int>(std::size(kPersonas)); ++k)
            if (ImGui::Selectable(kPersonas[k], k == persona_)) persona_ = k;
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    ImGui::SetNextItemWidth(110.0f);
    if (ImGui::InputInt("plays", &plays_, 100, 1000)) plays_ = std::clamp(plays_, 10, 100000);
    if (ImGui::Button("Simulate")) StartSimulation();
    ImGui::SameLine();
    ImGui::SetNextItemWidth(120.0f);
    ImGui::SliderInt("##target", &targetPercent_, 5, 95, "target %d %%");
    ImGui::SameLine();
    if (ImGui::Button("Tune moves")) StartTune();
    if (ImGui::IsItemHovered()) {
        // Below the button, so the tooltip leaves the window's heading and controls readable, and
        // ending at its right edge, so it stays inside the window at the screen's edge.
        const ImVec2 below(ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y + 4.0f);
        ImGui::SetNextWindowPos(below, ImGuiCond_Always, ImVec2(1.0f, 0.0f));
        ImGui::BeginTooltip();
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * 18.0f);
        ImGui::TextUnformatted(
            "Sets the move limit to the smallest one at which the bot wins the target share");
        ImGui::PopTextWrapPos();
        ImGui::EndTooltip();
    }
    // InputInt works on an int while the seed is unsigned, so a copy is edited, and a negative
    // entry is raised to 0 before the cast, which would otherwise turn -1 into a huge seed.
    int seed = static_cast<int>(settings_.seed);
    ImGui::SetNextItemWidth(110.0f);
    if (ImGui::InputInt("seed", &seed))
        settings_.seed = static_cast<std::uint32_t>(std::max(seed, 0));
    ImGui::SameLine();
    ImGui::TextDisabled("play i: seed %u + i", settings_.seed);
    // The last seed is seed + plays - 1: seed 7 with 100 plays covers 7 to 106.
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Simulate, Tune and Compare play seeds %u to %u", settings_.seed,
                          settings_.seed + static_cast<std::uint32_t>(plays_) - 1);
    // Compared with: the level file's version of this entry, or another entry as it is now.
    const Levels* all = Levels::instance.Get();
    const int entries = all ? static_cast<int>(all->levels.levels.size()) : 0;
    const TileManager* editor = TileManager::instance.Get();
    const int active = editor ? editor->activeLevelID : 0;
    const auto againstName = [&](int k) {
        return k < 0 ? "level " + std::to_string(active) + " as saved"
                     : "level " + std::to_string(k);
    };
    // -1 stands for the saved version of the open level. Deleting levels can leave the remembered
    // entry past the end, for example 30 with 30 levels left, and it then falls back to -1 so that
    // StartCompare does not index beyond the catalogue.
    if (compareWith_ >= entries) compareWith_ = -1;
    if (ImGui::Button("Compare with")) StartCompare(compareWith_);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(170.0f);
    if (ImGui::BeginCombo("##against", againstName(compareWith_).c_str())) {
        for (int k = -1; k < entries; ++k)
            if (ImGui::Selectable(againstName(k).c_str(), k == compareWith_)) compareWith_ = k;
        ImGui::EndCombo();
    }
    if (busy) ImGui::EndDisabled();
    if (busy) {
        const bool tuning = tuneRun_.running();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                          (tuning ? tuneStart_ : simulationStart_))
                .count();
        // chosen can be read without a test here, because both places that set checking to true
        // have set chosen just before.
        const std::string what = tuning ? "Tuning:"
                                 : tuned_ && tuned_->checking
                                     ? "Checking " + std::to_string(*tuned_->chosen) + " moves:"
                                     : "Playing";
        ImGui::Text("%s %d plays as %s ... %.1f s", what.c_str(), plays_, kPersonas[persona_],
                    seconds);
        ImGui::SameLine();
        if (ImGui::Button("Cancel")) {
            // The button stands for whichever of the two is running. They exclude each other,
            // since StartSimulationAt refuses during a tune's run and StartTune refuses during a
            // simulation.
            simulation_.Cancel();
            tuneRun_.Cancel();
        }
    }
    if (!simulationNotice_.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kError);
        ImGui::TextWrapped("%s", simulationNotice_.c_str());
        ImGui::PopStyleColor();
    }
    if (!tuneNotice_.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kWarning);
        ImGui::TextWrapped("%s", tuneNotice_.c_str());
        ImGui::PopStyleColor();
    }

    DrawComparison();
    // The tune is drawn before the simulation because DrawSimulated contains the export buttons,
    // and a PNG export reads tuneChartArea_, which DrawTuned sets afresh in each frame.
    DrawTuned();
    DrawSimulated();
    ImGui::End();
}

void EditorPanel::DrawTuned() {
    // The area is cleared first, so on the early returns below no place of a chart that is no
    // longer on screen is left for an export to use.
    tuneChartArea_.reset();
    if (!tuned_ || tuned_->curve.empty()) return;
    // A tune belongs to the level it ran for; another level open hides it.
    const TileManager* editor = TileManager::instance.Get();
    if (!editor || editor->activeLevelID != tuned_->index) return;
    const auto moves = [](int count) {
        return std::to_string(count) + (count == 1 ? " move" : " moves");
    };
    ImGui::Separator();
    if (tuned_->checking)
        ImGui::Text("Tuning level %d for %s: playing %s", tuned_->index, tuned_->bot.c_str(),
                    moves(*tuned_->chosen).c_str());
    else if (tuned_->chosen)
        ImGui::Text("Level %d tuned for %s: %s reach %d %%", tuned_->index, tuned_->bot.c_str(),
                    moves(*tuned_->chosen).c_str(), static_cast<int>(tuned_->target * 100.0 + 0.5));
    else
        ImGui::Text("Level %d tuned for %s: no limit up to %d reaches %d %%", tuned_->index,
                    tuned_->bot.c_str(), tuned_->ceiling,
                    static_cast<int>(tuned_->target * 100.0 + 0.5));
    // From just before the first win to a little past the answer: the rest says little.
    int first = 0;
    // This skips the limits without a win, then steps back one so that the rise from zero can be
    // seen. If the first win is at index 11, drawing begins at 10. Without any win at all, just
    // the curve's last point remains.
    while (first < static_cast<int>(tuned_->curve.size()) &&
           tuned_->curve[static_cast<std::size_t>(first)].wins == 0)
        ++first;
    first = std::max(first - 1, 0);
    // The curve's index i belongs to limit i + 1, hence the - 1. A chosen limit of 20 has index
    // 19, so drawing stops at index 25, which is limit 26, or earlier where the curve ends.
    // Without a chosen limit the curve is drawn to its end.
    const int last = std::min(static_cast<int>(tuned_->curve.size()) - 1,
                              tuned_->chosen ? *tuned_->chosen - 1 + 6 : tuned_->ceiling);
    std::vector<CurvePoint> points;
    for (int i = first; i <= last; ++i) {
        const LimitPoint& p = tuned_->curve[static_cast<std::size_t>(i)];
        const RateInterval ci = WilsonInterval(p.wins, tuned_->plays);
        points.push_back({static_cast<double>(p.moves), p.rate, ci.low, ci.high});
    }
    CurveLook chart;
    chart.id = "tuned";
    chart.xTitle = "move limit";
    chart.yTitle = "win rate";
    chart.height = 110.0f;  // with the simulation below, every goal's bar still shows
    chart.targetY = tuned_->target;
    if (tuned_->chosen) chart.chosenX = *tuned_->chosen;
    // The group turns the whole chart into one item, so the item rectangle read after EndGroup
    // covers the plot with its titles. ExportRun uses that rectangle for the PNG.
    ImGui::BeginGroup();
    DrawCurve(chart, points);
    ImGui::EndGroup();
    tuneChartArea_ = Area{{ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y},
                          {ImGui::GetItemRectSize().x, ImGui::GetItemRectSize().y}};
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextWrapped(
        "%d plays at %d moves, read off at each smaller limit (at most what that limit wins).",
        tuned_->plays, tuned_->ceiling);
    if (!tuned_->checked.empty()) {
        std::string played = "Played:";
        for (const auto& [limit, rate] : tuned_->checked) {
            char each[48];
            // "Played:" is 7 characters long, so a longer string means that a rate has already
            // been added and a comma is due: "Played: 18 moves 47.0 %, 19 moves 52.5 %".
            std::snprintf(each, sizeof each, "%s %s %.1f %%", played.size() > 7 ? "," : "",
                          (std::to_string(limit) + (limit == 1 ? " move" : " moves")).c_str(),
                          100.0 * rate);
            played += each;
        }
        ImGui::TextWrapped("%s", played.c_str());
    }
    // The planner weighs the moves it has left, so its plays at a smaller limit differ a little.
    if (tuned_->bot == "planner")
        ImGui::TextWrapped("For the planner this is an estimate; the run below is measured.");
    ImGui::PopStyleColor();
}

// The returned list is a cache that is emptied or rebuilt by a later call, so callers should not
// hold the reference across frames. It is empty while a run is under way or when there is no
// result.
const std::vector<EditorPanel::WatchablePlay>& EditorPanel::watchablePlays() {
    // Read once per finished run: the files stay until the next run starts.
    if (!simulation_.result() || simulation_.running()) {
        watchable_.clear();
        watchableOf_ = nullptr;
        return watchable_;
    }
    // The start time tells one run from the next, as simulation_ is the same object for all of
    // them. With the same start time the list is reused, which spares loading the replay files in
    // each frame.
    if (watchableOf_ == &simulation_ && watchableStart_ == simulationStart_) return watchable_;
    watchable_.clear();
    watchableOf_ = &simulation_;
    watchableStart_ = simulationStart_;
    for (const auto& [play, file] : simulation_.replays()) {
        std::string why;
        const std::optional<Replay> replay = Replay::Load(file.string(), &why);
        // A replay that cannot be loaded is left out of the list, so that play gets no button and
        // WatchPlay reports that it has no replay.
        if (!replay) continue;
        WatchablePlay each{play, file, false, 0.0};
        // rfind with position 0 can match only at the start of the string, which makes it a test
        // for the prefix. One such event is enough to count the play as won. The frames hold
        // durations, and their sum is the length shown in the tooltip.
        for (const std::string& event : replay->endAnalytics)
            each.won = each.won || event.rfind("custom LevelSuccess:", 0) == 0;
        for (float frame : replay->frames)
            each.seconds += frame;
        watchable_.push_back(std::move(each));
    }
    return watchable_;
}

// Plays are looked up by their number, not by their place in the list, since unreadable ones are
// missing from it. The notice is drawn in the controls panel, which comes before the results, so a
// failure from a button here shows in the next frame.
bool EditorPanel::WatchPlay(int play) {
    for (const WatchablePlay& each : watchablePlays()) {
        if (each.play != play) continue;
        PlaySettings settings;
        settings.executable = settings_.executable;
        settings.extraArguments = playArguments_;
        std::string reason;
        if (!play_.StartReplay(each.file, settings, &reason)) {
            playNotice_ = "The replay cannot start: " + reason + ".";
            return false;
        }
        playNotice_.clear();
        return true;
    }
    playNotice_ = "There is no replay of play " + std::to_string(play) + ".";
    return false;
}

// A negative compareWith means the same entry as it stands in the saved catalogue; otherwise it is
// an index into the catalogue as edited, and the caller has to keep it in range. PlayedNow has
// already checked the edited level, so just the other side is checked here.
bool EditorPanel::StartCompare(int compareWith) {
    std::string why;
    std::optional<Played> played = PlayedNow(&why);
    compareNotice_ = why;
    if (!played) return false;
    const TileManager* editor = TileManager::instance.Get();
    if (simulation_.running() || tuneRun_.running()) {
        compareNotice_ = "A simulation is under way; wait for it or cancel it.";
        return false;
    }
    // The catalogue is moved out of played, so from here on only played's index may be used. The
    // other side therefore copies its catalogue from edited.
    SideBySide::Side edited{std::move(played->catalogue), played->index,
                            "level " + std::to_string(played->index) + " as edited"};
    SideBySide::Side other;
    if (compareWith < 0) {
        other.catalogue = editor->savedCatalogue();
        other.index = played->index;
        other.name = "level " + std::to_string(played->index) + " as saved";
        // A level added since the last save has no counterpart in the saved catalogue, so its
        // index can lie past the end and must be caught before CheckLevel reads the entry.
        if (other.index >= static_cast<int>(other.catalogue.levels.size())) {
            compareNotice_ = "Level " + std::to_string(other.index) +
                             " is not in the level file yet: save it, or compare with another.";
            return false;
        }
    } else {
        other.catalogue = edited.catalogue;
        other.index = compareWith;
        other.name = "level " + std::to_string(compareWith);
    }
    const std::vector<LevelFinding> findings =
        CheckLevel(other.catalogue.levels[static_cast<std::size_t>(other.index)], other.index);
    for (const LevelFinding& f : findings)
        if (f.error) {
            compareNotice_ = "The " + other.name + " cannot be played: " + f.text + ".";
            return false;
        }
    if (!compare_.Start(std::move(edited), std::move(other), kPersonas[persona_], plays_, settings_,
                        &why)) {
        compareNotice_ = "The comparison cannot start: " + why + ".";
        return false;
    }
    compareNotice_.clear();
    return true;
}

void EditorPanel::DrawComparison() {
    if (!compareNotice_.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kError);
        ImGui::TextWrapped("%s", compareNotice_.c_str());
        ImGui::PopStyleColor();
    }
    if (!compare_.started()) return;
    ImGui::Separator();
    if (compare_.running()) {
        ImGui::Text("Comparing %s with %s ...", compare_.editedName().c_str(),
                    compare_.otherName().c_str());
        ImGui::SameLine();
        if (ImGui::Button("Cancel##compare")) compare_.Cancel();
        // The results are not read while the comparison runs, so the figures below belong to two
        // finished runs.
        return;
    }
    const std::optional<SimulatedLevel> a = compare_.edited().result();
    const std::optional<SimulatedLevel> b = compare_.other().result();
    // One side without a result is enough to give up. The reason comes from the edited side when
    // that one failed, otherwise from the other.
    if (!a || !b) {
        ImGui::TextColored(kError, "No comparison: %s",
                           (!a ? compare_.edited() : compare_.other()).failure().c_str());
        return;
    }
    ImGui::TextWrapped("Side by side: %d plays each as %s, on seeds %u to %u", a->plays,
                       compare_.bot().c_str(), compare_.seed(),
                       compare_.seed() + static_cast<std::uint32_t>(a->plays) - 1);
    for (const auto& [name, run] :
         {std::pair{&compare_.editedName(), &*a}, std::pair{&compare_.otherName(), &*b}})
        ImGui::TextWrapped("%s, %d moves: %.1f %% (%.1f-%.1f %%)", name->c_str(), run->moveLimit,
                           100.0 * run->winRate(), 100.0 * run->winRateLow,
                           100.0 * run->winRateHigh);
    const RateDifference d = DifferenceOfRates(a->wins, a->plays, b->wins, b->plays);
    // The difference counts as real when its 95 % interval leaves out zero. From +1.2 to +6.8
    // points it does; from -0.5 to +4.0 the interval contains zero, and the line says "within
    // chance".
    const bool real = d.low > 0.0 || d.high < 0.0;
    ImGui::PushStyleColor(ImGuiCol_Text,
                          real ? kGood : ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextWrapped(
        "Difference %+.1f points (95 %%: %+.1f to %+.1f): %s", 100.0 * d.difference, 100.0 * d.low,
        100.0 * d.high,
        real ? (d.difference > 0 ? "the edited level wins more" : "the edited level wins less")
             : "within chance");
    ImGui::PopStyleColor();
}

// The result is joined with the level index and seed noted when the run started, not with the
// current settings, because the designer may have changed the seed since. There is nothing to show
// without both a result and that record.
std::optional<ExportedRun> EditorPanel::ShownRun() const {
    const std::optional<SimulatedLevel> run = simulation_.result();
    if (!run || !simulated_) return std::nullopt;
    ExportedRun shown;
    shown.entry = simulated_->index;
    shown.seed = simulatedSeed_;
    shown.run = *run;
    // The tune's curve goes with it when the run is the tune's own.
    if (tuned_ && tuned_->index == simulated_->index && !tuned_->curve.empty())
        shown.tune = ExportedTune{tuned_->target, tuned_->ceiling, tuned_->plays, tuned_->curve,
                                  tuned_->chosen};
    return shown;
}

bool EditorPanel::ExportRun(Export kind) {
    const std::optional<ExportedRun> shown = ShownRun();
    if (!shown) {
        exportNotice_ = "Nothing to export: simulate first.";
        return false;
    }
    std::error_code error;
    const std::filesystem::path folder = exportFolder.empty() ? std::filesystem::current_path(error)
                                                              : std::filesystem::path(exportFolder);
    // This also catches a failed current_path above: it returns an empty path, which is not a
    // directory, so the export is refused instead of writing somewhere unexpected.
    if (!std::filesystem::is_directory(folder, error)) {
        exportNotice_ = "Not exported: " + folder.string() + " is not a folder.";
        return false;
    }
    const std::filesystem::path stem = folder / ExportStem(*shown);
    if (kind == Export::Png) {
        // A chart can only be read from the window once it has been drawn, so the PNG is queued
        // with its rectangle and WritePendingCharts does the work later. True here means queued,
        // not written; the notice is replaced when the outcome is known. The tune's chart joins
        // only if it is on screen.
        pendingCharts_.emplace_back(histogramArea_, stem.string() + ".png");
        if (tuneChartArea_)
            pendingCharts_.emplace_back(*tuneChartArea_, stem.string() + "-tune.png");
        exportNotice_ = "Writing the chart ...";
        return true;
    }
    const std::filesystem::path file = stem.string() + (kind == Export::Csv ? ".csv" : ".json");
    std::string why;
    if (!WriteTextFileAtomically(file, kind == Export::Csv ? RunCsv(*shown) : RunJson(*shown),
                                 &why)) {
        exportNotice_ = "Not exported: " + why;
        return false;
    }
    exportNotice_ = "Wrote " + file.string();
    return true;
}

// This has to be called after the frame with the charts has been drawn, while their rectangles
// still match the picture.
void EditorPanel::WritePendingCharts() {
    if (pendingCharts_.empty()) return;
    std::string written;
    // The queue is emptied before the first chart is written, so a failure is reported once and is
    // not tried again in each later frame. On a failure the charts that come after it are dropped
    // as well.
    for (const auto& [area, file] : std::exchange(pendingCharts_, {})) {
        // This text is what the designer reads when no chartWriter is set; a writer that fails can
        // replace it with its own reason.
        std::string why = "no window to read the chart from";
        if (!chartWriter || !chartWriter(area, file, &why)) {
            exportNotice_ = "Not exported: " + why;
            return;
        }
        written += (written.empty() ? "" : " and ") + file.string();
    }
    exportNotice_ = "Wrote " + written;
}

void EditorPanel::DrawExport() {
    ImGui::TextUnformatted("Export to");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(140.0f);
    ImGui::InputTextWithHint("##folder", "this folder", &exportFolder);
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("The folder the files go to (empty: the editor's working folder)");
    for (const auto& [label, kind] :
         {std::pair{"CSV", Export::Csv}, std::pair{"JSON", Export::Json},
          std::pair{"PNG", Export::Png}}) {
        ImGui::SameLine();
        if (ImGui::SmallButton(label)) ExportRun(kind);
    }
    if (!exportNotice_.empty()) ImGui::TextWrapped("%s", exportNotice_.c_str());
}

// An empty string means that the run still matches the level. The index is tested against the
// catalogue first, since deleting levels can leave it past the end. The comparison covers the
// whole level, including the move limit that was played.
std::string EditorPanel::ShownRunWarning() const {
    const TileManager* editor = TileManager::instance.Get();
    if (!editor || !simulated_ || !simulation_.result()) return "";
    // Compared with the catalogue as a save would write it, so an edit, a delete or a move of
    // levels made since (directly or by undo) shows whichever level is open.
    const Levels::LevelList now = editor->CatalogueWithTiles();
    const auto index = static_cast<std::size_t>(simulated_->index);
    const std::string level = "Level " + std::to_string(simulated_->index);
    if (index >= now.levels.size()) return level + " is no longer in the catalogue.";
    if (now.levels[index] != simulated_->level) return level + " has changed since this run.";
    return "";
}

void EditorPanel::DrawSimulated() {
    const std::optional<SimulatedLevel> run = simulation_.result();
    if (!run || !simulated_) {
        // Three cases without a result are told apart: a failure shows its reason, a cancelled run
        // shows a short note, and a run still under way or not yet started shows nothing here.
        if (simulation_.started() && !simulation_.running() && !simulation_.failure().empty() &&
            !simulation_.cancelled()) {
            ImGui::PushStyleColor(ImGuiCol_Text, kError);
            ImGui::TextWrapped("The simulation failed: %s", simulation_.failure().c_str());
            ImGui::PopStyleColor();
        } else if (simulation_.cancelled() && !simulation_.running()) {
            ImGui::TextColored(kWarning, "Cancelled.");
        }
        return;
    }
    ImGui::Separator();
    ImGui::Text("Level %d, %d moves, as %s%s", simulated_->index, run->moveLimit, run->bot.c_str(),
                simulated_->index != run->level ? " (played as level 28)" : "");
    if (const std::string warning = ShownRunWarning(); !warning.empty())
        ImGui::TextColored(kWarning, "%s", warning.c_str());
    ImGui::Text("Win rate  %.1f %%  (%d of %d)", 100.0 * run->winRate(), run->wins, run->plays);
    ImGui::TextDisabled("95 %% confidence: %.1f to %.1f %%", 100.0 * run->winRateLow,
                        100.0 * run->winRateHigh);
    ImGui::TextWrapped("Moves used: median %.1f, middle half %.1f to %.1f",
                       CountsQuantile(run->movesHistogram, 0.5),
                       CountsQuantile(run->movesHistogram, 0.25),
                       CountsQuantile(run->movesHistogram, 0.75));
    // Attempts by the moves they used, 1 to the limit (a win can stop short of it).
    const int bins = std::clamp(
        std::max(run->moveLimit, static_cast<int>(run->movesHistogram.size()) - 1), 1, 500);
    std::vector<int> counts(static_cast<std::size_t>(bins), 0);
    // Bar m - 1 holds the attempts that used m moves; entry 0 of the histogram has no bar. What
    // lies beyond the last bar is added to it: with 500 bars, attempts of 740 moves land in
    // counts[499], so they still show.
    for (std::size_t m = 1; m < run->movesHistogram.size(); ++m)
        counts[std::min(m, counts.size()) - 1] += run->movesHistogram[m];
    HistogramLook histogram;
    histogram.id = "moves";
    histogram.xTitle = "moves used";
    histogram.yTitle = "attempts";
    histogram.markX = run->moveLimit;
    histogram.height = 90.0f;
    ImGui::BeginGroup();
    DrawHistogram(histogram, counts);
    ImGui::EndGroup();
    histogramArea_ = {{ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y},
                      {ImGui::GetItemRectSize().x, ImGui::GetItemRectSize().y}};
    // This follows the histogram because a PNG export takes histogramArea_ at the moment of the
    // click, and the area has just been set for this frame.
    DrawExport();

    if (!run->goals.empty()) {
        ImGui::TextUnformatted("Goals met");
        for (std::size_t g = 0; g < run->goals.size(); ++g) {
            const SimulatedGoal& goal = run->goals[g];
            char label[64];
            std::snprintf(label, sizeof label, "%d of %d", goal.met, run->plays);
            ImGui::Text("%zu. %d %s", g + 1, goal.target, goal.kind.c_str());
            ImGui::SameLine(110.0f);
            // The test keeps a run without plays from dividing by zero. The cast makes the
            // division one of floats; in ints a goal met in 30 of 100 plays would give 0 instead
            // of 0.3.
            ImGui::ProgressBar(run->plays > 0 ? static_cast<float>(goal.met) / run->plays : 0.0f,
                               ImVec2(-1.0f, 0.0f), label);
        }
    }

    // The first plays, by outcome: each button plays that play again in the game's window.
    const std::vector<WatchablePlay>& plays = watchablePlays();
    if (plays.empty()) return;
    ImGui::TextUnformatted("Watch a play");
    // A click is noted and acted on after both rows are drawn, so starting the game does not
    // interrupt the loops over the cached list.
    std::optional<int> chosen;
    const ImGuiStyle& style = ImGui::GetStyle();
    const float rightEdge = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    const float indent = ImGui::CalcTextSize("lost").x;
    for (const bool won : {true, false}) {
        // "won " is padded to the length of "lost" so that the buttons of both rows begin at about
        // the same place. indent is the width of "lost" and serves the wrapped lines below.
        ImGui::TextDisabled(won ? "won " : "lost");
        if (std::none_of(plays.begin(), plays.end(),
                         [&](const WatchablePlay& each) { return each.won == won; })) {
            ImGui::SameLine();
            ImGui::TextDisabled("none among the plays kept");
        }
        for (const WatchablePlay& each : plays) {
            if (each.won != won) continue;
            const std::string label = std::to_string(each.play);
            const float width = ImGui::CalcTextSize(label.c_str()).x + 2.0f * style.FramePadding.x;
            // Beside the last item while the button ends inside the window, else on a line of its
            // own, under the first button of the outcome.
            if (ImGui::GetItemRectMax().x + style.ItemSpacing.x + width > rightEdge)
                ImGui::Dummy(ImVec2(indent, 0.0f));
            ImGui::SameLine();
            ImGui::PushID(each.play);
            if (ImGui::SmallButton(label.c_str())) chosen = each.play;
            if (ImGui::IsItemHovered())
                ImGui::SetTooltip("Watch play %d (seed %u): %s after %.0f s", each.play,
                                  settings_.seed + static_cast<unsigned>(each.play),
                                  won ? "won" : "lost", each.seconds);
            ImGui::PopID();
        }
    }
    if (chosen) WatchPlay(*chosen);
}

}  // namespace cl
