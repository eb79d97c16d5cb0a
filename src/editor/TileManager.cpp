// SPDX-License-Identifier: MIT
#include "editor/TileManager.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "board/Levels.hpp"
#include "editor/Dropdown.hpp"
#include "editor/InputField.hpp"
#include "editor/Tile.hpp"
#include "levels/LevelCheck.hpp"
#include "platform/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Resources.hpp"
#include "platform/Singleton.hpp"
#include "platform/TextFile.hpp"

namespace cl {
namespace {

// How finely a drag between two frames is searched for tiles it crossed, in viewport pixels; far
// below a tile's size at any sensible zoom, so a quick stroke skips none.
constexpr float kPaintStepPixels = 4.0f;
// Bounds the work of one drag event. Up to 4096 * 4 = 16384 pixels the samples stay at most 4
// pixels apart; a longer jump is searched more coarsely.
constexpr int kMaxPaintSteps = 4096;

// A character of a design text as a designer can read it in a notice.
std::string Shown(char ch) {
    // char may be signed, so a byte from 0x80 up could be negative; the cast keeps the range test
    // right and makes the hex form two digits long.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x21 && byte < 0x7f) return std::string("\"") + ch + "\"";
    if (ch == ' ') return "a blank";
    if (ch == '\n') return "a line break";
    if (ch == '\t') return "a tab";
    char hex[16];
    std::snprintf(hex, sizeof hex, "byte 0x%02X", byte);
    return hex;
}

// Shrinks the view from both ends without copying, so the result points into the caller's text and
// lasts no longer than that does. A text of blanks alone comes back empty.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

void TileManager::Awake() {
    ClaimSingleton(instance, *this);
}

void TileManager::Start() {
    // Levels loaded its file when it was created, before this runs. A file that is there but did
    // not load must not be overwritten by the little that is in memory.
    const std::filesystem::path file = levelFile();
    std::string problem;
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) {
        // problem takes the read failure's message or, once the text is in hand, the first finding
        // of kind Error. A list that reads ok clears it, and an empty string after this block
        // leaves saving on.
        if (const auto text = ReadTextFile(file, Levels::kMaxFileBytes, &problem)) {
            const Levels::ReadResult read = Levels::ReadLevelList(*text);
            for (const Levels::Problem& p : read.problems)
                if (p.kind == Levels::Problem::Kind::Error && problem.empty())
                    problem = p.Describe();
            if (read.ok()) problem.clear();
        }
        fileUnreadable_ = !problem.empty();
    }

    activeLevelID = 0;
    DropDownUpdate();
    const Levels* levels = Levels::instance.Get();
    levelData = levels && !levels->levels.levels.empty() ? levels->levels.levels[0].levelDesign
                                                         : std::string();
    ReadArray();
    // saved_ is the catalogue that unsaved() compares with. The CommitStep after it finds no
    // current step, so it records the loaded state as the one where undo ends.
    if (levels) saved_ = levels->levels;
    CommitStep();

    if (fileUnreadable_) {
        // Told after ReadArray, so that this notice replaces one about a faulty design text; the
        // unreadable file matters more.
        Tell(file.string() + " did not load (" + problem +
                 "). Saving is off so that it is not replaced; mend or move the file and reopen.",
             true);
    } else if (!levels || levels->levels.levels.empty()) {
        Tell("No levels in " + file.string() + " yet: make a new level to begin.");
    }
}

// Without a Levels object the path comes from a default-built one, so notices can still name the
// file.
std::filesystem::path TileManager::levelFile() const {
    const Levels* levels = Levels::instance.Get();
    return resources().Resolve(levels ? levels->path : Levels{}.path);
}

// Replaces the notice and marks it as not being about the grid size. A caller whose notice is
// about the size must set sizeNotice_ after this call, as ReadGridSize does.
void TileManager::Tell(std::string text, bool error) {
    notice_ = {std::move(text), error};
    sizeNotice_ = false;
}

// Both tile and tilesParent must be set, as neither is checked here. The position is local to
// tilesParent, so ReLocateGrid can shift the whole grid without changing any tile's cell.
GameObject& TileManager::MakeTile(glm::vec3 localPosition) {
    GameObject& made = scene().Instantiate(tile, &tilesParent->transform());
    made.transform().localPosition = localPosition;
    return made;
}

// The tiles come in child order, which is the order they were made in. DesignTextOfTiles relies on
// that being row by row from the top, so whatever makes tiles must keep to it.
std::vector<Tile*> TileManager::tiles() const {
    std::vector<Tile*> found;
    const GameObject* parent = tilesParent.Get();
    if (!parent) return found;
    const Transform& t = parent->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (Tile* each = t.GetChild(i)->gameObject().GetComponent<Tile>()) found.push_back(each);
    return found;
}

void TileManager::DropDownUpdate() {
    Dropdown* list = levelDropDown.Get();
    if (!list) return;
    list->ClearOptions();
    const Levels* levels = Levels::instance.Get();
    const std::size_t count = levels ? levels->levels.levels.size() : 0;
    for (std::size_t k = 0; k < count; ++k)
        list->AddOption("Level " + std::to_string(k));
    // Refilling the list is not a choice: it must not reload the level under the designer.
    list->SetValueWithoutNotify(activeLevelID);
    list->RefreshShownValue();
}

void TileManager::SelectLevel() {
    const Dropdown* list = levelDropDown.Get();
    const Levels* levels = Levels::instance.Get();
    if (!list || !levels) return;
    const int chosen = list->value();
    if (chosen < 0 || chosen >= static_cast<int>(levels->levels.levels.size())) return;
    notice_ = {};
    // The tiles on screen go into the catalogue in memory first, because EditLevel replaces them
    // with the chosen level's. This must run while activeLevelID still names the old level.
    KeepTileEdits();
    EditLevel(chosen);
}

// Shows a catalogue entry without keeping the tiles on screen: ReadArray clears them and resets
// tilesEdited_. A caller that wants the edits calls KeepTileEdits before this. An index outside
// the catalogue changes nothing.
void TileManager::EditLevel(int index) {
    const Levels* levels = Levels::instance.Get();
    if (!levels || index < 0 || index >= static_cast<int>(levels->levels.levels.size())) return;
    activeLevelID = index;
    levelData = levels->levels.levels[static_cast<std::size_t>(index)].levelDesign;
    ReadArray();
    DropDownUpdate();
}

// Writes the tiles into the edited level in memory, not into the file. True also when there was
// nothing to keep; false when the tiles have no design text or there is no level, and then
// tilesEdited_ stays set.
bool TileManager::KeepTileEdits() {
    if (!tilesEdited_) return true;
    const std::optional<std::string> text = DesignTextOfTiles();
    Levels::Level* level = EditedLevel();
    if (!text || !level) return false;
    levelData = *text;
    level->levelDesign = levelData;
    tilesEdited_ = false;
    return true;
}

void TileManager::ShowSizeInInputs() {
    // An empty level has no size to show; the designer's last sizes are a better start.
    if (width <= 0 || height <= 0) return;
    if (InputField* w = widthInput.Get()) w->text = std::to_string(width);
    if (InputField* h = heightInput.Get()) h->text = std::to_string(height);
}

void TileManager::TargetTypeChange() {
    const Dropdown* list = typesDropDown.Get();
    if (!list) return;
    // The list's value is clamped before the cast, so targetType stays one of the editor's kinds
    // and is a valid index for the picture table.
    targetType = static_cast<TileType>(std::clamp(list->value(), 0, kTileTypeCount - 1));
}

void TileManager::ReadArray() {
    ClearGrid();
    tilesEdited_ = false;
    if (!tilesParent || !tile) return;
    const auto stop = [this](const std::string& why) {
        Tell("Level " + std::to_string(activeLevelID) + ": " + why + "; reading stopped there.",
             true);
    };
    // The game's own reading of the text, so the editor shows what a level will play as; the
    // tiles read before a fault stay for the designer to mend.
    DesignTextShape shape;
    if (!levelData.empty()) {
        if (std::optional<DesignTextError> error = MeasureDesignText(levelData, shape))
            return stop("the design text " + error->message);
    }
    int r = 0;  // rows opened
    int c = 0;  // the next column
    std::optional<int> w;
    DesignTextReader reader;
    reader.rowOpened = [&](int row) { r = row + 1; };
    reader.rowClosed = [&](int column) {
        // The first row to close sets the width and later rows do not change it. If no row closes,
        // w stays empty and the width becomes 0, a case DesignTextOfTiles refuses to write.
        if (!w) w = column;
        c = 0;
    };
    reader.codeRead = [&](int row, int column, int code) {
        GameObject& made =
            MakeTile(glm::vec3(static_cast<float>(column), static_cast<float>(-row), 0.0f));
        if (Tile* madeTile = made.GetComponent<Tile>()) {
            // The type is set directly and not clamped, so codes 5 to 9 keep their number for
            // writing back; SetType would do the same two steps.
            madeTile->type = static_cast<TileType>(code);
            madeTile->TileUpdate();
        }
        c = column + 1;
    };
    if (std::optional<DesignTextError> error = WalkDesignText(levelData, shape, reader)) {
        // If the fault lies at the very end of the text, the position equals its length;
        // std::string then gives a null character, which Shown prints as byte 0x00.
        const char ch = levelData[error->position];
        // A digit at the fault is a number the reader refused, so its own message explains more
        // than naming the character would.
        if (ch >= '0' && ch <= '9')
            return stop("the design text " + error->message + " (character " +
                        std::to_string(error->position) + ")");
        // A character that is no cell code gets a tile of the template's kind, as a partial read
        // leaves it.
        MakeTile(glm::vec3(static_cast<float>(c), static_cast<float>(1 - r), 0.0f));
        return stop("the design text has " + Shown(ch) + " at character " +
                    std::to_string(error->position) + ", which is not a cell code");
    }
    width = w.value_or(0);
    height = r;
    ReLocateGrid();
    ShowSizeInInputs();
}

// Turns a typed size into a number from 1 to max, or gives none and puts a sentence in *why, which
// begins with what. why may be null, as in ReadGridSize, where the value has already been checked.
std::optional<int> TileManager::ParseGridSide(std::string_view text, std::string_view what, int max,
                                              std::string* why) {
    const auto fail = [&](std::string reason) -> std::optional<int> {
        if (why) *why = std::string(what) + " " + reason;
        return std::nullopt;
    };
    const std::string range = "a whole number from 1 to " + std::to_string(max) + ".";
    const std::string_view digits = Trimmed(text);
    if (digits.empty()) return fail("is empty: type " + range);
    long long value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12x" and "1.5" leave stop
    // short of end and are refused. A number too big for long long still ends at end, and the next
    // check reports it as too large.
    if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range))
        return fail("\"" + std::string(digits) + "\" is not " + range);
    if (error == std::errc::result_out_of_range || value > max)
        return fail("is " + std::string(digits) + ": at most " + std::to_string(max) +
                    " fits a board.");
    if (value < 1) return fail("is " + std::string(digits) + ": a grid needs at least 1.");
    return static_cast<int>(value);
}

// Reports the width's problem before the height's, one at a time. A missing input field counts as
// empty text and so is a problem too.
std::optional<std::string> TileManager::GridSizeProblem() const {
    std::string why;
    const InputField* w = widthInput.Get();
    const InputField* h = heightInput.Get();
    if (!ParseGridSide(w ? w->text : std::string(), "Width", kMaxGridWidth, &why) ||
        !ParseGridSide(h ? h->text : std::string(), "Height", kMaxGridHeight, &why))
        return why;
    return std::nullopt;
}

bool TileManager::ReadGridSize(int& columns, int& rows) {
    if (const std::optional<std::string> why = GridSizeProblem()) {
        Tell(*why, true);
        // Set after Tell, which clears it. From here SizeInputsChanged may rewrite or remove the
        // notice as the designer types.
        sizeNotice_ = true;
        return false;
    }
    // Both fields exist and both values parse here, because GridSizeProblem found nothing wrong;
    // that is why they are dereferenced without a check.
    columns = *ParseGridSide(widthInput->text, "Width", kMaxGridWidth, nullptr);
    rows = *ParseGridSide(heightInput->text, "Height", kMaxGridHeight, nullptr);
    return true;
}

void TileManager::SizeInputsChanged() {
    // Leaves notices on other subjects alone: typing a size must not wipe out, say, a failed save.
    if (!sizeNotice_) return;
    if (const std::optional<std::string> why = GridSizeProblem()) {
        // Written straight to notice_, as Tell would clear sizeNotice_ and the next keystroke
        // could no longer update the message.
        notice_ = {*why, true};
    } else {
        notice_ = {};
        sizeNotice_ = false;
    }
}

void TileManager::CreateGrid() {
    // The sizes first: a refused size must not cost the designer the tiles on screen.
    int columns = 0;
    int rows = 0;
    if (!ReadGridSize(columns, rows)) return;
    if (!tilesParent || !tile) return;
    ClearGrid();
    width = columns;
    height = rows;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            MakeTile(glm::vec3(static_cast<float>(c), static_cast<float>(-r), 0.0f));
    ReLocateGrid();
    // A fresh grid counts as an edit whatever stood there before, since the level's design text
    // does not hold it yet. ClearGrid leaves this flag alone.
    tilesEdited_ = true;
    Tell("A fresh " + std::to_string(width) + " x " + std::to_string(height) + " grid.");
}

void TileManager::ClearGrid() {
    GameObject* parent = tilesParent.Get();
    if (!parent) return;
    Transform& grid = parent->transform();
    // Removal waits for the end of the frame, but the grid must be empty now: the tiles leave it
    // at once, hidden, so a new grid and the writing below see only the new tiles.
    for (int i = grid.childCount() - 1; i >= 0; --i) {
        GameObject& child = grid.GetChild(i)->gameObject();
        // Disabling the tile also hides its label, which is not its child and would otherwise stay
        // on screen until the tile is destroyed.
        child.SetActive(false);
        // Unparenting shortens the list being walked; going from the last index down keeps the
        // remaining indices valid.
        child.transform().SetParent(nullptr, false);
        scene().Destroy(child);
    }
    grid.localPosition = glm::vec3(0.0f);
    // A selection belongs to the tiles it was made on.
    selection_.reset();
    selectionAnchor_.reset();
}

// Centres the grid on its parent's origin: tiles stand 1 apart, so 9 columns and 10 rows shift it
// by (-4, 4.5). From 6 columns up the camera's size follows the width; a narrower grid leaves the
// camera as it is.
void TileManager::ReLocateGrid() {
    if (width >= 6)
        if (Camera* camera = Camera::main(scene()))
            camera->orthographicSize = static_cast<float>(width);
    if (GameObject* parent = tilesParent.Get())
        parent->transform().localPosition = glm::vec3(static_cast<float>(width - 1) * -0.5f,
                                                      static_cast<float>(height - 1) * 0.5f, 0.0f);
}

std::optional<std::string> TileManager::DesignTextOfTiles() const {
    const std::vector<Tile*> all = tiles();
    // Without a width there is no end of a row to write: every "i mod width" would divide by 0.
    if (!all.empty() && width <= 0) return std::nullopt;
    std::string text = "{{";
    const std::size_t count = all.size();
    const auto rowLength = static_cast<std::size_t>(std::max(width, 1));
    // Counting from 1 makes i % rowLength zero at the last tile of a row. With width 2, the tiles
    // 1, 1, 0, 2 close a row after the second and, as i equals count, add no new one after the
    // fourth: "{{1, 1}, {0, 2}}".
    for (std::size_t i = 1; i <= count; ++i) {
        text += std::to_string(static_cast<int>(all[i - 1]->type));
        if (i % rowLength != 0)
            text += ", ";
        else if (i != count)
            text += "}, {";
    }
    text += "}}";
    return text;
}

// Writes the tiles into the edited level, and for an ordinary save also into the file. The
// refusals come before anything is changed, so a refused save leaves catalogue, tiles and file as
// they were. With forNewLevel it stops after the memory part, skipping the playability check,
// since a new level has no moves or goals yet.
void TileManager::WriteArray(bool forNewLevel) {
    const std::optional<std::string> text = DesignTextOfTiles();
    if (!text) {
        Tell(
            "Nothing saved: these tiles have no row width (their design text has no \"}\"). "
            "Make a fresh grid, or mend the text in the level file.",
            true);
        return;
    }
    Levels* levels = Levels::instance.Get();
    if (!levels || activeLevelID < 0 ||
        activeLevelID >= static_cast<int>(levels->levels.levels.size())) {
        Tell("Nothing saved: there is no level to write into. Make a new level first.", true);
        return;
    }
    if (!forNewLevel && fileUnreadable_) {
        Tell("Nothing saved: " + levelFile().string() +
                 " did not load, and saving would replace it. Mend or move it and reopen.",
             true);
        return;
    }
    if (!forNewLevel) {
        // A level nobody could finish is not written: the game would show it all the same.
        const Levels::LevelList whole = CatalogueWithTiles();
        std::string why;
        int unplayable = 0;
        for (std::size_t i = 0; i < whole.levels.size(); ++i) {
            const std::vector<LevelFinding> found =
                CheckLevel(whole.levels[i], static_cast<int>(i));
            if (Playable(found)) continue;
            // Levels past the third are still counted for the total but not described, which keeps
            // the notice short; the "..." at its end stands for them.
            if (++unplayable > 3) continue;
            for (const LevelFinding& f : found)
                if (f.error) {
                    why += "\nLevel " + std::to_string(i) +
                           (f.order >= 0 ? ", goal " + std::to_string(f.order + 1) : "") + ": " +
                           f.text + ".";
                    // One reason per level is enough, so the first finding marked as an error is
                    // shown and warnings before it are passed over.
                    break;
                }
        }
        if (unplayable > 0) {
            Tell("Nothing saved: " + std::to_string(unplayable) +
                     (unplayable == 1 ? " level cannot" : " levels cannot") + " be finished." +
                     why + (unplayable > 3 ? "\n..." : ""),
                 true);
            return;
        }
    }
    // From here the level in memory matches the tiles, so tilesEdited_ is cleared even if writing
    // the file fails. unsaved() still tells the truth then, because saved_ differs from the
    // catalogue.
    levelData = *text;
    levels->levels.levels[static_cast<std::size_t>(activeLevelID)].levelDesign = levelData;
    tilesEdited_ = false;
    if (forNewLevel) return;

    const std::filesystem::path file = levelFile();
    std::string reason;
    const bool written = Levels::WriteLevelFile(file, levels->levels, &reason);
    // The copy is made whether or not the file was written, so after a failed save the designer
    // can still paste the text elsewhere. The callback may be unset.
    const bool copied = clipboard && clipboard(levelData);
    if (!written) {
        Tell("Could not save " + file.string() + ": " + reason +
                 ". Your edits are kept here; save again once the file can be written." +
                 (copied ? " The design text is on the clipboard." : ""),
             true);
        return;
    }
    // Reached once the file has been written; setting it earlier would make a failed save look
    // saved.
    saved_ = levels->levels;
    if (current_) current_ = Capture();
    Tell("Saved level " + std::to_string(activeLevelID) + " to " + file.string() +
         (copied ? "; its design text is on the clipboard." : "; no clipboard to copy it to."));
}

namespace {

// What an insertion at `at` does to the played range, for the notice: the entry it makes and the
// one it pushes past the last played entry are never played.
std::string PlayedRangeAfterInsert(int at, int sizeAfter) {
    constexpr int kLast = kPlayedLevelCount - 1;
    if (at > kLast)
        return " Level " + std::to_string(at) + " is past " + std::to_string(kLast) +
               ": the game never plays it.";
    if (sizeAfter > kPlayedLevelCount)
        return " The old level " + std::to_string(kLast) + " is now level " +
               std::to_string(kLast + 1) + ", which the game never plays.";
    return "";
}

}  // namespace

void TileManager::NewLevel() {
    // Sizes first: a bad one would otherwise leave an empty level behind with no grid.
    int columns = 0;
    int rows = 0;
    if (!ReadGridSize(columns, rows)) return;
    Levels* levels = Levels::instance.Get();
    if (!levels) return;
    auto& list = levels->levels.levels;
    if (list.size() >= Levels::kMaxLevels) {
        Tell("No level added: a level file holds at most " + std::to_string(Levels::kMaxLevels) +
                 " levels.",
             true);
        return;
    }
    // Must come before the insertion: activeLevelID still points at the old level, while
    // afterwards the same index could name another entry.
    KeepTileEdits();
    const int at = InsertionIndex();
    list.insert(list.begin() + at, Levels::Level{});
    CreateGrid();
    // The index moves to the inserted entry before WriteArray(true), which writes the fresh tiles
    // to whichever level is active. The other way round they would overwrite the old level's
    // design.
    activeLevelID = at;
    WriteArray(true);
    DropDownUpdate();
    // Told last, because CreateGrid has just put up a notice of its own.
    Tell("Level " + std::to_string(at) + " inserted: set its moves, colours and goals." +
         PlayedRangeAfterInsert(at, static_cast<int>(list.size())));
}

// Gives the place right after the edited level, but not before kFixedLevels. A catalogue with
// fewer entries than that takes the new one at its end, and an empty one at 0.
int TileManager::InsertionIndex() const {
    const Levels* levels = Levels::instance.Get();
    const int size = levels ? static_cast<int>(levels->levels.levels.size()) : 0;
    if (size == 0) return 0;
    // Nothing goes in among the tutorial's entries: they would no longer be where it expects.
    return std::clamp(std::max(activeLevelID + 1, kFixedLevels), 0, size);
}

// The pointer goes straight into the catalogue's vector, so inserting or erasing a level can leave
// it dangling; use it before either.
Levels::Level* TileManager::EditedLevel() {
    Levels* levels = Levels::instance.Get();
    if (!levels || activeLevelID < 0 ||
        activeLevelID >= static_cast<int>(levels->levels.levels.size()))
        return nullptr;
    return &levels->levels.levels[static_cast<std::size_t>(activeLevelID)];
}

// The catalogue as a save would write it: a copy in which the edited level has the design text of
// the tiles on screen. Checks and the unsaved test use it, so they see the latest strokes without
// changing the catalogue.
Levels::LevelList TileManager::CatalogueWithTiles() const {
    const Levels* levels = Levels::instance.Get();
    if (!levels) return {};
    Levels::LevelList whole = levels->levels;
    if (tilesEdited_ && activeLevelID >= 0 && activeLevelID < static_cast<int>(whole.levels.size()))
        if (const std::optional<std::string> text = DesignTextOfTiles())
            whole.levels[static_cast<std::size_t>(activeLevelID)].levelDesign = *text;
    return whole;
}

std::vector<LevelFinding> TileManager::EditedLevelFindings() const {
    const Levels::LevelList whole = CatalogueWithTiles();
    if (activeLevelID < 0 || activeLevelID >= static_cast<int>(whole.levels.size())) return {};
    return CheckLevel(whole.levels[static_cast<std::size_t>(activeLevelID)], activeLevelID);
}

bool TileManager::unsaved() const {
    // Tiles that cannot be written as text are missing from CatalogueWithTiles, so comparing alone
    // could miss them; they count as unsaved.
    if (tilesEdited_ && !DesignTextOfTiles()) return true;
    return CatalogueWithTiles() != saved_;
}

bool TileManager::CanDeleteLevel(std::string* why) const {
    const Levels* levels = Levels::instance.Get();
    const auto no = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (!levels || levels->levels.levels.empty()) return no("There is no level to delete.");
    if (activeLevelID < kFixedLevels)
        return no("Levels 0 to " + std::to_string(kFixedLevels - 1) +
                  " stay: the tutorial is tied to them.");
    // At exactly kPlayedLevelCount entries a deletion would leave the game one level short, hence
    // <= and not <.
    if (static_cast<int>(levels->levels.levels.size()) <= kPlayedLevelCount)
        return no("The game plays " + std::to_string(kPlayedLevelCount) +
                  " levels; add one before deleting one.");
    return true;
}

bool TileManager::CanMoveLevel(int delta, std::string* why) const {
    const Levels* levels = Levels::instance.Get();
    const auto no = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const int size = levels ? static_cast<int>(levels->levels.levels.size()) : 0;
    const int to = activeLevelID + delta;
    // The target is tested as well as the source, because moving the first free level up would
    // push a fixed one out of its place.
    if (activeLevelID < kFixedLevels || to < kFixedLevels)
        return no("Levels 0 to " + std::to_string(kFixedLevels - 1) +
                  " stay where they are: the tutorial is tied to them.");
    if (to >= size) return no("This is the last level.");
    return true;
}

void TileManager::DuplicateLevel() {
    Levels* levels = Levels::instance.Get();
    Levels::Level* level = EditedLevel();
    if (!levels || !level) {
        Tell("There is no level to duplicate.", true);
        return;
    }
    if (levels->levels.levels.size() >= Levels::kMaxLevels) {
        Tell("No level added: a level file holds at most " + std::to_string(Levels::kMaxLevels) +
                 " levels.",
             true);
        return;
    }
    // A copy by value, since the insertion below may move the vector's storage and leave level
    // dangling. The design text is taken from the tiles while tilesEdited_ is still set;
    // KeepTileEdits clears it.
    Levels::Level copy = *level;
    if (tilesEdited_)
        if (const std::optional<std::string> text = DesignTextOfTiles()) copy.levelDesign = *text;
    KeepTileEdits();
    // Noted for the notice: EditLevel makes the copy the active level.
    const int from = activeLevelID;
    const int at = InsertionIndex();
    levels->levels.levels.insert(levels->levels.levels.begin() + at, std::move(copy));
    EditLevel(at);
    Tell("Level " + std::to_string(at) + " is a copy of level " + std::to_string(from) + "." +
         PlayedRangeAfterInsert(at, static_cast<int>(levels->levels.levels.size())));
}

void TileManager::DeleteLevel() {
    std::string why;
    if (!CanDeleteLevel(&why)) {
        Tell(why, true);
        return;
    }
    auto& list = Levels::instance->levels.levels;
    const int gone = activeLevelID;
    list.erase(list.begin() + gone);
    // The strokes belonged to the erased level. Keeping them would write them into the level that
    // has just taken over its index.
    tilesEdited_ = false;
    // The same index now shows the level that followed; when the last entry was deleted, the new
    // last one is shown instead.
    EditLevel(std::min(gone, static_cast<int>(list.size()) - 1));
    Tell("Level " + std::to_string(gone) + " deleted; the later levels moved up by one.");
}

void TileManager::MoveLevel(int delta) {
    std::string why;
    if (!CanMoveLevel(delta, &why)) {
        Tell(why, true);
        return;
    }
    // Run before the swap, while activeLevelID still names the level the tiles belong to.
    KeepTileEdits();
    auto& list = Levels::instance->levels.levels;
    const int from = activeLevelID;
    std::swap(list[static_cast<std::size_t>(from)], list[static_cast<std::size_t>(from + delta)]);
    // The index follows the level to its new place. The tiles on screen still show it, so the grid
    // need not be read again, just the list refreshed.
    activeLevelID = from + delta;
    DropDownUpdate();
    // A swap across the end of the played range takes one level out of play.
    const int past = std::max(from, activeLevelID);
    // For a move by one, the larger index equals kPlayedLevelCount just when the swap crosses the
    // end of the played range. The level now there is the edited one if it moved down, and came
    // from from; otherwise it is its neighbour, which came from activeLevelID.
    const std::string range =
        past == kPlayedLevelCount
            ? " Level " + std::to_string(past) + " (the old level " +
                  std::to_string(past == activeLevelID ? from : activeLevelID) + ") is now past " +
                  std::to_string(kPlayedLevelCount - 1) + ": the game never plays it."
            : "";
    Tell("Level " + std::to_string(from) + " is now level " + std::to_string(activeLevelID) + "." +
         range);
}

TileManager::EditorState TileManager::Capture() const {
    EditorState state;
    const Levels* levels = Levels::instance.Get();
    // Static, so the reference below has an object to bind to when there is no Levels.
    static const Levels::LevelList kNone;
    const Levels::LevelList& now = levels ? levels->levels : kNone;
    // Most steps change only the tiles: the catalogue is shared with the step before.
    if (current_ && current_->levels && *current_->levels == now)
        state.levels = current_->levels;
    else
        state.levels = std::make_shared<const Levels::LevelList>(now);
    state.active = activeLevelID;
    state.levelData = levelData;
    // The tiles are recorded one by one with their positions and not as a design text, so a grid
    // left by a partial read can be restored exactly.
    for (const Tile* each : tiles())
        state.tiles.push_back({each->type, each->transform().localPosition});
    state.width = width;
    state.height = height;
    state.tilesEdited = tilesEdited_;
    return state;
}

// Tells whether two states are the same for undo. A change of the active level, a tile, the size
// or any other level data counts; tilesEdited and the levelData string do not, as they change when
// edits are merely written into the catalogue.
bool TileManager::SameEdit(const EditorState& a, const EditorState& b) {
    if (a.active != b.active || a.tiles != b.tiles || a.width != b.width || a.height != b.height)
        return false;
    // Capture shares an unchanged catalogue between steps, so equal pointers settle most calls
    // without comparing levels.
    if (a.levels == b.levels) return true;
    if (!a.levels || !b.levels || a.levels->levels.size() != b.levels->levels.size()) return false;
    // The edited level's design text only trails its tiles: writing the tiles into it is no edit.
    for (std::size_t i = 0; i < a.levels->levels.size(); ++i) {
        Levels::Level x = a.levels->levels[i];
        Levels::Level y = b.levels->levels[i];
        if (static_cast<int>(i) == a.active) x.levelDesign = y.levelDesign;
        if (!(x == y)) return false;
    }
    return true;
}

// Makes a step of whatever changed since the last call. A real edit puts the previous state on
// past_ and drops future_, since redoing onto a changed level would make no sense. current_ is
// renewed either way, so bookkeeping such as tilesEdited stays up to date.
void TileManager::CommitStep() {
    EditorState now = Capture();
    if (!current_) {
        current_ = std::move(now);
        return;
    }
    if (!SameEdit(*current_, now)) {
        past_.push_back(std::move(*current_));
        future_.clear();
    }
    current_ = std::move(now);
}

// Rebuilds catalogue, tiles and sizes from a step. The tiles come from the step and not from
// ReadArray, which would lose strokes not yet in the design text. ClearGrid also drops the
// selection, and it must run before the new tiles are made.
void TileManager::Restore(const EditorState& state) {
    if (Levels* levels = Levels::instance.Get()) levels->levels = *state.levels;
    activeLevelID = state.active;
    levelData = state.levelData;
    ClearGrid();
    if (tilesParent && tile)
        for (const TileState& each : state.tiles)
            if (Tile* made = MakeTile(each.position).GetComponent<Tile>()) made->SetType(each.type);
    width = state.width;
    height = state.height;
    // Set from the step after the tiles are back, so unsaved() and KeepTileEdits judge them as
    // they did when the step was taken.
    tilesEdited_ = state.tilesEdited;
    ReLocateGrid();
    ShowSizeInInputs();
    DropDownUpdate();
}

// Moves one step from one stack to the other: Undo passes past_ and future_, Redo the reverse. It
// refuses while a pointer is held or an edit is in progress, which would cut that edit in two.
bool TileManager::StepBetween(std::vector<EditorState>& from, std::vector<EditorState>& to) {
    if (input().isHeld() || editInProgress) return false;
    // Takes in an edit made since the last frame, so undo reverts that first. It may push onto
    // past_ or clear future_, so from can be judged empty only after it. It also makes sure
    // current_ is set for the move below.
    CommitStep();
    if (from.empty()) return false;
    to.push_back(std::move(*current_));
    current_ = std::move(from.back());
    from.pop_back();
    Restore(*current_);
    return true;
}

bool TileManager::Undo() {
    if (!StepBetween(past_, future_)) return false;
    Tell("Undone (" + std::to_string(past_.size()) + " more to undo).");
    return true;
}

bool TileManager::Redo() {
    if (!StepBetween(future_, past_)) return false;
    Tell("Redone (" + std::to_string(future_.size()) + " more to redo).");
    return true;
}

void TileManager::Update() {
    // While the pointer is held nothing is committed, so a whole stroke becomes one undo step when
    // it is released, however many tiles it crossed.
    if (!input().isHeld() && !editInProgress) CommitStep();
}

void TileManager::Paint(Tile& pressed) {
    // Painting a tile with the kind it already has is no edit, so the level does not turn unsaved
    // by it.
    if (pressed.type != targetType) tilesEdited_ = true;
    pressed.SetType(targetType);
}

void TileManager::PaintAlong(glm::vec2 from, glm::vec2 to) {
    const GameObject* parent = tilesParent.Get();
    if (!parent) return;
    const float length = glm::distance(from, to);
    // One sample for each 4 pixels, rounded up: a drag of 10 pixels takes 3. The lower bound of 1
    // keeps a drag of length 0 from dividing by zero below.
    const int steps =
        std::clamp(static_cast<int>(std::ceil(length / kPaintStepPixels)), 1, kMaxPaintSteps);
    // Starts at 1 because the press or the previous drag has already dealt with from; the last
    // sample falls exactly on to.
    for (int s = 1; s <= steps; ++s) {
        const glm::vec2 at = glm::mix(from, to, static_cast<float>(s) / static_cast<float>(steps));
        GameObject* hit = PointerInput::FindWorldTarget(scene(), at);
        // Just tiles standing directly in the grid are painted; anything else under the pointer is
        // passed over, and the stroke goes on behind it.
        if (!hit || hit->transform().parent() != &parent->transform()) continue;
        if (Tile* crossed = hit->GetComponent<Tile>(); crossed && crossed->type != targetType)
            Paint(*crossed);
    }
}

void TileManager::PressTile(Tile& pressed) {
    if (tool == Tool::Paint) {
        Paint(pressed);
        return;
    }
    const glm::ivec2 at = CellOf(pressed);
    // The anchor stays fixed for the whole drag, and DragFromTile spans the rectangle from it to
    // the tile under the pointer. Select comes after, as it clears the anchor if nothing is left
    // of the rectangle.
    selectionAnchor_ = at;
    Select(TileRect{at.x, at.y, 1, 1});
}

void TileManager::DragFromTile(glm::vec2 from, glm::vec2 to) {
    if (tool == Tool::Paint) {
        PaintAlong(from, to);
        return;
    }
    const GameObject* parent = tilesParent.Get();
    GameObject* hit = PointerInput::FindWorldTarget(scene(), to);
    // When the pointer leaves the grid, the last rectangle simply stays. Without an anchor there
    // is no corner to span from, for example after ClearGrid has dropped the selection in
    // mid-drag.
    if (!parent || !selectionAnchor_ || !hit || hit->transform().parent() != &parent->transform())
        return;
    if (const Tile* over = hit->GetComponent<Tile>()) {
        const glm::ivec2 at = CellOf(*over);
        Select(TileRect::Spanning(selectionAnchor_->x, selectionAnchor_->y, at.x, at.y));
    }
}

glm::ivec2 TileManager::CellOf(const Tile& tile) {
    // Tiles stand 1 apart under tilesParent, column c at x = c and row r at y = -r.
    const glm::vec3 at = tile.transform().localPosition;
    // Rounded and not cut off, so a position of 2.9999 still gives column 2 + 1 = 3.
    return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(-at.y))};
}

// Clips the rectangle to the grid and treats an empty remainder as no selection, so selection_ is
// either unset or at least one tile in size. Dropping the selection drops its anchor too.
void TileManager::Select(std::optional<TileRect> rect) {
    if (rect) rect = GridOfTiles().Clip(*rect);
    if (rect && (rect->width == 0 || rect->height == 0)) rect.reset();
    selection_ = rect;
    if (!rect) selectionAnchor_.reset();
    ShowSelection();
}

void TileManager::ShowSelection() {
    for (Tile* each : tiles()) {
        const glm::ivec2 at = CellOf(*each);
        const bool inside = selection_ && selection_->Contains(at.x, at.y);
        // Tiles whose state does not change are skipped, so a drag redraws just those entering or
        // leaving the rectangle.
        if (each->selected == inside) continue;
        each->selected = inside;
        each->TileUpdate();
    }
}

// Takes the kinds by the tiles' positions, unlike DesignTextOfTiles, which goes by child order. A
// cell without a tile reads as CLEAR, and a tile outside width x height is left out.
TileGrid TileManager::GridOfTiles() const {
    std::vector<CellCode> cells(static_cast<std::size_t>(std::max(width, 0) * std::max(height, 0)),
                                TileType::CLEAR);
    for (const Tile* each : tiles()) {
        const glm::ivec2 at = CellOf(*each);
        if (at.x >= 0 && at.x < width && at.y >= 0 && at.y < height)
            cells[static_cast<std::size_t>(at.y * width + at.x)] = each->type;
    }
    return TileGrid(width, height, std::move(cells));
}

// Brings a changed grid back to the tiles on screen. It neither makes nor removes tiles, so cells
// without one are ignored. tilesEdited_ is set just when a kind differs, so filling with the same
// kind or mirroring a symmetric piece is no edit.
void TileManager::SetTiles(const TileGrid& grid) {
    for (Tile* each : tiles()) {
        const glm::ivec2 at = CellOf(*each);
        if (at.x < 0 || at.x >= grid.width() || at.y < 0 || at.y >= grid.height()) continue;
        const TileType kind = grid.at(at.x, at.y);
        if (each->type == kind) continue;
        each->SetType(kind);
        tilesEdited_ = true;
    }
}

// Without a selection the tools work on the whole grid; a paste then lands at column 0, row 0.
TileRect TileManager::SelectionOrWhole() const {
    return selection_ ? *selection_ : TileRect{0, 0, width, height};
}

bool TileManager::CopyOut(bool cut) {
    TileGrid grid = GridOfTiles();
    const TileRect rect = grid.Clip(SelectionOrWhole());
    if (rect.width == 0 || rect.height == 0) {
        Tell(std::string("Nothing ") + (cut ? "cut" : "copied") + ": there are no tiles.", true);
        return false;
    }
    // Taken before the cut fills the rectangle with CLEAR; the other way round the copy would be
    // blank.
    copied_ = grid.Copy(rect);
    if (cut) {
        grid.Fill(rect, TileType::CLEAR);
        // Cutting leaves the tiles in place and sets them to CLEAR, so the grid keeps its size.
        SetTiles(grid);
    }
    const bool onClipboard = clipboard && clipboard(copied_->DesignText());
    Tell(std::string(cut ? "Cut " : "Copied ") + std::to_string(rect.width) + " x " +
         std::to_string(rect.height) + " tiles" +
         (onClipboard ? "; their design text is on the clipboard." : "."));
    return true;
}

bool TileManager::CopySelection() {
    return CopyOut(false);
}

bool TileManager::CutSelection() {
    return CopyOut(true);
}

bool TileManager::PasteCopied() {
    if (!copied_) {
        Tell("Nothing to paste: copy or cut tiles first.", true);
        return false;
    }
    TileGrid grid = GridOfTiles();
    // Just the top-left corner of this rectangle counts: the piece keeps its own size and may
    // reach past the selection.
    const TileRect at = SelectionOrWhole();
    grid.Paste(*copied_, at.column, at.row);
    SetTiles(grid);
    Select(TileRect{at.column, at.row, copied_->width(), copied_->height()});
    // Select has clipped the pasted rectangle to the grid, so a smaller area means that something
    // was dropped. A 3 x 2 piece at column 4 of a grid 5 wide, with rows enough, lands as 1 x 2: 2
    // tiles of 6.
    const TileRect landed = selection_.value_or(TileRect{});
    Tell("Pasted " + std::to_string(copied_->width()) + " x " + std::to_string(copied_->height()) +
         " tiles at column " + std::to_string(at.column) + ", row " + std::to_string(at.row) +
         (landed.width * landed.height < copied_->width() * copied_->height()
              ? "; what fell past the grid's edge is left out."
              : "."));
    return true;
}

// On a fault copied_ keeps the earlier piece. Otherwise the text's tiles replace it, so a later
// PasteCopied lays the same piece again.
bool TileManager::PasteDesignText(std::string_view text) {
    std::string why;
    std::optional<TileGrid> piece = TileGrid::FromDesignText(text, &why);
    if (!piece) {
        Tell("Nothing pasted: the clipboard holds " + why + ".", true);
        return false;
    }
    copied_ = std::move(piece);
    return PasteCopied();
}

bool TileManager::PasteClipboard() {
    // The callback may be unset; that is treated like a clipboard without text.
    const std::optional<std::string> text = clipboardText ? clipboardText() : std::nullopt;
    if (!text || text->empty()) {
        Tell("Nothing pasted: the clipboard holds no text.", true);
        return false;
    }
    return PasteDesignText(*text);
}

void TileManager::FillSelection() {
    // Fill and mirror work on a copy of the grid and hand it to SetTiles, which finds the tiles
    // that changed and marks the edit.
    TileGrid grid = GridOfTiles();
    grid.Fill(SelectionOrWhole(), targetType);
    SetTiles(grid);
}

void TileManager::MirrorSelection(bool leftRight) {
    TileGrid grid = GridOfTiles();
    if (leftRight)
        grid.MirrorLeftRight(SelectionOrWhole());
    else
        grid.MirrorTopBottom(SelectionOrWhole());
    SetTiles(grid);
}

void TileManager::OnKeyDown(Key key) {
    // Relies on the digit keys following one another in Key: Digit3 gives 3, the code of the kind
    // to choose. Other keys fall outside the range and are ignored.
    const int k = static_cast<int>(key) - static_cast<int>(Key::Digit0);
    if (k < 0 || k >= kTileTypeCount) return;
    // Goes through the list when there is one, so that its shown choice and targetType do not
    // drift apart.
    if (Dropdown* list = typesDropDown.Get())
        list->Choose(k);
    else
        targetType = static_cast<TileType>(k);
}

}  // namespace cl
