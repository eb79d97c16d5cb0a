// SPDX-License-Identifier: MIT
#include "board/Block.hpp"

#include <algorithm>

#include "board/Feedback.hpp"
#include "board/GridItem.hpp"
#include "board/GridManager.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/GameObject.hpp"
#include "platform/RandomSource.hpp"
#include "platform/Rigidbody.hpp"
#include "platform/Tween.hpp"

namespace cl {
namespace {

constexpr BlockType kColours[kColourCount] = {
    BlockType::RED,    BlockType::YELLOW,   BlockType::GREEN, BlockType::BLUE,
    BlockType::PURPLE, BlockType::TURQUESE, BlockType::PINK,  BlockType::ORANGE};

void SetChildActive(Transform& transform, int index, bool active) {
    if (Transform* child = transform.GetChild(index)) child->gameObject().SetActive(active);
}

}  // namespace

void Block::Awake() {
    cube_ = Ref<MeshRenderer>(gameObject().GetComponentInChildren<MeshRenderer>(true));
}

void Block::Start() {
    // Drawn from the game's source even though they only turn the brick's pieces: the draws at a
    // block's start are part of the sequence that a seed replays.
    RandomSource& random = this->random();
    const int a = random.Range(0, 3);
    const int b = random.Range(0, 3);
    const int c = random.Range(0, 3);
    if (GameObject* pieces = shatterObjects.Get())
        pieces->transform().Rotate(glm::vec3(a * 90.0f, b * 90.0f, c * 90.0f));
    collider = Ref<BoxCollider>(gameObject().GetComponent<BoxCollider>());
    if (BoxCollider* box = collider.Get()) colliderStartSize = box->size;
}

void Block::Update() {
    BoxCollider* box = collider.Get();
    if (!box) return;
    const GridItem* cell = gridItem.Get();
    if (cell && cell->picker) {
        // A block waiting in a picker cell is easier to grab.
        box->size = colliderStartSize * 2.0f;
        return;
    }
    const glm::vec3 d = box->size - colliderStartSize;
    if (glm::dot(d, d) >= 1e-10f) box->size = colliderStartSize;
}

void Block::Init(BlockType defType) {
    if (type == BlockType::BOMB) {
        SetChildActive(transform(), 0, false);
        SetChildActive(transform(), 1, false);
        SetChildActive(transform(), 2, true);
        return;
    }
    if (type == BlockType::BOX) {
        SetChildActive(transform(), 0, false);
        SetChildActive(transform(), 1, true);
        return;
    }
    // A level may claim more colours than there are; draw from the eight that exist. A count of
    // 0 or less keeps drawing 0 (RED).
    const GridManager* grid = GridManager::instance.Get();
    const int typeCount = std::min(grid ? grid->GetTypeCountOfLevel() : 0, kColourCount);
    const int r = random().Range(0, typeCount);
    type = defType == BlockType::RAINBOW ? kColours[r] : defType;
    const auto index = static_cast<std::size_t>(type);
    if (MeshRenderer* renderer = cube_.Get(); renderer && index < mats.size())
        renderer->material = mats[index];
}

void Block::ShowKind(BlockType kind, BlockType oldKind) {
    type = kind;
    oldType = oldKind;
    SetChildActive(transform(), 0, kind != BlockType::BOMB && kind != BlockType::BOX);
    SetChildActive(transform(), 1, kind == BlockType::BOX);
    SetChildActive(transform(), 2, kind == BlockType::BOMB);
    const auto index = static_cast<std::size_t>(type);
    if (MeshRenderer* renderer = cube_.Get(); renderer && index < mats.size())
        renderer->material = mats[index];
}

void Block::Blast(int row) {
    if (blasting_ || destroyed_) return;
    blasting_ = true;
    transform().localPosition.z += static_cast<float>(row) * -0.1f;
    // Only the look rides on the tween; a brick keeps its size.
    const glm::vec3 scale = transform().localScale;
    tweens().Scale(transform(), type == BlockType::BOX ? scale : scale * 1.3f, kBlastSeconds);
    StartRoutine(BlastRoutine());
}

Routine Block::BlastRoutine() {
    co_await WaitSeconds(kBlastSeconds);
    PlaySoundIfIdle(&AudioManager::explosionSound);
    Destroy();
}

void Block::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (type == BlockType::BOX) {
        Shatter();
    } else {
        const std::size_t which = type == BlockType::BOMB ? 1 : 0;
        if (which < explosionTemplates.size() && explosionTemplates[which]) {
            GameObject& burst = scene().Instantiate(explosionTemplates[which]);
            burst.transform().SetPosition(transform().position());
            scene().Destroy(burst, 2.0f);
        }
    }
    scene().Destroy(gameObject());
}

void Block::Shatter() {
    PlaySoundIfIdle(&AudioManager::breakSound);
    GameObject* parent = shatterObjects.Get();
    if (!parent) return;
    // Detaching renumbers the children, so take them all first.
    RecycledVector<GameObject*> pieces;
    for (int k = 0; k < parent->transform().childCount(); ++k)
        pieces.push_back(&parent->transform().GetChild(k)->gameObject());
    const glm::vec3 centre = transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
    for (GameObject* piece : pieces) {
        piece->SetActive(true);
        if (auto* body = piece->GetComponent<Rigidbody>())
            body->AddExplosionForce(116.0f, centre, 1.6f, 0.0f, ForceMode::Force);
        piece->transform().SetParent(nullptr, true);
        tweens().Scale(piece->transform(), glm::vec3(0.0f), 1.16f);
        // The piece goes when its shrink is over, on the scene's own timer, so nothing done to
        // its tweens can leave it lying around.
        scene().Destroy(*piece, 1.16f);
    }
}

void Block::ReadyForBoom() {
    PlaySoundIfIdle(&AudioManager::bombTick);
    TweenEngine& tweens = this->tweens();
    if (Transform* cube = transform().GetChild(0)) tweens.Scale(*cube, glm::vec3(0.0f), 0.4f);
    readyForBoom = true;
    GameObject* body = bombObject.Get();
    if (!body) return;
    // The spin is a look: drawn from the looks source, never the game's.
    RandomSource& looks = looksRandom();
    const float x = looks.Range(180.0f, 360.0f);
    const float y = looks.Range(180.0f, 360.0f);
    const float z = looks.Range(180.0f, 360.0f);
    tweens.RotateBy(body->transform(), glm::vec3(x, y, z), 0.9f)
        .SetEase(Ease::Linear)
        .OnComplete([] { PlaySoundIfIdle(&AudioManager::bombSound); });
    const glm::vec3 s = body->transform().localScale;
    body->transform().localScale = glm::vec3(0.0f);
    Transform* bodyTransform = &body->transform();
    tweens.Scale(*bodyTransform, s * 0.7f, 0.4f).OnComplete([this, bodyTransform, s] {
        this->tweens().Scale(*bodyTransform, s * 1.2f, 0.7f);
    });
}

void Block::SetBomb() {
    oldType = type;
    type = BlockType::BOMB;
}

void Block::SetBombImage(bool b) {
    if (GameObject* image = bombImgObject.Get()) image->SetActive(b);
}

void Block::SetEffect(bool set) {
    if (GameObject* highlight = effect.Get()) highlight->SetActive(set);
}

}  // namespace cl
