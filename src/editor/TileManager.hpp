// SPDX-License-Identifier: MIT
// TileManager: the level editor. It shows the design text of one catalogue level as a grid of
// tiles, lets the designer paint tile kinds, select a rectangle of tiles to copy, cut, paste,
// fill or mirror (TileGrid), make a fresh grid or a new level, edit the level's
// moves, colours and goals, duplicate, delete and reorder levels, undo and redo every edit, and
// writes the tiles back as the level's design text, the whole catalogue to the level file and the
// text to the clipboard. One per editor scene; the catalogue itself is held by Levels.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Levels.hpp"
#include "editor/TileGrid.hpp"
#include "levels/DesignText.hpp"
#include "levels/LevelCheck.hpp"
#include "platform/Component.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Ref.hpp"
#include "platform/Scene.hpp"

namespace cl {

class Dropdown;
class GameObject;
class InputField;
class Tile;

class TileManager : public Component, public KeyHandler {
  public:
    // A tile's kind: the cell code of the design text it stands for.
    using TileType = CellCode;
    static constexpr int kTileTypeCount = 5;
    // The largest grid the size inputs may ask for: the board's own limits, where the rows count
    // the closed row below the listed ones, so a grid made here always reads back.
    static constexpr int kMaxGridWidth = kMaxGridColumns;
    static constexpr int kMaxGridHeight = kMaxGridRows - 1;

    // What the editor tells the designer on screen after an operation.
    struct Notice {
        std::string text;
        bool error = false;
    };

    Ref<InputField> widthInput;
    Ref<InputField> heightInput;
    Ref<Dropdown> typesDropDown;  // option k is TileType k
    Ref<Dropdown> levelDropDown;  // option k is catalogue index k
    static inline thread_local Ref<TileManager> instance;
    TileType targetType = TileType::CLEAR;
    Ref<GameObject> tilesParent;
    Prefab tile;  // carries a Tile
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t activeLevelID = 0;
    std::string levelData;
    std::array<std::string, kTileTypeCount> sprites;  // picture of each TileType, by value

    // Puts a saved design text on the system clipboard; false when it could not. The window
    // installs the real clipboard; headless there is none and saving says so.
    std::function<bool(const std::string& text)> clipboard;
    // What the system clipboard holds as text, for pasting a design text; none without one.
    std::function<std::optional<std::string>()> clipboardText;

    // What a press on a tile does: paint it with targetType, or start a selected rectangle that
    // a drag stretches.
    enum class Tool { Paint, Select };
    Tool tool = Tool::Paint;

    // Entries the tutorial scripts are tied to: never moved or deleted, nothing inserted before
    // them.
    static constexpr int kFixedLevels = 4;

    // A fresh grid of template tiles of the size typed in the two inputs. A size that is not a
    // whole number from 1 to its limit is refused with a notice, and the tiles stay as they
    // were.
    void CreateGrid();
    // Inserts an empty level after the edited one, gives it a fresh grid from the size inputs
    // and edits it. With a bad size nothing is inserted or cleared.
    void NewLevel();
    // Writes the tiles as the edited level's design text; with forNewLevel false (the save
    // control) also writes the whole catalogue to the level file, atomically, and copies the text
    // to the clipboard. Tiles with a width of 0 are refused with a notice, nothing written.
    void WriteArray(bool forNewLevel);
    // Loads the level chosen in levelDropDown. Tile edits of the level left go into the catalogue
    // in memory first (they stay unsaved, and undo can take them back).
    void SelectLevel();
    // targetType = the kind chosen in typesDropDown.
    void TargetTypeChange();
    TileType GetTargetTileType() const { return targetType; }

    // Steps of the operations above.
    // Tiles from levelData. A character that is not a digit, blank, comma or brace stops the
    // reading there with a notice: the tiles made so far stay, width and height keep their old
    // values and the grid is not framed anew.
    void ReadArray();
    // Removes every tile at once (they leave tilesParent now and are gone at the end of the
    // frame) and puts tilesParent back at the origin.
    void ClearGrid();
    // From width 6 on the camera's size follows the width; then centres the grid on the origin.
    void ReLocateGrid();
    // Refills levelDropDown with "Level 0", "Level 1", ... and shows activeLevelID.
    void DropDownUpdate();

    // Painting: the pressed tile takes targetType, and so does every tile the held pointer passes
    // over between from and to (viewport pixels).
    void Paint(Tile& pressed);
    void PaintAlong(glm::vec2 from, glm::vec2 to);
    // A press on a tile and the held pointer's move, by the tool chosen.
    void PressTile(Tile& pressed);
    void DragFromTile(glm::vec2 from, glm::vec2 to);

    // The tile tools. Each is one undo step; without a selection the tools that need a rectangle
    // work on the whole grid, and a paste lands at the top-left tile.
    const std::optional<TileRect>& selection() const { return selection_; }
    void Select(std::optional<TileRect> rect);
    // The tile kinds as a grid (tiles a ragged design text left out read as closed).
    TileGrid GridOfTiles() const;
    // Copies the selected tiles (and puts their design text on the clipboard); Cut also closes
    // them. False, with a notice, when there are no tiles.
    bool CopySelection();
    bool CutSelection();
    // Lays the piece copied last (or a design text) over the tiles at the selection's top-left;
    // what falls past the grid's edge is dropped. False, with a notice, when there is nothing to
    // paste or the text is not a design text.
    bool PasteCopied();
    bool PasteDesignText(std::string_view text);
    // Pastes the system clipboard's design text.
    bool PasteClipboard();
    void FillSelection();
    void MirrorSelection(bool leftRight);
    const std::optional<TileGrid>& copied() const { return copied_; }

    // The design text the tiles make now, as WriteArray would write it; none when tiles exist
    // but width is 0 (rows of no length cannot be written).
    std::optional<std::string> DesignTextOfTiles() const;
    // The tiles, in child order (row by row from the top). Valid within the current call.
    std::vector<Tile*> tiles() const;
    // The level file as the editor writes it: Levels' path resolved against the assets root.
    std::filesystem::path levelFile() const;
    // Edits that are not in the level file yet: the catalogue, with the tiles as the edited
    // level's design text, differs from what was last loaded or saved.
    bool unsaved() const;
    // The catalogue as the level file holds it: last loaded or saved.
    const Levels::LevelList& savedCatalogue() const { return saved_; }

    // The level being edited, or nullptr when the catalogue is empty. Its move limit, colour
    // count and goals are edited in place; the design text stays in the tiles until written.
    Levels::Level* EditedLevel();
    const Levels::Level* EditedLevel() const {
        return const_cast<TileManager*>(this)->EditedLevel();
    }
    // What keeps the edited level, with the tiles as they are now, from being played or saved.
    std::vector<LevelFinding> EditedLevelFindings() const;
    // The catalogue with the tiles written into the edited level, as a save would write it.
    Levels::LevelList CatalogueWithTiles() const;

    // Level list edits. Each refuses, with the reason in *why, what would move or delete entries
    // 0 to kFixedLevels - 1 or leave fewer than kPlayedLevelCount levels.
    bool CanDeleteLevel(std::string* why) const;
    bool CanMoveLevel(int delta, std::string* why) const;
    // Inserts a copy of the edited level (its tiles as they are now) after it, or after the
    // fixed entries, and edits the copy.
    void DuplicateLevel();
    // Removes the edited level and edits the one that took its place (the panel asks first).
    void DeleteLevel();
    // Swaps the edited level with its neighbour delta (-1 or +1) places away; it stays edited.
    void MoveLevel(int delta);

    // Undo and redo. Every change of the catalogue, the edited level or the tiles becomes one
    // step when it is over: CommitStep runs once a frame while no stroke or typing is under way,
    // so one paint stroke, one typed field or one button is one step.
    void CommitStep();
    bool Undo();
    bool Redo();
    bool canUndo() const { return !past_.empty(); }
    bool canRedo() const { return !future_.empty(); }
    // Set by the controls while the designer is in the middle of an edit (typing in a field);
    // no step is taken until it is false again.
    bool editInProgress = false;
    // The latest notice; empty text when there is nothing to say.
    const Notice& notice() const { return notice_; }

    // The size inputs were typed in: a notice about a size they refused is brought up to date
    // (gone once both sizes are whole numbers in range).
    void SizeInputsChanged();

    // A whole number from 1 to max, or none with the reason in *why.
    static std::optional<int> ParseGridSide(std::string_view text, std::string_view what, int max,
                                            std::string* why);

    // Keys 0 to 4 choose the kind to paint with.
    void OnKeyDown(Key key) override;

  protected:
    void Awake() override;
    // The editor's start-up: level 0's tiles, and a notice when the level file did not load.
    void Start() override;
    // Takes the frame's edit as an undo step once no stroke is held.
    void Update() override;

  private:
    // Everything undo brings back: the catalogue, which level is edited, and its tiles.
    struct TileState {
        TileType type = TileType::CLEAR;
        glm::vec3 position{0.0f};
        friend bool operator==(const TileState&, const TileState&) = default;
    };
    struct EditorState {
        std::shared_ptr<const Levels::LevelList> levels;
        int active = 0;
        std::string levelData;
        std::vector<TileState> tiles;
        int width = 0;
        int height = 0;
        bool tilesEdited = false;
    };

    GameObject& MakeTile(glm::vec3 localPosition);
    bool ReadGridSize(int& columns, int& rows);
    // The reason the size inputs are refused, or none.
    std::optional<std::string> GridSizeProblem() const;
    void Tell(std::string text, bool error = false);
    void ShowSizeInInputs();
    // Writes edited tiles into the catalogue in memory; false when they make no design text.
    bool KeepTileEdits();
    // Edits catalogue entry index: its tiles, the level list and the size inputs.
    void EditLevel(int index);
    // The first index a new entry may take after the edited one.
    int InsertionIndex() const;
    EditorState Capture() const;
    void Restore(const EditorState& state);
    static bool SameEdit(const EditorState& a, const EditorState& b);
    // Undo or redo: the state now goes onto `to`, the last of `from` comes back.
    bool StepBetween(std::vector<EditorState>& from, std::vector<EditorState>& to);

    // Sets the tiles' kinds from grid (same size as the tiles'); marks the tiles edited when one
    // changed.
    void SetTiles(const TileGrid& grid);
    // The grid position of a tile (its place under tilesParent).
    static glm::ivec2 CellOf(const Tile& tile);
    void ShowSelection();
    bool CopyOut(bool cut);
    TileRect SelectionOrWhole() const;

    std::optional<TileRect> selection_;
    std::optional<glm::ivec2> selectionAnchor_;
    std::optional<TileGrid> copied_;
    Notice notice_;
    bool sizeNotice_ = false;  // the notice says why a size was refused
    bool tilesEdited_ = false;
    // The catalogue as the level file holds it (last loaded or saved).
    Levels::LevelList saved_;
    std::optional<EditorState> current_;
    std::vector<EditorState> past_;
    std::vector<EditorState> future_;
    // The level file exists but did not load: saving would replace what is in it.
    bool fileUnreadable_ = false;
};

}  // namespace cl
