// SPDX-License-Identifier: MIT
// The sound device layer on SDL's dummy driver (what machines without a sound card get): clips
// play on voices that restart rather than pile up, stop, follow the master volume, and converted
// clips are let go once their scene has dropped them; a sound played through frees its channel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/AudioMixer.hpp"
#include "platform/SoundSynth.hpp"
#include "platform/audio/SdlAudioOutput.hpp"

namespace cl {
namespace {

AudioClipPtr Tone(const char* name, float seconds = 0.5f) {
    return SoundSynth::Render(name, {{.waveform = Waveform::Sine,
                                      .startHz = 440,
                                      .endHz = 440,
                                      .attack = 0.01f,
                                      .decay = seconds}});
}

struct SdlAudioOutputTest : ::testing::Test {
    std::ostringstream notes;
    std::unique_ptr<SdlAudioOutput> output;
    void SetUp() override {
        // The driver the tests are given does not exist here: the output must fall back.
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        output = SdlAudioOutput::Open(notes);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(output->isOpen()) << notes.str();
    }
};

TEST_F(SdlAudioOutputTest, WithoutItsDriverItFallsBackToTheSilentOneWithoutComplaint) {
    EXPECT_STREQ(output->driverName(), "dummy");
    EXPECT_EQ(notes.str(), "");
}

TEST_F(SdlAudioOutputTest, AVoiceRestartsInsteadOfPilingUpAndStops) {
    const AudioClipPtr pop = Tone("pop");
    output->Play(1, pop, 1.0f);
    output->Play(1, pop, 1.0f);
    EXPECT_EQ(output->playingCount(), 1);
    output->Play(2, Tone("zoom"), 0.5f);
    EXPECT_EQ(output->playingCount(), 2);
    output->Stop(1);
    EXPECT_EQ(output->playingCount(), 1);
    output->Stop(99);  // never played: nothing happens
    EXPECT_EQ(output->playingCount(), 1);
}

TEST_F(SdlAudioOutputTest, TheMixersMasterVolumeReachesTheDevice) {
    AudioMixer mixer;
    mixer.SetMasterVolume(0.0f);
    mixer.SetOutput(output.get());  // told at once
    EXPECT_EQ(output->masterVolume(), 0.0f);
    mixer.SetMasterVolume(1.0f);
    EXPECT_EQ(output->masterVolume(), 1.0f);
    mixer.SetOutput(nullptr);
}

TEST_F(SdlAudioOutputTest, ClipsOfAGoneSceneAreReleasedOnceSilent) {
    {
        const AudioClipPtr old = Tone("old", 0.05f);
        output->Play(1, old, 1.0f);
        output->Stop(1);
    }
    EXPECT_EQ(output->convertedClipCount(), 1u);
    const AudioClipPtr fresh = Tone("fresh");
    output->Play(2, fresh, 1.0f);
    EXPECT_EQ(output->convertedClipCount(), 1u) << "the old clip's copy is freed";
}

TEST_F(SdlAudioOutputTest, ASoundStopsSoundingOncePlayedThroughAndItsChannelServesTheNext) {
    output->Play(1, Tone("blip", 0.1f), 1.0f);
    EXPECT_EQ(output->playingCount(), 1);
    // The device's thread mixes in real time; a tenth of a second is long over within 3 s.
    for (int waited = 0; output->playingCount() > 0 && waited < 3000; waited += 10)
        SDL_Delay(10);
    EXPECT_EQ(output->playingCount(), 0);
    for (AudioVoice voice = 1; voice <= SdlAudioOutput::kChannels + 2; ++voice)
        output->Play(voice, Tone("hum", 2.0f), 1.0f);
    EXPECT_EQ(output->playingCount(), SdlAudioOutput::kChannels) << "the last two are dropped";
}

TEST_F(SdlAudioOutputTest, AnEmptyOrMissingClipPlaysNothing) {
    output->Play(1, nullptr, 1.0f);
    output->Play(1, std::make_shared<AudioClip>("empty", std::vector<float>{}, 22050), 1.0f);
    EXPECT_EQ(output->playingCount(), 0);
}

}  // namespace
}  // namespace cl
