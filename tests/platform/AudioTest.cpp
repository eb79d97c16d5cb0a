// SPDX-License-Identifier: MIT
// Sound sources and the mixer: a source counts as playing for its clip's length in game time, Play
// restarts, "play only if idle" plays once, every play reaches the mixer and the device, and the
// master volume outlives scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AudioSource.hpp"
#include "platform/Engine.hpp"
#include "platform/Scene.hpp"

namespace cl {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A clip of exactly `seconds` of silence: only its length matters here.
AudioClipPtr ClipOf(const std::string& name, float seconds) {
    // One sample per millisecond: 0.5 s becomes 500 samples, and 500 / 1000 gives the length back.
    const int rate = 1000;
    return std::make_shared<const AudioClip>(
        name, std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f), rate);
}

// Stands in for the sound device and writes down what it was told.
struct RecordingOutput : AudioOutput {
    std::vector<std::string> calls;
    // Notes the source's own volume. The master volume reaches the device through its own call, so
    // the two can be checked apart.
    void Play(AudioVoice voice, const AudioClipPtr& clip, float volume) override {
        calls.push_back("play " + clip->name() + " on " + std::to_string(voice) + " at " +
                        std::to_string(volume));
    }
    void Stop(AudioVoice voice) override { calls.push_back("stop " + std::to_string(voice)); }
    void SetMasterVolume(float volume) override {
        calls.push_back("master " + std::to_string(volume));
    }
};

struct AudioTest : ::testing::Test {
    Engine engine;
    // The holder is made in the scene build, so every load of scene 0 brings a new one.
    AudioTest() {
        engine.SetSceneList({[](Scene& scene) { scene.CreateObject("audio holder"); }});
        engine.LoadScene(0);
    }
    // All sources of a test sit on the same holder, so switching that object off silences every
    // one of them.
    AudioSource& MakeSource(const std::string& clipName, float seconds) {
        AudioSource& source = engine.scene().Find("audio holder")->AddComponent<AudioSource>();
        source.clip = ClipOf(clipName, seconds);
        return source;
    }
    // Steps until the source falls idle; returns the game seconds that took.
    double SecondsUntilIdle(const AudioSource& source) {
        const double start = engine.time().time;
        // The limit of 10000 frames, over two and a half minutes of game time, ends the loop for a
        // source that never falls idle.
        for (int frame = 0; frame < 10000 && source.isPlaying(); ++frame)
            engine.Step(kDt);
        return engine.time().time - start;
    }
};

TEST_F(AudioTest, SourcePlaysForItsClipsLengthInGameTime) {
    AudioSource& source = MakeSource("breakSound", 0.5f);
    EXPECT_FALSE(source.isPlaying());
    engine.Step(kDt);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    const double idleAfter = SecondsUntilIdle(source);
    // The source may not stop early, and it may overrun by at most the one frame in which the end
    // is noticed. The 1e-6 allows for rounding in the summed frame times.
    EXPECT_GE(idleAfter, 0.5 - 1e-6);
    EXPECT_LT(idleAfter, 0.5 + kDt + 1e-6);
}

TEST_F(AudioTest, PlayRestartsAndPlayIfIdleDoesNot) {
    AudioSource& always = MakeSource("popSound", 0.4f);
    AudioSource& ifIdle = MakeSource("explosionSound", 0.4f);
    // The idle check lives in the caller; Play itself always restarts.
    auto playIfIdle = [&] {
        if (!ifIdle.isPlaying()) ifIdle.Play();
    };
    always.Play();
    playIfIdle();
    for (int frame = 0; frame < 12; ++frame)
        engine.Step(kDt);  // 0.2 s in
    always.Play();
    playIfIdle();
    EXPECT_EQ(engine.audio().PlayCount("popSound"), 2);
    EXPECT_EQ(engine.audio().PlayCount("explosionSound"), 1);

    // The restarted source plays a full length from its second start; the other ends on time.
    const double restartedIdleAfter = SecondsUntilIdle(always);
    // Restarted at 0.2 s, the first source runs until about 0.6 s. The other was left alone and
    // ended at about 0.4 s, so it is idle by the time this wait is over.
    EXPECT_GE(restartedIdleAfter, 0.4 - 1e-6);
    EXPECT_FALSE(ifIdle.isPlaying());
    playIfIdle();
    EXPECT_EQ(engine.audio().PlayCount("explosionSound"), 2) << "idle again, so it plays";
}

TEST_F(AudioTest, MixerRecordsEachPlayWithItsTimeAndVolumes) {
    AudioSource& source = MakeSource("objectiveSound", 0.3f);
    source.volume = 0.7f;
    // Moves the clock to about 0.5 s, so that a recorded time of 0 could not pass by accident.
    for (int frame = 0; frame < 30; ++frame)
        engine.Step(kDt);
    engine.audio().SetMasterVolume(0.0f);
    source.Play();
    ASSERT_EQ(engine.audio().plays().size(), 1u);
    // A reference into the mixer's own list, to be read before another play is added.
    const AudioPlay& play = engine.audio().plays().back();
    EXPECT_EQ(play.clipName, "objectiveSound");
    EXPECT_DOUBLE_EQ(play.time, engine.time().time);
    EXPECT_FLOAT_EQ(play.volume, 0.7f);
    // The two volumes are recorded side by side and not multiplied, so a play made while muted
    // still shows its 0.7.
    EXPECT_FLOAT_EQ(play.masterVolume, 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "a muted game still knows its sounds are playing";
}

// The volume belongs to the engine's mixer, not to the scene. Both 0 and 1 are tried, because a
// load that reset it to a fixed value would pass with one of them.
TEST_F(AudioTest, MasterVolumeSurvivesASceneLoad) {
    engine.audio().SetMasterVolume(0.0f);
    engine.LoadScene(0);
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);
    engine.audio().SetMasterVolume(1.0f);
    engine.LoadScene(0);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);
}

TEST_F(AudioTest, DeviceHearsEveryPlayStopAndVolumeChange) {
    RecordingOutput device;
    // Set before the device is attached. The first recorded call, master 0, shows that attaching
    // passes on the current volume.
    engine.audio().SetMasterVolume(0.0f);
    engine.audio().SetOutput(&device);
    AudioSource& first = MakeSource("bombTick", 1.0f);
    AudioSource& second = MakeSource("bombSound", 1.0f);
    first.Play();
    second.volume = 0.5f;
    second.Play();
    // The second play of the same source reuses voice 1, with no stop in between.
    first.Play();
    first.Stop();
    engine.audio().SetMasterVolume(1.0f);
    // The device is a local and is destroyed before the fixture's engine, so it is detached to
    // keep the mixer from holding a dangling pointer.
    engine.audio().SetOutput(nullptr);
    EXPECT_EQ(device.calls, (std::vector<std::string>{
                                "master 0.000000", "play bombTick on 1 at 1.000000",
                                "play bombSound on 2 at 0.500000", "play bombTick on 1 at 1.000000",
                                "stop 1", "master 1.000000"}));
    EXPECT_FALSE(first.isPlaying());
    // Stopping one source must not touch the other, although both sit on the same object.
    EXPECT_TRUE(second.isPlaying());
}

TEST_F(AudioTest, SwitchedOffSourcesFallSilentAndRefuseToPlay) {
    RecordingOutput device;
    engine.audio().SetOutput(&device);
    AudioSource& source = MakeSource("zoomSound", 1.0f);
    source.Play();
    // Switching the object off has to stop the voice on the device too, not just the playing state
    // in game time.
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device.calls.back(), "stop 1");
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // The refused play is not counted either, so the log keeps only the first one.
    EXPECT_EQ(engine.audio().PlayCount("zoomSound"), 1);
    // Detached before the local device goes away.
    engine.audio().SetOutput(nullptr);
}

TEST_F(AudioTest, BadInputIsHandledGracefully) {
    AudioSource& noClip = MakeSource("unused", 1.0f);
    noClip.clip = nullptr;
    // Without a clip there is no length to play and no name to record, so nothing may start or be
    // logged.
    noClip.Play();
    EXPECT_FALSE(noClip.isPlaying());
    EXPECT_TRUE(engine.audio().plays().empty());

    const AudioClip badRate("bad", std::vector<float>(100, 0.0f), 0);
    // A rate of 0 gives length 0 instead of a division by zero.
    EXPECT_EQ(badRate.length(), 0.0f);
    engine.audio().SetMasterVolume(std::nanf(""));
    // A NaN must not get into the stored volume, since it would spread through every later
    // product. A value above the range, like the 4 below, ends at 1.
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);
    engine.audio().SetMasterVolume(4.0f);
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);
}

// A clip made on demand plays for its promised length before any sample exists, makes them once
// however often they are asked for, and holds exactly the promised number.
TEST_F(AudioTest, AClipMadeOnDemandMakesItsSamplesOnceAtTheirPromisedCount) {
    // Fewer samples than promised, more than promised and none at all, against a promise of 1000.
    for (const std::size_t made : {std::size_t{500}, std::size_t{2000}, std::size_t{0}}) {
        int calls = 0;
        // 1000 samples at a rate of 1000 promise one second. The length comes from these numbers
        // alone, so it is known before the function has run.
        const auto clip = std::make_shared<const AudioClip>("later", 1000, 1000, [&] {
            ++calls;
            return std::vector<float>(made, 0.5f);
        });
        AudioSource& source = MakeSource("later", 0.0f);
        source.clip = clip;
        // Comes before the first call of samples(), so the check on calls shows that playing alone
        // does not make them.
        source.Play();
        EXPECT_FLOAT_EQ(clip->length(), 1.0f);
        EXPECT_EQ(calls, 0) << "playing in game time needs no samples";
        ASSERT_EQ(clip->samples().size(), 1000u) << "made " << made;
        // With 2000 made, the cut leaves sample 1000 at 0.5. With 500 or 0 made, the rest is
        // filled up with 0.
        EXPECT_EQ(clip->samples().back(), made >= 1000 ? 0.5f : 0.0f) << "cut, or padded with silence";
        // samples() has been asked twice by now, yet the function ran only once, even in the round
        // where it returned nothing.
        EXPECT_EQ(calls, 1);
    }
}

}  // namespace
}  // namespace cl
