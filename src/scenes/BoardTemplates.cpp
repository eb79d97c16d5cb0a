#include "scenes/BoardTemplates.hpp"

#include <array>
#include <string>

#include "board/Block.hpp"
#include "board/BlockMovement.hpp"
#include "board/BlockTypeSprites.hpp"
#include "board/GridItem.hpp"
#include "board/ObjectiveParticle.hpp"
#include "board/ObjectiveUIController.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/ParticleEmitter.hpp"
#include "platform/Rigidbody.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

// Base colour of each kind, RED to ORANGE, then the brick.
constexpr std::array<glm::vec3, 9> kKindColours = {{
    {0.91f, 0.22f, 0.24f},  // RED
    {0.99f, 0.83f, 0.16f},  // YELLOW
    {0.30f, 0.78f, 0.32f},  // GREEN
    {0.22f, 0.47f, 0.93f},  // BLUE
    {0.60f, 0.33f, 0.86f},  // PURPLE
    {0.20f, 0.82f, 0.80f},  // TURQUESE
    {0.98f, 0.48f, 0.72f},  // PINK
    {0.99f, 0.56f, 0.15f},  // ORANGE
    {0.55f, 0.35f, 0.20f},  // BOX
}};

constexpr std::array<const char*, 9> kKindNames = {"red",      "yellow", "green",  "blue", "purple",
                                                   "turquese", "pink",   "orange", "brick"};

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
    return ColorGradient({{colour, 0.0f}, {glm::mix(colour, glm::vec3(1.0f), 0.5f), 1.0f}},
                         {{1.0f, 0.0f}, {0.0f, 1.0f}});
}

// Every goal kind: the eight colours, the brick, and any block (RAINBOW).
std::vector<BlockType> GoalKinds() {
    std::vector<BlockType> kinds;
    for (int k = 0; k <= static_cast<int>(BlockType::BOX); ++k)
        kinds.push_back(static_cast<BlockType>(k));
    kinds.push_back(BlockType::RAINBOW);
    return kinds;
}

glm::vec3 GoalColour(BlockType kind) {
    const auto index = static_cast<std::size_t>(kind);
    return index < kKindColours.size() ? kKindColours[index] : glm::vec3(1.0f, 1.0f, 1.0f);
}

std::string GoalIcon(BlockType kind) {
    const auto index = static_cast<std::size_t>(kind);
    return std::string("goal-") + (index < kKindNames.size() ? kKindNames[index] : "any");
}

ParticleEmitter& BurstEmitter(GameObject& object, const glm::vec4& colour, int count, float speed) {
    auto& emitter = object.AddComponent<ParticleEmitter>();
    emitter.looping = false;
    emitter.duration = 1.0f;
    emitter.rateOverTime = 0.0f;
    emitter.bursts = {{0.0f, count}};
    emitter.startLifetime = 0.6f;
    emitter.startSpeed = speed;
    emitter.startSize = 0.15f;
    emitter.startColor = colour;
    emitter.spreadAngle = 180.0f;
    emitter.gravityModifier = 0.5f;
    emitter.simulationSpace = SimulationSpace::World;
    emitter.colorOverLifetime = ColorGradient({}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    return emitter;
}

}  // namespace

const std::vector<Material>& BlockMaterials() {
    static const std::vector<Material> materials = [] {
        std::vector<Material> list;
        for (std::size_t k = 0; k < kKindColours.size(); ++k)
            list.push_back({std::string("block-") + kKindNames[k], Opaque(kKindColours[k])});
        return list;
    }();
    return materials;
}

GameObject& MakeCell(Scene& scene) {
    GameObject& cell = scene.CreateObject("Cell");
    auto& face =
        cell.AddComponent<SpriteRenderer>("cell-face", glm::vec4(0.93f, 0.90f, 0.84f, 1.0f));
    face.size = glm::vec2(1.08f, 1.12f);
    cell.AddComponent<GridItem>();

    auto& marker =
        Child(scene, cell, "PickerMarker", false)
            .AddComponent<SpriteRenderer>("picker-marker", glm::vec4(0.35f, 0.32f, 0.45f, 1.0f));
    marker.size = glm::vec2(1.05f, 1.05f);
    auto& edge =
        Child(scene, cell, "Edge")
            .AddComponent<SpriteRenderer>("cell-edge", glm::vec4(0.80f, 0.76f, 0.70f, 1.0f));
    edge.size = glm::vec2(1.11f, 1.15f);
    edge.sortingOrder = -1;
    auto& shine =
        Child(scene, cell, "Shine")
            .AddComponent<SpriteRenderer>("cell-shine", glm::vec4(1.0f, 1.0f, 1.0f, 0.25f));
    shine.size = glm::vec2(0.9f, 0.3f);
    shine.sortingOrder = 1;
    return cell;
}

GameObject& MakeBurst(Scene& scene) {
    GameObject& burst = scene.CreateObject("Burst");
    BurstEmitter(burst, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f), 14, 3.0f);
    return burst;
}

GameObject& MakeExplosion(Scene& scene) {
    GameObject& explosion = scene.CreateObject("Explosion");
    BurstEmitter(explosion, glm::vec4(1.0f, 0.62f, 0.18f, 1.0f), 30, 5.5f).startSize = 0.25f;
    return explosion;
}

GameObject& MakeBlock(Scene& scene) {
    GameObject& object = scene.CreateObject("Block");
    object.tag = "Block";
    auto& block = object.AddComponent<Block>();
    object.AddComponent<BlockMovement>();
    object.AddComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f, 1.0f, 1.0f));
    block.mats = BlockMaterials();
    block.explosionTemplates = {MakeBurst, MakeExplosion};

    // 0: the cube; its material is the block's colour.
    GameObject& cube = Child(scene, object, "Cube");
    cube.AddComponent<MeshRenderer>(MeshKind::RoundedCube, BlockMaterials()[0]);
    cube.transform().localScale = glm::vec3(0.95f);

    // 1: the brick, with the pieces it shatters into.
    GameObject& brick = Child(scene, object, "Brick", false);
    brick.AddComponent<MeshRenderer>(MeshKind::Cube, BlockMaterials()[8]);
    brick.transform().localScale = glm::vec3(0.95f);
    GameObject& shards = Child(scene, brick, "Shards");
    block.shatterObjects = Ref<GameObject>(shards);
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            GameObject& piece = Child(scene, shards, "Shard", false);
            piece.transform().localPosition = glm::vec3(x * 0.5f - 0.25f, y * 0.5f - 0.25f, 0.0f);
            piece.transform().localScale = glm::vec3(0.45f);
            piece.AddComponent<MeshRenderer>(MeshKind::BrickPiece, BlockMaterials()[8]);
            piece.AddComponent<Rigidbody>().mass = 0.5f;
        }
    }

    // 2: the bomb, whose body spins and grows when primed.
    GameObject& bomb = Child(scene, object, "Bomb", false);
    GameObject& body = Child(scene, bomb, "BombBody");
    body.AddComponent<MeshRenderer>(MeshKind::Bomb, Material{"bomb", {0.16f, 0.16f, 0.20f, 1.0f}});
    body.transform().localScale = glm::vec3(0.8f);
    block.bombObject = Ref<GameObject>(body);

    GameObject& effect = Child(scene, object, "Highlight", false);
    auto& glow =
        effect.AddComponent<SpriteRenderer>("highlight", glm::vec4(1.0f, 1.0f, 0.8f, 0.7f));
    glow.size = glm::vec2(1.2f);
    glow.sortingOrder = 2;
    block.effect = Ref<GameObject>(effect);

    GameObject& bombImage = Child(scene, object, "BombImage", false);
    auto& mark = bombImage.AddComponent<SpriteRenderer>("bomb-mark", glm::vec4(1.0f));
    mark.size = glm::vec2(0.5f);
    mark.sortingOrder = 3;
    bombImage.transform().localPosition = glm::vec3(0.0f, 0.0f, -0.6f);
    block.bombImgObject = Ref<GameObject>(bombImage);
    return object;
}

GameObject& MakeGoalTile(Scene& scene) {
    RectTransform& rect = CreateScreenElement(scene, "GoalTile", nullptr);
    rect.SetSizeDelta(glm::vec2(76.0f, 96.0f));
    GameObject& tile = rect.gameObject();
    auto& ui = tile.AddComponent<ObjectiveUIController>();
    auto& icon = tile.AddComponent<Image>("goal-any");
    icon.preserveAspect = true;
    ui.image = Ref<Image>(icon);
    for (BlockType kind : GoalKinds())
        ui.sprites.push_back({kind, GoalIcon(kind)});

    RectTransform& label = CreateScreenElement(scene, "Count", &tile.transform());
    label.SetAnchoredPosition(glm::vec2(0.0f, -40.0f));
    label.SetSizeDelta(glm::vec2(76.0f, 36.0f));
    auto& count = label.gameObject().AddComponent<Text>("0");
    count.fontSize = 32.0f;
    count.color = glm::vec4(0.2f, 0.16f, 0.12f, 1.0f);
    ui.text = Ref<Text>(count);

    RectTransform& check = CreateScreenElement(scene, "CheckMark", &tile.transform());
    check.SetAnchoredPosition(glm::vec2(0.0f, -40.0f));
    check.SetSizeDelta(glm::vec2(36.0f, 36.0f));
    check.gameObject().AddComponent<Image>("check-mark", glm::vec4(0.25f, 0.75f, 0.3f, 1.0f));
    check.gameObject().SetActive(false);
    ui.checkMark = Ref<GameObject>(check.gameObject());
    return tile;
}

GameObject& MakeGoalParticle(Scene& scene) {
    RectTransform& rect = CreateScreenElement(scene, "GoalParticle", nullptr);
    rect.SetSizeDelta(glm::vec2(24.0f, 24.0f));
    GameObject& object = rect.gameObject();
    auto& emitter = object.AddComponent<ParticleEmitter>();
    emitter.rateOverTime = 60.0f;
    emitter.startLifetime = 0.35f;
    emitter.startSpeed = 0.0f;
    emitter.startSize = 18.0f;
    emitter.simulationSpace = SimulationSpace::World;
    auto& look = object.AddComponent<ObjectiveParticle>();
    look.particle = Ref<ParticleEmitter>(emitter);
    for (BlockType kind : GoalKinds())
        look.gradients.push_back({kind, TrailOf(GoalColour(kind))});
    return object;
}

}  // namespace cl
