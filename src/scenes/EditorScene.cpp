// SPDX-License-Identifier: MIT
#include "scenes/EditorScene.hpp"

#include <mutex>

#include "board/Levels.hpp"
#include "editor/Dropdown.hpp"
#include "editor/InputField.hpp"
#include "editor/Tile.hpp"
#include "editor/TileManager.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Camera.hpp"
#include "platform/Renderers.hpp"
#include "platform/render/PictureBook.hpp"
#include "platform/render/PictureMaking.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

// Paints the five tile pictures of the level editor and builds its scene. BuildEditorScene
// registers the pictures, creates the objects the editor works with, and then hands them to a
// TileManager through its fields. The manager also gets a factory that runs MakeEditorTile for
// each tile asked for. The order of these names ties the parts together: the recipes, the
// manager's sprites and the options of the type list all use the same index, so 3 is the brick in
// each. Reorder them together or not at all.
const std::array<std::string, 5> kEditorTilePictures = {"editor-tile-closed", "editor-tile-block",
                                                        "editor-tile-picker", "editor-tile-brick",
                                                        "editor-tile-bomb"};

namespace {

using S = PictureShape;
using pictures::Rgb;
// The shapes below use literal coordinates on a 128-unit square with its centre at 64, so changing
// this number alone would leave them out of place.
constexpr int kSide = 128;
constexpr glm::vec4 kSlateInk{0.12f, 0.12f, 0.16f, 1.0f};

// Every tile: a rounded body with a gap to its neighbours, its own marks, and a white badge in
// the upper-left corner under the number label.
PictureRecipe TilePicture(int body, int rim, std::vector<PictureShape> marks) {
    // Shapes are painted in the order they are pushed: rim, body, marks, badge. The rim starts 4
    // units in, which leaves the gap, and the body starts at 10, so 6 units of rim stay visible.
    PictureRecipe recipe;
    recipe.width = kSide;
    recipe.height = kSide;
    recipe.shapes.push_back(S::RoundedRect({4, 4}, {124, 124}, 16.0f, Rgb(rim)));
    recipe.shapes.push_back(S::RoundedRect({10, 10}, {118, 118}, 12.0f, Rgb(body)));
    for (PictureShape& mark : marks)
        recipe.shapes.push_back(std::move(mark));
    // kLabelOffset is a fraction of the tile's side, measured from the centre, and y grows
    // upwards. An offset of 0.25 would put the badge at (32, 96). It comes last so that no mark
    // can cover it.
    const glm::vec2 badge(64.0f - Tile::kLabelOffset * kSide, 64.0f + Tile::kLabelOffset * kSide);
    recipe.shapes.push_back(S::Circle(badge, 20.0f, Rgb(0x20232c)));
    recipe.shapes.push_back(S::Circle(badge, 17.0f, Rgb(0xffffff)));
    return recipe;
}

// Each recipe must be registered under the index of its own type, since the tiles find their
// pictures by these names.
void RegisterTilePictures() {
    // Closed: a dark, hatched cell that never holds a block.
    PictureBook::Register(kEditorTilePictures[0],
                          TilePicture(0x262a33, 0x4a5060,
                                      {S::Line({{22, 40}, {40, 22}}, 5.0f, Rgb(0x3a404d)),
                                       S::Line({{22, 76}, {76, 22}}, 5.0f, Rgb(0x3a404d)),
                                       S::Line({{40, 106}, {106, 40}}, 5.0f, Rgb(0x3a404d)),
                                       S::Line({{76, 106}, {106, 76}}, 5.0f, Rgb(0x3a404d))}));
    // Block: a cube of four colours, for a block of any colour.
    PictureBook::Register(kEditorTilePictures[1],
                          TilePicture(0xece6d8, 0xb8ad96,
                                      {S::RoundedRect({36, 30}, {64, 58}, 5.0f, Rgb(0x4fc752)),
                                       S::RoundedRect({66, 30}, {94, 58}, 5.0f, Rgb(0x3878ee)),
                                       S::RoundedRect({36, 60}, {64, 88}, 5.0f, Rgb(0xe8383d)),
                                       S::RoundedRect({66, 60}, {94, 88}, 5.0f, Rgb(0xfcd42a))}));
    // Picker: a teal launcher with an arrow up into the board.
    PictureBook::Register(
        kEditorTilePictures[2],
        TilePicture(
            0x178a86, 0x0d5956,
            {S::Polygon({{64, 100}, {94, 66}, {74, 66}, {74, 30}, {54, 30}, {54, 66}, {34, 66}},
                        Rgb(0xffffff)),
             S::RoundedRect({38, 18}, {90, 26}, 3.0f, Rgb(0xbff2ef))}));
    // Brick: brown with light mortar joints.
    const glm::vec4 mortar = Rgb(0xd6aa78);
    // The joints at 46 and 82 cut the body, 10 to 118, into three courses of 36 units. The upright
    // joints sit at 64 in the outer courses and at 40 and 88 in the middle one, which gives the
    // staggered bond.
    PictureBook::Register(kEditorTilePictures[3],
                          TilePicture(0x8b5631, 0x5a3519,
                                      {S::Line({{10, 46}, {118, 46}}, 5.0f, mortar),
                                       S::Line({{10, 82}, {118, 82}}, 5.0f, mortar),
                                       S::Line({{64, 10}, {64, 46}}, 5.0f, mortar),
                                       S::Line({{40, 46}, {40, 82}}, 5.0f, mortar),
                                       S::Line({{88, 46}, {88, 82}}, 5.0f, mortar),
                                       S::Line({{64, 82}, {64, 118}}, 5.0f, mortar)}));
    // Bomb: a black ball with a lit fuse.
    PictureBook::Register(
        kEditorTilePictures[4],
        TilePicture(
            0x343b52, 0x1b1f2c,
            {S::Circle({66, 56}, 32.0f, Rgb(0x0e0f14)), S::Circle({54, 68}, 8.0f, Rgb(0x5b5f70)),
             S::Line({{86, 80}, {96, 96}}, 6.0f, Rgb(0xc9a26b)),
             S::Glow({99, 101}, 18.0f, Rgb(0xff9a2e)), S::Circle({99, 101}, 6.0f, Rgb(0xffe36a))}));
}

Dropdown& AddDropdown(Scene& scene, const char* name) {
    return scene.CreateObject(name).AddComponent<Dropdown>();
}

}  // namespace

// The new tile starts as CLEAR with picture 0, the closed cell, so its type and its look agree
// from the beginning.
GameObject& MakeEditorTile(Scene& scene, Transform* labelCanvas) {
    GameObject& object = scene.CreateObject("Tile");
    auto& tile = object.AddComponent<Tile>();
    auto& picture = object.AddComponent<SpriteRenderer>(kEditorTilePictures[0]);
    object.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f, 1.0f, 0.2f));

    // The label hangs under labelCanvas, not under the tile, so the tile's transform does not
    // carry it along. The tileText reference set below is what links the two.
    RectTransform& labelRect = CreateScreenElement(scene, "TileLabel", labelCanvas);
    auto& label = labelRect.gameObject().AddComponent<Text>("0");
    label.color = kSlateInk;
    label.alignment = TextAlignment::MiddleCenter;

    tile.type = TileManager::TileType::CLEAR;
    tile.tileText = Ref<Text>(label);
    tile.spriteRenderer = Ref<SpriteRenderer>(picture);
    return object;
}

void BuildEditorScene(Scene& scene) {
    // The catalogue comes first: the editor reads it at start-up.
    scene.CreateObject("Levels").AddComponent<Levels>();

    // Once a process: registering again would make the atlas repaint every picture.
    static std::once_flag tilePictures;
    // A second thread that arrives here waits until the first has finished registering, so no
    // scene goes on with only some of the pictures.
    std::call_once(tilePictures, RegisterTilePictures);

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = glm::vec3(0.0f, 0.0f, -20.0f);
    cameraObject.AddComponent<Camera>().orthographicSize = kEditorCameraSize;

    Canvas& labels = CreateCanvas(scene, "TileLabels");
    // The factory below outlives this function, so it keeps a Ref and looks the canvas up at each
    // call instead of holding a plain reference.
    Ref<GameObject> labelCanvas(labels.gameObject());

    // The starting texts describe a grid 5 wide and 8 high, and the width fits the camera size set
    // above.
    auto& widthInput = scene.CreateObject("WidthInput").AddComponent<InputField>("5");
    auto& heightInput = scene.CreateObject("HeightInput").AddComponent<InputField>("8");
    Dropdown& types = AddDropdown(scene, "TypesDropDown");
    // The position in this list is the type's value. The digit in each text only repeats it for
    // the reader, so a new kind has to go in at its matching place.
    for (const char* kind : {"0 closed", "1 block", "2 picker", "3 brick", "4 bomb"})
        types.AddOption(kind);
    types.RefreshShownValue();
    Dropdown& levelList = AddDropdown(scene, "LevelDropDown");

    GameObject& tilesParent = scene.CreateObject("Tiles");

    // The fields are filled only after AddComponent returns, so the manager's constructor cannot
    // rely on any of them.
    auto& editor = scene.CreateObject("TileManager").AddComponent<TileManager>();
    editor.widthInput = Ref<InputField>(widthInput);
    editor.heightInput = Ref<InputField>(heightInput);
    editor.typesDropDown = Ref<Dropdown>(types);
    editor.levelDropDown = Ref<Dropdown>(levelList);
    editor.targetType = TileManager::TileType::CLEAR;
    editor.tilesParent = Ref<GameObject>(tilesParent);
    editor.tile = [labelCanvas](Scene& s) -> GameObject& {
        GameObject* canvas = labelCanvas.Get();
        return MakeEditorTile(s, canvas ? &canvas->transform() : nullptr);
    };
    // The bound is the size of the manager's array, not of the name list, so sprites must not grow
    // beyond the five names.
    for (std::size_t k = 0; k < editor.sprites.size(); ++k)
        editor.sprites[k] = kEditorTilePictures[k];

    // The lists run the editor through its instance, so a stale binding never reaches a removed
    // editor.
    types.AddListener([](int) {
        // The index passed to the listener is ignored, and without a living editor the choice does
        // nothing.
        if (TileManager* e = TileManager::instance.Get()) e->TargetTypeChange();
    });
    levelList.AddListener([](int) {
        if (TileManager* e = TileManager::instance.Get()) e->SelectLevel();
    });
}

}  // namespace cl
