// SPDX-License-Identifier: MIT
#include "scenes/BoardTemplates.hpp"

#include <array>
#include <string>

#include "board/Block.hpp"
#include "board/BlockMovement.hpp"
#include "board/BlockTypeSprites.hpp"
#include "board/GridItem.hpp"
#include "board/KindGlyph.hpp"
#include "board/ObjectiveParticle.hpp"
#include "board/ObjectiveUIController.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/ParticleEmitter.hpp"
#include "platform/Rigidbody.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameMeshes.hpp"

namespace cl {
namespace {

// Base colour of each kind, RED to ORANGE, then the brick. Apart in hue and, as far as the hues
// allow, in brightness too (from the dark purple to the bright yellow), so no two kinds are told
// apart by hue alone.
constexpr std::array<glm::vec3, 9> kKindColours = {{
    {0.90f, 0.15f, 0.19f},  // RED
    {1.00f, 0.86f, 0.12f},  // YELLOW
    {0.22f, 0.70f, 0.20f},  // GREEN
    {0.16f, 0.45f, 1.00f},  // BLUE
    {0.50f, 0.20f, 0.80f},  // PURPLE
    {0.25f, 0.90f, 0.88f},  // TURQUESE
    {1.00f, 0.58f, 0.82f},  // PINK
    {1.00f, 0.52f, 0.06f},  // ORANGE
    {0.66f, 0.36f, 0.18f},  // BOX
}};

constexpr std::array<const char*, 9> kKindNames = {"red",      "yellow", "green",  "blue", "purple",
                                                   "turquese", "pink",   "orange", "brick"};

// The board: a dark tray with slightly lighter cells, so the bright cubes stand out; the picker
// cells glow gold, the one place a finger should go.
constexpr glm::vec4 kCellTray{0.09f, 0.10f, 0.25f, 1.0f};
constexpr glm::vec4 kCellFace{0.22f, 0.26f, 0.50f, 1.0f};
constexpr glm::vec4 kPickerPad{1.0f, 0.80f, 0.30f, 0.95f};
constexpr glm::vec4 kCountInk{0.16f, 0.14f, 0.30f, 1.0f};

GameObject& Child(Scene& scene, GameObject& parent, std::string name, bool active = true) {
    GameObject& child = scene.CreateObject(std::move(name), &parent.transform());
    child.SetActive(active);
    return child;
}

glm::vec4 Opaque(const glm::vec3& colour) {
    return glm::vec4(colour, 1.0f);
}

// A trail that starts in the kind's colour and fades out.
ColorGradient TrailOf(const glm::vec3& colour) {
    return ColorGradient({{glm::mix(colour, glm::vec3(1.0f), 0.35f), 0.0f},
                          {colour, 0.4f},
                          {glm::mix(colour, glm::vec3(1.0f), 0.5f), 1.0f}},
                         {{1.0f, 0.0f}, {0.8f, 0.5f}, {0.0f, 1.0f}});
}

// Every goal kind: the eight colours, the brick, and any block (RAINBOW).
constexpr std::array<BlockType, 10> kGoalKinds = {
    BlockType::RED,      BlockType::YELLOW, BlockType::GREEN,  BlockType::BLUE, BlockType::PURPLE,
    BlockType::TURQUESE, BlockType::PINK,   BlockType::ORANGE, BlockType::BOX,  BlockType::RAINBOW};

glm::vec3 GoalColour(BlockType kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kKindColours.size() ? kKindColours[index] : glm::vec3(1.0f, 1.0f, 1.0f);
}

std::string GoalIcon(BlockType kind) {
    const auto index = static_cast<std::size_t>(kind);
    return std::string("goal-") + (index < kKindNames.size() ? kKindNames[index] : "any");
}

ParticleEmitter& BurstEmitter(GameObject& object, const glm::vec4& colour, int count, float speed,
                              float size) {
    auto& emitter = object.AddComponent<ParticleEmitter>();
    emitter.looping = false;
    emitter.duration = 1.0f;
    emitter.rateOverTime = 0.0f;
    emitter.bursts = {{0.0f, count}};
    emitter.startLifetime = 0.55f;
    emitter.startSpeed = speed;
    emitter.startSize = size;
    emitter.startColor = colour;
    emitter.spreadAngle = 180.0f;
    emitter.gravityModifier = 0.6f;
    emitter.simulationSpace = SimulationSpace::World;
    emitter.colorOverLifetime = ColorGradient({{glm::vec3(1.0f), 0.0f}, {glm::vec3(1.0f), 1.0f}},
                                              {{1.0f, 0.0f}, {0.9f, 0.5f}, {0.0f, 1.0f}});
    return emitter;
}

// A flash that swells and fades once, in front of the board: the moment of a blast.
void AddFlash(Scene& scene, GameObject& parent, const char* picture, glm::vec4 colour, float from,
              float to, float seconds) {
    GameObject& flash = Child(scene, parent, "Flash");
    flash.transform().localPosition = glm::vec3(0.0f, 0.0f, -0.8f);
    auto& sprite = flash.AddComponent<SpriteRenderer>(picture, colour);
    sprite.sortingOrder = 5;
    auto& grow = flash.AddComponent<Animator>();
    grow.loop = false;
    Transform* t = &flash.transform();
    SpriteRenderer* look = &sprite;  // same object as the animator: they live and die together
    grow.AddTrack({{0.0f, from}, {seconds, to}},
                  [t](float s) { t->localScale = glm::vec3(s, s, 1.0f); });
    grow.AddTrack({{0.0f, colour.a}, {seconds * 0.4f, colour.a * 0.8f}, {seconds, 0.0f}},
                  [look](float alpha) { look->color.a = alpha; });
}

}  // namespace

const std::vector<Material>& BlockMaterials() {
    static const std::vector<Material> materials = [] {
        std::vector<Material> list;
        for (std::size_t k = 0; k < kKindColours.size(); ++k) {
            // A brick shows its courses of mortar, in the mesh's own coordinates.
            const bool brick = static_cast<BlockType>(k) == BlockType::BOX;
            list.push_back({std::string("block-") + kKindNames[k], Opaque(kKindColours[k]),
                            brick ? Shading::Masonry : Shading::Lit});
        }
        return list;
    }();
    return materials;
}

GameObject& MakeCell(Scene& scene) {
    GameObject& cell = scene.CreateObject("Cell");
    auto& face = cell.AddComponent<SpriteRenderer>("cell-face", kCellFace);
    face.size = glm::vec2(1.03f, 1.07f);
    cell.AddComponent<GridItem>();

    auto& marker = Child(scene, cell, "PickerMarker", false)
                       .AddComponent<SpriteRenderer>("picker-marker", kPickerPad);
    marker.size = glm::vec2(1.32f, 1.32f);
    // Larger than a cell, so the trays of neighbouring cells merge into one with round corners.
    auto& edge = Child(scene, cell, "Edge").AddComponent<SpriteRenderer>("cell-edge", kCellTray);
    edge.size = glm::vec2(1.31f, 1.35f);
    edge.sortingOrder = -1;
    GameObject& shineObject = Child(scene, cell, "Shine");
    shineObject.transform().localPosition = glm::vec3(0.0f, 0.27f, 0.0f);
    auto& shine =
        shineObject.AddComponent<SpriteRenderer>("cell-shine", glm::vec4(1.0f, 1.0f, 1.0f, 0.14f));
    shine.size = glm::vec2(0.92f, 0.44f);
    shine.sortingOrder = 1;
    return cell;
}

GameObject& MakeBurst(Scene& scene) {
    GameObject& burst = scene.CreateObject("Burst");
    BurstEmitter(burst, glm::vec4(1.0f, 0.96f, 0.8f, 1.0f), 18, 4.0f, 0.22f);
    AddFlash(scene, burst, "ring", glm::vec4(1.0f, 1.0f, 1.0f, 0.85f), 0.5f, 1.7f, 0.3f);
    AddFlash(scene, burst, "glow", glm::vec4(1.0f, 0.95f, 0.8f, 0.7f), 0.8f, 1.6f, 0.2f);
    return burst;
}

GameObject& MakeExplosion(Scene& scene) {
    GameObject& explosion = scene.CreateObject("Explosion");
    BurstEmitter(explosion, glm::vec4(1.0f, 0.62f, 0.18f, 1.0f), 40, 7.0f, 0.4f);
    BurstEmitter(explosion, glm::vec4(1.0f, 0.92f, 0.5f, 1.0f), 20, 3.5f, 0.3f);
    AddFlash(scene, explosion, "glow", glm::vec4(1.0f, 0.7f, 0.25f, 0.9f), 1.2f, 4.2f, 0.45f);
    AddFlash(scene, explosion, "ring", glm::vec4(1.0f, 0.9f, 0.6f, 0.9f), 0.8f, 3.6f, 0.4f);
    return explosion;
}

GameObject& MakeBlock(Scene& scene) {
    GameObject& object = scene.CreateObject("Block");
    object.tag = "Block";
    auto& block = object.AddComponent<Block>();
    object.AddComponent<BlockMovement>();
    object.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f, 1.0f, 1.0f));
    block.mats.assign(BlockMaterials().begin(), BlockMaterials().end());
    block.explosionTemplates = {MakeBurst, MakeExplosion};

    // 0: the cube; its material is the block's colour.
    GameObject& cube = Child(scene, object, "Cube");
    cube.AddComponent<MeshRenderer>(MeshKind::RoundedCube, BlockMaterials()[0]);
    cube.transform().localScale = glm::vec3(0.95f);

    // 1: the brick, with the pieces it shatters into: a 3 x 3 x 3 stack, so however the start
    // turns it, the camera sees nine pieces burst apart. Light pieces fly far enough to read
    // before they shrink away.
    GameObject& brick = Child(scene, object, "Brick", false);
    brick.AddComponent<MeshRenderer>(MeshKind::Cube, BlockMaterials()[8]);
    brick.transform().localScale = glm::vec3(0.95f);
    GameObject& shards = Child(scene, brick, "Shards");
    block.shatterObjects = Ref<GameObject>(shards);
    const Material shardLook{"shard", Opaque(kKindColours[8])};
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            for (int z = -1; z <= 1; ++z) {
                GameObject& piece = Child(scene, shards, "Shard", false);
                piece.transform().localPosition = glm::vec3(x, y, z) * 0.33f;
                piece.transform().localScale = glm::vec3(0.3f);
                piece.AddComponent<MeshRenderer>(GameMeshes().brickPiece, shardLook);
                piece.AddComponent<Rigidbody>().mass = 0.25f;
            }
        }
    }

    // 2: the bomb, whose body spins and grows when primed; a spark burns at its fuse.
    GameObject& bomb = Child(scene, object, "Bomb", false);
    GameObject& body = Child(scene, bomb, "BombBody");
    body.AddComponent<MeshRenderer>(GameMeshes().bomb,
                                    Material{"bomb", {0.30f, 0.32f, 0.42f, 1.0f}});
    body.transform().localScale = glm::vec3(1.05f);
    block.bombObject = Ref<GameObject>(body);
    GameObject& spark = Child(scene, body, "Spark");
    spark.transform().localPosition = glm::vec3(0.06f, 0.5f, -0.1f);
    auto& sparkLook = spark.AddComponent<SpriteRenderer>("spark", glm::vec4(1.0f));
    sparkLook.size = glm::vec2(0.42f);
    sparkLook.sortingOrder = 4;
    auto& flicker = spark.AddComponent<Animator>();
    Transform* sparkTransform = &spark.transform();
    flicker.AddTrack({{0.0f, 0.8f}, {0.12f, 1.15f}, {0.25f, 0.9f}, {0.4f, 0.8f}},
                     [sparkTransform](float s) { sparkTransform->localScale = glm::vec3(s); });

    GameObject& effect = Child(scene, object, "Highlight", false);
    auto& glow =
        effect.AddComponent<SpriteRenderer>("highlight", glm::vec4(1.0f, 0.97f, 0.7f, 1.0f));
    glow.size = glm::vec2(1.5f);
    glow.sortingOrder = 2;
    block.effect = Ref<GameObject>(effect);

    GameObject& bombImage = Child(scene, object, "BombImage", false);
    auto& bombMark = bombImage.AddComponent<SpriteRenderer>("bomb-mark", glm::vec4(1.0f));
    bombMark.size = glm::vec2(0.62f);
    bombMark.sortingOrder = 3;
    bombImage.transform().localPosition = glm::vec3(0.0f, 0.0f, -0.6f);
    block.bombImgObject = Ref<GameObject>(bombImage);

    // The colour-vision glyph on the cube's face, in front of its shine.
    GameObject& glyph = Child(scene, object, "Glyph", false);
    auto& glyphLook = glyph.AddComponent<SpriteRenderer>(KindGlyphPicture(BlockType::RED));
    glyphLook.size = glm::vec2(0.5f);
    glyphLook.sortingOrder = 3;
    // It stays on the face the camera sees as the block turns, far enough in front that the
    // cube's edge, half-way through a quarter turn, does not cover it.
    glyphLook.uprightOnParent = true;
    glyph.transform().localPosition = glm::vec3(0.0f, 0.0f, -0.72f);
    auto& mark = object.AddComponent<KindGlyph>();
    mark.block = Ref<Block>(block);
    mark.glyph = Ref<GameObject>(glyph);
    mark.sprite = Ref<SpriteRenderer>(glyphLook);
    return object;
}

GameObject& MakeGoalTile(Scene& scene) {
    RectTransform& rect = CreateScreenElement(scene, "GoalTile", nullptr);
    rect.SetSizeDelta(glm::vec2(76.0f, 96.0f));
    GameObject& tile = rect.gameObject();
    auto& ui = tile.AddComponent<ObjectiveUIController>();

    // The icon fills the top of the tile, the count sits under it.
    RectTransform& iconRect = CreateScreenElement(scene, "Icon", &tile.transform());
    iconRect.SetAnchoredPosition(glm::vec2(0.0f, 12.0f));
    iconRect.SetSizeDelta(glm::vec2(62.0f, 62.0f));
    auto& icon = iconRect.gameObject().AddComponent<Image>("goal-any");
    icon.preserveAspect = true;
    ui.image = Ref<Image>(icon);
    for (BlockType kind : kGoalKinds)
        ui.sprites.push_back({kind, GoalIcon(kind)});

    RectTransform& label = CreateScreenElement(scene, "Count", &tile.transform());
    label.SetAnchoredPosition(glm::vec2(0.0f, -35.0f));
    label.SetSizeDelta(glm::vec2(80.0f, 30.0f));
    auto& count = label.gameObject().AddComponent<Text>("0");
    count.fontSize = 26.0f;
    count.color = kCountInk;
    ui.text = Ref<Text>(count);

    RectTransform& check = CreateScreenElement(scene, "CheckMark", &tile.transform());
    check.SetAnchoredPosition(glm::vec2(20.0f, -28.0f));
    check.SetSizeDelta(glm::vec2(34.0f, 34.0f));
    check.gameObject().AddComponent<Image>("check-mark");
    check.gameObject().SetActive(false);
    ui.checkMark = Ref<GameObject>(check.gameObject());

    // The colour-vision glyph over the icon's middle.
    RectTransform& glyphRect = CreateScreenElement(scene, "Glyph", &iconRect.transform());
    glyphRect.SetSizeDelta(glm::vec2(32.0f, 32.0f));
    auto& glyphImage = glyphRect.gameObject().AddComponent<Image>(KindGlyphPicture(BlockType::RED));
    glyphRect.gameObject().SetActive(false);
    auto& glyphMark = tile.AddComponent<KindGlyph>();
    glyphMark.tile = Ref<ObjectiveUIController>(ui);
    glyphMark.glyph = Ref<GameObject>(glyphRect.gameObject());
    glyphMark.image = Ref<Image>(glyphImage);
    return tile;
}

GameObject& MakeGoalParticle(Scene& scene) {
    RectTransform& rect = CreateScreenElement(scene, "GoalParticle", nullptr);
    rect.SetSizeDelta(glm::vec2(24.0f, 24.0f));
    GameObject& object = rect.gameObject();
    auto& emitter = object.AddComponent<ParticleEmitter>();
    emitter.rateOverTime = 110.0f;
    emitter.startLifetime = 0.4f;
    emitter.startSpeed = 30.0f;
    emitter.spreadAngle = 180.0f;
    emitter.startSize = 34.0f;
    emitter.simulationSpace = SimulationSpace::World;
    auto& look = object.AddComponent<ObjectiveParticle>();
    look.particle = Ref<ParticleEmitter>(emitter);
    for (BlockType kind : kGoalKinds)
        look.gradients.push_back({kind, TrailOf(GoalColour(kind))});
    // A bright head leads the trail.
    RectTransform& head = CreateScreenElement(scene, "Head", &object.transform());
    head.SetSizeDelta(glm::vec2(40.0f, 40.0f));
    head.gameObject().AddComponent<Image>("soft-dot", glm::vec4(1.0f, 1.0f, 1.0f, 0.95f));
    return object;
}

}  // namespace cl
