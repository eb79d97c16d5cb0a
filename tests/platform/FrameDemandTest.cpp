// SPDX-License-Identifier: MIT
// Drawing on change: a still scene asks for no frame, everything that can change the picture asks
// for the next one, timed waits become a wake time, the slept time counts as game time, and endless
// decorative loops rest once the player has been idle a while.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/ParticleEmitter.hpp"
#include "platform/Renderers.hpp"
#include "platform/Rigidbody.hpp"
#include "platform/Routine.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

// Steps an Engine by hand and reads engine.frames() after a step: drewLastFrame() tells whether
// that frame was rendered, schedule() whether another is due at once or how long the loop may
// sleep. The fixture turns drawing on change on, builds a small scene and lets it come to rest, so
// that whatever a test then does is the sole cause of the frames it sees. The last test uses its
// own engine with the setting left alone, to check the plain behaviour.
constexpr float kFrame = 1.0f / 60.0f;

// Rewrites its label with the same text every frame, as the goal tiles and the currency label do:
// a still screen all the same.
struct SameLabel : Component {
    // Not owned, and dereferenced unchecked in Update, so it must be set before the first Step.
    Text* label = nullptr;
    // Equal to the text the label is created with, so the rewriting changes nothing until a test
    // alters this.
    std::string shown = "12";
    void Update() override { label->text = shown; }
};

struct Waiter : Component {
    // Points at a vector in the test body, which has to outlive the routine.
    std::vector<double>* resumedAt = nullptr;
    float seconds = 0.0f;
    // The body reads both fields itself, so they must be set before the routine is started.
    Routine Wait() {
        co_await WaitSeconds(seconds);
        resumedAt->push_back(engine().time().time);
    }
};

struct FrameDemandTest : ::testing::Test {
    Engine engine;
    GameObject* cube = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
    SameLabel* counter = nullptr;

    void SetUp() override {
        engine.frames().SetDrawOnChange(true);
        // The builder refills the fixture's pointers, so after another LoadScene(0) they refer to
        // the new objects and not to the ones that went with the old scene.
        engine.SetSceneList({[this](Scene& scene) {
            GameObject& eye = scene.CreateObject("camera");
            eye.transform().localPosition = {0.0f, 0.0f, -20.0f};
            eye.AddComponent<Camera>();
            cube = &scene.CreateObject("cube");
            cube->AddComponent<MeshRenderer>(MeshKind::Cube, Material{"block", glm::vec4(1.0f)});
            Canvas& canvas = CreateCanvas(scene, "canvas");
            RectTransform& badge = CreateScreenElement(scene, "badge", &canvas.transform());
            image = &badge.gameObject().AddComponent<Image>("plate");
            label = &badge.gameObject().AddComponent<Text>("12");
            counter = &badge.gameObject().AddComponent<SameLabel>();
            counter->label = label;
        }});
        engine.LoadScene(0);
        // A fatal failure here makes gtest skip the test body, so no test starts from a scene that
        // is still busy.
        ASSERT_TRUE(Settle());
    }

    // Steps until a frame leaves nothing due; false if that takes more than maxFrames.
    bool Settle(int maxFrames = 120) {
        // Takes at least one step, since the schedule is read after it. A finite wakeIn still
        // counts as settled: only a frame due at once keeps the loop going, so a pending timer
        // does not hold it up. The default 120 frames are two seconds of game time.
        for (int i = 0; i < maxFrames; ++i) {
            engine.Step(kFrame);
            if (!engine.frames().schedule().stepNow) return true;
        }
        return false;
    }
    Scene& scene() { return engine.scene(); }
};

TEST_F(FrameDemandTest, AStillSceneDrawsNothingAndWaitsForAnEvent) {
    EXPECT_FALSE(engine.frames().drewLastFrame());
    EXPECT_EQ(engine.frames().schedule().wakeIn, FrameSchedule::kNever);
    const auto drawn = engine.frames().framesDrawn();
    for (int i = 0; i < 30; ++i)
        engine.Step(kFrame);
    EXPECT_EQ(engine.frames().framesDrawn(), drawn) << "identical frames are never drawn";
}

TEST_F(FrameDemandTest, EveryChangeToThePictureDrawsTheNextFrame) {
    struct Case {
        std::string what;
        std::function<void()> change;
    };
    // The cases share one scene and depend on their order: "reactivated" undoes "deactivated", and
    // "removed" looks up the object that "created" made.
    const std::vector<Case> cases = {
        {"moved", [&] { cube->transform().localPosition.x += 0.5f; }},
        {"scaled", [&] { cube->transform().localScale *= 1.1f; }},
        {"recoloured", [&] { image->color.g = 0.2f; }},
        {"relabelled", [&] { counter->shown = "11"; }},
        {"repainted", [&] { cube->GetComponent<MeshRenderer>()->material.color.r = 0.5f; }},
        {"deactivated", [&] { cube->SetActive(false); }},
        {"reactivated", [&] { cube->SetActive(true); }},
        {"created", [&] { scene().CreateObject("new").AddComponent<SpriteRenderer>("spark"); }},
        {"removed", [&] { scene().Destroy(*scene().Find("new")); }},
        {"tapped",
         [&] {
             engine.input().Press(glm::vec2(5.0f));
             engine.input().Release(glm::vec2(5.0f));
         }},
        {"key", [&] { engine.input().KeyDown(Key::Space); }},
        {"exposed", [&] { engine.frames().Invalidate(); }},
        {"reloaded", [&] { engine.LoadScene(0); }},  // last: the objects above are rebuilt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        engine.Step(kFrame);
        // Kept in a variable because the next Step overwrites drewLastFrame().
        const bool drewAtOnce = engine.frames().drewLastFrame();
        engine.Step(kFrame);  // a removal shows in the frame after its own
        EXPECT_TRUE(drewAtOnce || engine.frames().drewLastFrame());
        EXPECT_TRUE(Settle()) << "the scene comes to rest again";
    }
}

TEST_F(FrameDemandTest, WhatMovesByItselfKeepsTheFramesComing) {
    struct Case {
        std::string what;
        std::function<void()> start;
        bool draws;  // a hold moves nothing yet must keep counting
    };
    const std::vector<Case> cases = {
        {"tween", [&] { engine.tweens().Scale(cube->transform(), glm::vec3(2.0f), 0.5f); }, true},
        {"hold",
         [&] { engine.tweens().Move(cube->transform(), cube->transform().position(), 0.5f); },
         false},
        {"animator",
         [&] {
             Animator& a = cube->AddComponent<Animator>();
             // Played once, so that the track has an end and Settle can see it.
             a.loop = false;
             Transform* t = &cube->transform();
             a.AddTrack({{0.0f, 1.0f}, {0.5f, 3.0f}}, [t](float x) { t->localScale.y = x; });
         },
         true},
        {"particles", [&] { cube->AddComponent<ParticleEmitter>().looping = false; }, true},
        {"physics", [&] { cube->AddComponent<Rigidbody>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        int drawn = 0;
        // Twenty frames are a third of a second, shorter than the 0.5 s of the tween, the hold and
        // the animator, so none of them may finish inside this loop and stop asking for frames.
        for (int i = 0; i < 20; ++i) {
            engine.Step(kFrame);
            EXPECT_TRUE(engine.frames().schedule().stepNow) << "frame " << i;
            drawn += engine.frames().drewLastFrame() ? 1 : 0;
        }
        // One frame of slack either way: a mover may leave one of its 20 frames unchanged, and the
        // hold may cause a single draw.
        if (c.draws)
            EXPECT_GE(drawn, 19);
        else
            EXPECT_LE(drawn, 1);
        // The components stay on the cube. A falling body has no end of its own, so it is made
        // kinematic, and the emitter is told to stop; the particles already out still need time to
        // die, hence the longer limit of 600 frames, ten seconds.
        if (auto* body = cube->GetComponent<Rigidbody>()) body->isKinematic = true;
        if (auto* emitter = cube->GetComponent<ParticleEmitter>()) emitter->Stop();
        EXPECT_TRUE(Settle(600)) << "it ends and the scene comes to rest";
    }
}

TEST_F(FrameDemandTest, ATimedWaitBecomesAWakeAndTheSleptTimeCounts) {
    std::vector<double> resumedAt;
    Waiter& waiter = cube->AddComponent<Waiter>();
    waiter.resumedAt = &resumedAt;
    waiter.seconds = 3.0f;
    const double started = engine.time().time;
    waiter.StartRoutine(waiter.Wait());
    // A second, later timer: the schedule has to report the nearer of the two, the routine at 3 s,
    // and move on to this one afterwards.
    scene().Destroy(*scene().Find("camera"), 5.0f);
    ASSERT_TRUE(Settle());
    const FrameSchedule next = engine.frames().schedule();
    // Settling has already used up some frames, so wakeIn is less than 3. After two frames, for
    // example, about 2.967 s would remain; adding the current time gives the fixed moment to
    // compare with.
    EXPECT_NEAR(engine.time().time + next.wakeIn, started + 3.0, 1e-4);

    // The loop sleeps until the wake and steps once: the whole sleep counts, beyond the cap.
    const double before = engine.time().time;
    engine.Step(static_cast<float>(next.wakeIn));
    EXPECT_NEAR(engine.time().time - before, next.wakeIn, 1e-4);
    ASSERT_EQ(resumedAt.size(), 1u) << "the routine resumed in the frame of its wake";
    EXPECT_GE(resumedAt[0], started + 3.0 - 1e-4);
    ASSERT_TRUE(Settle());
    // With the routine finished, the removal at 5 s is the nearest timer, about 2 s after the wake
    // at 3 s.
    EXPECT_NEAR(engine.time().time + engine.frames().schedule().wakeIn, started + 5.0, 1e-3)
        << "next, the delayed removal";
}

TEST_F(FrameDemandTest, AComponentCountdownWakesTheLoop) {
    struct Countdown : Component {
        double left = 2.0;
        bool fired = false;
        // Renews its request on each Update with the time still left, and stops asking once it has
        // fired.
        void Update() override {
            left -= engine().time().deltaTime;
            if (left < 0.0 && !fired)
                fired = true;
            else if (!fired)
                engine().frames().WakeIn(left);
        }
    };
    Countdown& countdown = cube->AddComponent<Countdown>();
    ASSERT_TRUE(Settle());
    // The request was made in the step just taken, after left had been reduced, so the two values
    // agree.
    EXPECT_NEAR(engine.frames().schedule().wakeIn, countdown.left, 1e-6);
    // The extra millisecond matters: Update fires only when left is below zero, and sleeping
    // exactly wakeIn could leave it at zero.
    engine.Step(static_cast<float>(engine.frames().schedule().wakeIn) + 0.001f);
    EXPECT_TRUE(countdown.fired);
}

TEST_F(FrameDemandTest, DecorativeLoopsRestAfterTheIdleSpellAndResumeOnInput) {
    Animator& pulse = cube->AddComponent<Animator>();
    Transform* t = &cube->transform();
    pulse.AddTrack({{0.0f, 1.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}},
                   [t](float s) { t->localScale = glm::vec3(s); });
    GameObject& hand = scene().CreateObject("hand");
    hand.AddComponent<SpriteRenderer>("hand");
    // Endless, with a cycle of 1.6 s against the pulse's 1 s, so the two loops reach the ends of
    // their cycles at different times.
    engine.tweens().Move(hand.transform(), glm::vec3(3.0f, 0.0f, 0.0f), 1.6f).SetLoops(-1);

    const double idleFrom = engine.time().time;
    // Stops one second short of the limit, to stay clear of the moment when loops may begin to
    // rest.
    while (engine.time().time - idleFrom < FrameDemand::kRestLoopsAfterSeconds - 1.0) {
        engine.Step(kFrame);
        ASSERT_TRUE(engine.frames().schedule().stepNow) << "loops play while the player is near";
    }
    // About one second of the spell is left, and the longer cycle may need 1.6 s more to finish:
    // 2.6 s, or 156 frames, which fits in 200.
    ASSERT_TRUE(Settle(200)) << "both loops come to rest within a cycle after the idle spell";
    EXPECT_FLOAT_EQ(cube->transform().localScale.x, 1.0f) << "at rest at the start of the cycle";
    EXPECT_NEAR(hand.transform().position().x, 0.0f, 1e-4);

    engine.Step(600.0f);  // ten minutes asleep
    EXPECT_FLOAT_EQ(cube->transform().localScale.x, 1.0f) << "no frame is spent on a rest";
    engine.input().Press(glm::vec2(1.0f));
    engine.input().Release(glm::vec2(1.0f));
    engine.Step(kFrame);
    // Fifteen frames are 0.25 s. At a linear pace the pulse would be halfway to 1.2, near 1.1, and
    // the hand at about 3 * 0.25 / 1.6 = 0.47, inside the bounds below.
    for (int i = 0; i < 15; ++i) {
        engine.Step(kFrame);
        EXPECT_TRUE(engine.frames().schedule().stepNow);
    }
    EXPECT_GT(cube->transform().localScale.x, 1.05f) << "the pulse set off again from its start";
    EXPECT_GT(hand.transform().position().x, 0.2f);
    EXPECT_LT(hand.transform().position().x, 1.0f) << "the long sleep did not skip the hand on";
}

TEST_F(FrameDemandTest, SparksAloneMayBeDrawnAtTheParticleRateButNotWithRealWork) {
    cube->AddComponent<ParticleEmitter>().looping = false;
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_TRUE(engine.frames().schedule().stepNow);
    EXPECT_TRUE(engine.frames().schedule().particlesOnly);
    EXPECT_FALSE(engine.frames().schedule().decorativeOnly) << "sparks are not a slow loop";

    // particlesOnly holds only while particles are the sole reason for frames, so one tween beside
    // them is enough to clear it.
    engine.tweens().Move(cube->transform(), glm::vec3(1.0f, 0.0f, 0.0f), 0.5f);
    engine.Step(kFrame);
    EXPECT_FALSE(engine.frames().schedule().particlesOnly) << "a move plays at the full rate";
    engine.tweens().KillAll();
    // The schedule is worked out by a step, so killing the tween shows only after this one.
    engine.Step(kFrame);
    EXPECT_TRUE(engine.frames().schedule().particlesOnly);

    cube->AddComponent<Rigidbody>();
    engine.Step(kFrame);
    EXPECT_FALSE(engine.frames().schedule().particlesOnly) << "falling shards too";
}

TEST_F(FrameDemandTest, ALoopAloneMayBeDrawnAtTheDecorativeRateButNotWithRealWork) {
    Animator& pulse = cube->AddComponent<Animator>();
    Transform* t = &cube->transform();
    pulse.AddTrack({{0.0f, 1.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}},
                   [t](float s) { t->localScale = glm::vec3(s); });
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_TRUE(engine.frames().schedule().stepNow);
    EXPECT_TRUE(engine.frames().schedule().decorativeOnly);

    engine.tweens().Move(cube->transform(), glm::vec3(1.0f, 0.0f, 0.0f), 0.5f);
    engine.Step(kFrame);
    EXPECT_FALSE(engine.frames().schedule().decorativeOnly) << "a move plays at the full rate";
    // The half-second move would otherwise still be running and would clear the flag by itself, so
    // the check below would say nothing about the animator's own setting.
    engine.tweens().KillAll();

    // The same loop keeps asking for frames; only its permission to be drawn at the slower rate
    // goes.
    pulse.decorative = false;  // a dial the player stops
    engine.Step(kFrame);
    EXPECT_TRUE(engine.frames().schedule().stepNow);
    EXPECT_FALSE(engine.frames().schedule().decorativeOnly);
}

TEST(FrameDemandOffTest, HeadlessFramesAllDrawAndKeepTheCap) {
    Engine engine;
    engine.SetSceneList({[](Scene& scene) { scene.CreateObject("still"); }});
    engine.LoadScene(0);
    for (int i = 0; i < 3; ++i) {
        engine.Step(kFrame);
        EXPECT_TRUE(engine.frames().drewLastFrame());
        EXPECT_TRUE(engine.frames().schedule().stepNow);
    }
    const double before = engine.time().time;
    // A long step is cut to kMaxDeltaTime here, whereas the wake step in
    // ATimedWaitBecomesAWakeAndTheSleptTimeCounts passes in full.
    engine.Step(5.0f);
    EXPECT_NEAR(engine.time().time - before, FrameTime::kMaxDeltaTime, 1e-6);
}

}  // namespace
}  // namespace cl
