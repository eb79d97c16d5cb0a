// SPDX-License-Identifier: MIT
// The sound holder and the two play rules, seen through the mixer's record of plays.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "flow/AudioManager.hpp"
#include "flow/FlowScene.hpp"
#include "platform/AudioSource.hpp"
#include "platform/Engine.hpp"

namespace cl {
namespace {

using flowtest::FlowScene;

// Counts the plays recorded by the mixer to tell PlayIfIdle from PlayAlways. SetUp builds a holder
// with seven sources and loads the scene, so AudioManager::instance is ready before a test body
// runs. The sources share one clip name, so Plays() sums the plays of all the slots, and the
// fixture's own engine starts each test from zero.
class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The hook has to be set before Load, because the scene build is what calls it.
        flow.extraBuild = [](Scene& scene) {
            GameObject& holder = scene.CreateObject("AudioManager");
            AudioManager& audio = holder.AddComponent<AudioManager>();
            Ref<AudioSource>* slots[] = {&audio.objectiveSound, &audio.zoomSound, &audio.breakSound,
                                         &audio.explosionSound, &audio.popSound,  &audio.bombTick,
                                         &audio.bombSound};
            for (Ref<AudioSource>* slot : slots) {
                AudioSource& source = holder.AddComponent<AudioSource>();
                // A tenth of a second of silence is enough to be "playing" for six frames.
                source.clip = std::make_shared<AudioClip>("tick", std::vector<float>(2205), 22050);
                *slot = Ref<AudioSource>(&source);
            }
        };
        flow.Load();
    }
    int Plays() { return flow.engine.audio().PlayCount("tick"); }

    FlowScene flow;
};

TEST_F(AudioManagerTest, AnIdleOnlySoundDoesNotRestartWhilePlaying) {
    const Ref<AudioSource>& source = AudioManager::instance->breakSound;
    PlayIfIdle(source);
    PlayIfIdle(source);
    EXPECT_EQ(Plays(), 1);
    // The clip lasts 2205 / 22050 = 0.1 s, six frames at 60 a second, so the seventh frame is
    // surely past its end.
    flow.Frames(7);
    EXPECT_FALSE(source->isPlaying());
    PlayIfIdle(source);
    EXPECT_EQ(Plays(), 2);
}

TEST_F(AudioManagerTest, AnAlwaysSoundRestartsEveryTime) {
    const Ref<AudioSource>& source = AudioManager::instance->popSound;
    PlayAlways(source);
    PlayAlways(source);
    EXPECT_EQ(Plays(), 2);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioManagerTest, AMissingSourcePlaysNothing) {
    // An empty Ref is a slot nobody filled: neither rule may dereference it.
    PlayIfIdle(Ref<AudioSource>());
    PlayAlways(Ref<AudioSource>());
    EXPECT_EQ(Plays(), 0);
}

}  // namespace
}  // namespace cl
