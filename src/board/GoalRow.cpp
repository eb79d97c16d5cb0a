// SPDX-License-Identifier: MIT
#include "board/GoalRow.hpp"

#include "board/GridItem.hpp"
#include "board/ObjectiveParticle.hpp"
#include "board/ObjectiveUIController.hpp"
#include "board/Quest.hpp"
#include "board/rules/Goals.hpp"
#include "platform/Camera.hpp"
#include "platform/Scene.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/RectTransform.hpp"

namespace cl {

// For an odd count the middle slot lands on 0: with 5 slots half is 2 and x0 is -160, so k from 0
// to 4 gives -160, -80, 0, 80 and 160.
float GoalSlotX(int slots, int k) {
    const int half = slots / 2;
    const int x0 = slots % 2 == 0 ? -40 - (half * 100 - 100) : -half * 80;
    return static_cast<float>(x0 + 80 * k);
}

void MakeGoalTile(Scene& scene, const Prefab& tileTemplate, GameObject* parent, int slots, int k,
                  Quest& quest) {
    GameObject& tile = scene.Instantiate(tileTemplate, parent ? &parent->transform() : nullptr);
    if (auto* rect = tile.GetComponent<RectTransform>())
        rect->SetAnchoredPosition(glm::vec2(GoalSlotX(slots, k), 0.0f));
    if (auto* ui = tile.GetComponent<ObjectiveUIController>()) ui->Init(&quest);
    // LaunchGoalParticle finds its destination through this reference.
    quest.questTracker = Ref<GameObject>(tile);
}

bool CountsFor(const Quest& quest, BlockType kind) {
    return rules::CountsFor(quest.type, quest.completed, kind);
}

// Three tweens are chained through their completion callbacks: wait, flight, hold. The callbacks
// keep references to the tween engine and the scene and a plain pointer to the goal, so all of
// them must outlive the chain.
void LaunchGoalParticle(TweenEngine& tweens, Scene& scene, const Prefab& particleTemplate,
                        GameObject* canvas, const GridItem& from, Quest& quest, BlockType kind,
                        int h, std::function<void()> onRemoved) {
    GameObject& particle =
        scene.Instantiate(particleTemplate, canvas ? &canvas->transform() : nullptr);
    // Without a main camera the particle starts where its template puts it.
    if (const Camera* camera = Camera::main(scene)) {
        const glm::vec3 screen = camera->WorldToScreenPoint(from.transform().position());
        particle.transform().SetPosition(
            glm::vec3(screen.x, screen.y, particle.transform().position().z));
    }
    // Later places in the blast order fly longer: h = 0 takes 0.16 s, h = 5 takes 0.56 s.
    const float dur = static_cast<float>(h) * 0.08f + 0.16f;
    if (auto* look = particle.GetComponent<ObjectiveParticle>()) look->Init(kind);

    // The particle waits, flies to the goal's tile, credits the goal on arrival and is removed
    // after a short hold, so the goal check sees the credit before the loss check can run.
    Transform* flying = &particle.transform();
    Quest* goal = &quest;
    Ref<GameObject> particleRef(particle);
    // A move to the particle's own position serves as a pure delay.
    tweens.Move(*flying, flying->position(), 0.2f)
        .OnComplete([&tweens, &scene, flying, goal, dur, particleRef, onRemoved] {
            // The destination is read after the wait, not at launch. If the tile is gone, the
            // particle stays put for the flight time and the goal is credited all the same.
            glm::vec3 target = flying->position();
            if (GameObject* tile = goal->questTracker.Get()) {
                if (auto* rect = tile->GetComponent<RectTransform>()) rect->UpdateLayout();
                target = tile->transform().position();
            }
            tweens.Move(*flying, target, dur)
                .OnComplete([&tweens, &scene, flying, goal, particleRef, onRemoved] {
                    goal->Collected();
                    tweens.Move(*flying, flying->position(), 0.1f)
                        .OnComplete([&scene, particleRef, onRemoved] {
                            // onRemoved runs only when this callback removes the particle itself;
                            // if the object is already gone, neither happens.
                            if (GameObject* done = particleRef.Get()) {
                                scene.Destroy(*done);
                                onRemoved();
                            }
                        });
                });
        });
}

}  // namespace cl
