// SPDX-License-Identifier: MIT
// Timed routines and tweens as the game rules rely on them: when a routine's steps run, when it
// dies, how tweens finish, and what Kill and Complete leave behind.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"

namespace cl {
namespace {

// Drives an engine in steps of 1/60 s and checks what routines and tweens have done after a
// counted number of frames. The fixture loads an empty scene, and the tests create their objects
// in it, attach a routine or tween and let time pass through Frames. Game time stands still
// between those calls, so the frame counts are themselves the timing being tested. SetUp must load
// the scene before the scene pointer can be used.
constexpr float kDt = 1.0f / 60.0f;

struct EngineFixture : ::testing::Test {
    // Declared before the engine, so it is destroyed after it: a routine the engine still holds
    // may keep a reference to this vector.
    std::vector<std::string> log;
    Engine engine;
    Scene* scene = nullptr;

    void SetUp() override {
        engine.SetSceneList({[](Scene&) {}});
        engine.LoadScene(0);
        scene = &engine.scene();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kDt);
    }
};

// The coroutine keeps only a reference to the log, so the vector has to outlive the routine. Each
// entry marks the resume that reached it.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("first");
    co_await WaitSeconds(0.1f);
    log.push_back("after 0.1 s");
    co_await NextFrame();
    log.push_back("next frame");
    // Even a wait of zero gives up the rest of the frame; the entry below it appears one frame
    // after "next frame".
    co_await WaitSeconds(0.0f);
    log.push_back("after a zero wait");
}

TEST_F(EngineFixture, RoutineRunsAtOnceToItsFirstWaitThenOnGameTime) {
    GameObject& owner = scene->CreateObject("owner");
    engine.routines().Start(owner, Steps(log));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    // Five frames make 5/60 = 0.083 s, still short of the 0.1 s wait; the sixth reaches it.
    Frames(5);
    EXPECT_EQ(log.size(), 1u) << "0.1 s is six frames of 1/60 s";
    Frames(1);
    EXPECT_EQ(log.back(), "after 0.1 s");
    Frames(1);
    EXPECT_EQ(log.back(), "next frame");
    Frames(1);
    EXPECT_EQ(log.back(), "after a zero wait");
    EXPECT_EQ(engine.routines().count(), 0);
}

TEST_F(EngineFixture, RoutineEndsWithoutItsRemainingStepsWhenItsOwnerGoes) {
    GameObject& hidden = scene->CreateObject("hidden");
    GameObject& removed = scene->CreateObject("removed");
    // One log for each routine, so an entry shows which of the two owners failed to stop its
    // routine.
    std::vector<std::string> hiddenLog, removedLog;
    engine.routines().Start(hidden, Steps(hiddenLog));
    engine.routines().Start(removed, Steps(removedLog));
    hidden.SetActive(false);
    scene->Destroy(removed);
    Frames(1);
    hidden.SetActive(true);  // coming back does not revive it
    // A living routine needs eight frames for all its steps: six for the first wait and one for
    // each of the others. Twenty would therefore show any survivor.
    Frames(20);
    EXPECT_EQ(hiddenLog, std::vector<std::string>{"first"});
    EXPECT_EQ(removedLog, std::vector<std::string>{"first"});
    EXPECT_EQ(engine.routines().count(), 0);
}

TEST_F(EngineFixture, TweenReachesItsEndAndRunsItsCompletionOnce) {
    GameObject& block = scene->CreateObject("block");
    int completions = 0;
    engine.tweens().Scale(block.transform(), glm::vec3(1.3f), 0.2f).OnComplete([&] {
        ++completions;
    });
    Frames(6);
    // Six frames are 0.1 s, half of the tween. No ease is set here, so the value is only required
    // to lie between start and end.
    EXPECT_GT(block.transform().localScale.x, 1.0f);
    EXPECT_LT(block.transform().localScale.x, 1.3f);
    Frames(6);
    EXPECT_FLOAT_EQ(block.transform().localScale.x, 1.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(engine.tweens().IsTweening(&block.transform()));
}

TEST_F(EngineFixture, LinearProgressIsProportionalToTime) {
    GameObject& hand = scene->CreateObject("hand");
    engine.tweens().Move(hand.transform(), {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    // 15 frames are 0.25 s of a 1 s move over 4 units, so x is 4 * 0.25 = 1.
    EXPECT_NEAR(hand.transform().position().x, 1.0f, 1e-4);
}

TEST_F(EngineFixture, TweenMadeInACompletionStepAdvancesFromTheNextFrame) {
    GameObject& tile = scene->CreateObject("tile");
    bool secondMade = false;
    // With a length of zero the tween completes in the first frame stepped, and its callback adds
    // a tween while the engine is still inside that step.
    engine.tweens().Scale(tile.transform(), glm::vec3(2.0f), 0.0f).OnComplete([&] {
        secondMade = true;
        engine.tweens().Move(tile.transform(), {1, 0, 0}, 0.1f).SetEase(Ease::Linear);
    });
    Frames(1);
    ASSERT_TRUE(secondMade);
    EXPECT_FLOAT_EQ(tile.transform().position().x, 0.0f) << "not advanced in the frame it was made";
    Frames(1);
    EXPECT_GT(tile.transform().position().x, 0.0f);
}

TEST_F(EngineFixture, CompleteJumpsToTheEndWithoutCompletionKillStopsInPlace) {
    GameObject& a = scene->CreateObject("a");
    GameObject& b = scene->CreateObject("b");
    int completions = 0;
    engine.tweens().Move(a.transform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    engine.tweens().Move(b.transform(), {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Frames(10);
    // Read after 10 of the 60 frames, with both moves under way, and before Kill, so the later
    // comparison shows that b did not move again.
    const float bWhereKilled = b.transform().position().x;
    engine.tweens().Complete(&a.transform());
    engine.tweens().Kill(&b.transform());
    // Far more than the 60 frames a full move takes: a tween that had survived either call would
    // finish and raise the count.
    Frames(100);
    EXPECT_FLOAT_EQ(a.transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(b.transform().position().x, bWhereKilled);
    EXPECT_EQ(completions, 0);
}

TEST_F(EngineFixture, TweenOnARemovedTargetDiesQuietly) {
    GameObject& particle = scene->CreateObject("particle");
    bool completed = false;
    engine.tweens().Move(particle.transform(), {5, 5, 0}, 0.5f).OnComplete([&] {
        completed = true;
    });
    scene->Destroy(particle);
    Frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine.tweens().count(), 0);
}

TEST_F(EngineFixture, RelativeRotationGoesThroughWholeAngles) {
    GameObject& bomb = scene->CreateObject("bomb");
    engine.tweens().RotateBy(bomb.transform(), {0, 0, 300}, 1.0f).SetEase(Ease::Linear);
    Frames(30);  // half way: 150 degrees, not 330 or -30
    // Turning the x axis and measuring its angle avoids reading Euler angles back from the
    // quaternion. A tween taking the short way would treat 300 degrees as -60 and stand at -30
    // here.
    const glm::vec3 x = bomb.transform().localRotation * glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::degrees(std::atan2(x.y, x.x)), 150.0f, 0.5f);
}

TEST_F(EngineFixture, EndlessLoopRestartsFromTheStart) {
    GameObject& hand = scene->CreateObject("hand");
    int completions = 0;
    engine.tweens().Move(hand.transform(), {1, 0, 0}, 0.5f).SetLoops(-1).OnComplete([&] {
        ++completions;
    });
    Frames(31);  // one loop and a frame
    // One loop is 30 frames, so the 31st belongs to the second loop. A tween that stayed at its
    // end or ran backwards would still be near 1.
    EXPECT_LT(hand.transform().position().x, 0.5f);
    Frames(600);
    EXPECT_TRUE(engine.tweens().IsTweening(&hand.transform()));
    EXPECT_EQ(completions, 0);
}

TEST_F(EngineFixture, ShakeReturnsToWhereItStarted) {
    GameObject& block = scene->CreateObject("block");
    block.transform().localPosition = {2, 3, -1};
    engine.tweens().ShakePosition(block.transform(), 0.35f, 0.05f, 10, 2.0f, true);
    Frames(5);
    EXPECT_NE(block.transform().localPosition, glm::vec3(2, 3, -1));
    Frames(30);
    // 35 frames are 0.58 s, past the 0.35 s shake. The comparison is exact, so the starting
    // position has to be restored, not just approached.
    EXPECT_EQ(block.transform().localPosition, glm::vec3(2, 3, -1));
}

TEST_F(EngineFixture, AShakeDrawsNothingFromTheGameSource) {
    // The comparison rests on the engine's own source starting in the same state as one seeded
    // with 1. A single draw made by the shake would put the two out of step.
    RandomSource untouched(1);
    GameObject& block = scene->CreateObject("block");
    engine.tweens().ShakePosition(block.transform(), 0.35f, 0.05f, 10, 2.0f, true);
    EXPECT_EQ(engine.random().Range(0, 1000000), untouched.Range(0, 1000000));
}

}  // namespace
}  // namespace cl
