// SPDX-License-Identifier: MIT
// Synthesised clips: their length is what sources count as playing, they never clip, the same
// recipe gives the same samples, and tones have the pitch they were given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/SoundSynth.hpp"

namespace cl {
namespace {

// Renders short clips and raw sample buffers and checks their length, loudness, repeatability and
// pitch. Pitch is measured by counting sign changes between neighbouring samples in a half-open
// range: a steady tone crosses zero twice in each cycle, so 100 Hz gives about 200 crossings in a
// second. Zero counts as positive, so a sample that only touches it from above adds nothing.
// Several tests use low sample rates, which keep the buffers small and the expected sample numbers
// easy to work out.
int Crossings(const std::vector<float>& samples, size_t from, size_t to) {
    int count = 0;
    for (size_t n = from + 1; n < to; ++n)
        if ((samples[n - 1] < 0.0f) != (samples[n] < 0.0f)) ++count;
    return count;
}

TEST(SoundSynthTest, ClipLastsUntilItsLastLayerHasDiedAway) {
    const AudioClipPtr clip =
        SoundSynth::Render("explosionSound", {{.waveform = Waveform::FilteredNoise,
                                               .startHz = 3000,
                                               .endHz = 200,
                                               .attack = 0.01f,
                                               .decay = 0.3f},
                                              {.waveform = Waveform::Sine,
                                               .startHz = 120,
                                               .endHz = 40,
                                               .delay = 0.05f,
                                               .attack = 0.0f,
                                               .decay = 0.4f}});
    EXPECT_EQ(clip->name(), "explosionSound");
    EXPECT_EQ(clip->sampleRate(), SoundSynth::kSampleRate);
    // Layers overlap, so the one that ends last sets the length: 0.01 + 0.3 = 0.31 s for the
    // noise, 0.05 + 0.4 = 0.45 s for the sine. One sample of rounding is allowed.
    EXPECT_NEAR(clip->length(), 0.45f, 1.0f / SoundSynth::kSampleRate);
    EXPECT_EQ(clip->samples().back(), 0.0f) << "ends in silence, no click";
    const auto& s = clip->samples();
    EXPECT_GT(*std::max_element(s.begin(), s.end()), 0.05f) << "audible";
}

TEST(SoundSynthTest, LoudLayersAreLimitedAndTheSameRecipeGivesTheSameSamples) {
    // Three layers at full gain can add up to well beyond 1, so the mix has to be limited.
    const std::vector<SynthLayer> loud = {
        {.waveform = Waveform::Square, .startHz = 200, .endHz = 200, .decay = 0.1f, .gain = 1.0f},
        {.waveform = Waveform::Triangle, .startHz = 300, .endHz = 600, .decay = 0.1f, .gain = 1.0f},
        {.waveform = Waveform::WhiteNoise, .decay = 0.1f, .gain = 1.0f},
    };
    const AudioClipPtr a = SoundSynth::Render("a", loud);
    const AudioClipPtr b = SoundSynth::Render("b", loud);
    // The clips differ in name only, so the noise must come from a fixed seed and not from shared
    // state that moves on between renders.
    EXPECT_EQ(a->samples(), b->samples());
    float peak = 0.0f;
    for (float x : a->samples())
        peak = std::max(peak, std::abs(x));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.9f) << "limiting scales down, it does not squash quiet sounds";
    EXPECT_NE(SoundSynth::Render("c", loud, SoundSynth::kSampleRate, 2)->samples(), a->samples())
        << "another noise seed, other noise";
}

TEST(SoundSynthTest, TonesHaveTheirPitchAndGlide) {
    const int rate = 8000;
    const std::vector<float> steady = SoundSynth::Tone(Waveform::Sine, 100.0f, 100.0f, 1.0f, rate);
    ASSERT_EQ(steady.size(), 8000u);
    // The tolerance of 2 covers a crossing gained or lost at either end of the buffer.
    EXPECT_NEAR(Crossings(steady, 0, steady.size()), 200, 2);
    const std::vector<float> rising =
        SoundSynth::Tone(Waveform::Square, 100.0f, 400.0f, 1.0f, rate);
    // If the pitch rises evenly, the halves average 175 and 325 Hz, a ratio of about 1.86, so the
    // factor of 1.5 leaves some room.
    EXPECT_LT(Crossings(rising, 0, 4000) * 1.5, Crossings(rising, 4000, 8000));
}

TEST(SoundSynthTest, EnvelopeRisesThenFallsToSilence) {
    std::vector<float> ones(100, 1.0f);
    SoundSynth::ApplyEnvelope(ones, 0.01f, 0.05f, 1000);  // 10 samples up, 50 down, then silence
    EXPECT_EQ(ones[0], 0.0f);
    EXPECT_FLOAT_EQ(ones[5], 0.5f);
    EXPECT_FLOAT_EQ(ones[10], 1.0f);
    // Only the direction of the decay is checked here, not the shape of its curve.
    EXPECT_LT(ones[35], ones[20]);
    EXPECT_GT(ones[58], 0.0f);
    // 10 samples up and 50 down fill indices 0 to 59, so the decay must already reach zero at 59,
    // not at 60.
    EXPECT_EQ(ones[59], 0.0f) << "the last sample of the decay is silent";
    EXPECT_EQ(ones[99], 0.0f);
}

// The length a clip reports before its samples are made is the length they turn out to have:
// late delays, layers of no length and the cap included.
TEST(SoundSynthTest, TheLengthKnownBeforeTheSamplesIsTheirs) {
    // The rows cover a single layer, a later layer that outlasts the first, a layer of no length
    // far behind the others, a very late start, and no layers at all.
    const std::vector<std::vector<SynthLayer>> recipes = {
        {{.attack = 0.01f, .decay = 0.2f}},
        {{.decay = 0.1f}, {.waveform = Waveform::WhiteNoise, .delay = 0.3f, .decay = 0.05f}},
        {{.decay = 0.1f}, {.delay = 0.5f, .attack = 0.0f, .decay = 0.0f}},
        {{.waveform = Waveform::FilteredNoise, .delay = 9.9f, .decay = 0.5f}},
        {},
    };
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const AudioClipPtr clip = SoundSynth::Render("r", recipes[i], 8000);
        // Must be read before samples() is called below, or it would no longer be the count given
        // in advance.
        const int promised = clip->sampleCount();
        EXPECT_EQ(clip->samples().size(), SoundSynth::Mix(recipes[i], 8000).size()) << i;
        EXPECT_EQ(static_cast<int>(clip->samples().size()), promised) << i;
    }
}

TEST(SoundSynthTest, BadLengthsAndRatesGiveSafeClips) {
    const AudioClipPtr empty =
        SoundSynth::Render("empty", {{.attack = -1.0f, .decay = std::nanf("")}}, 22050);
    // A negative attack and a decay that is not a number both count as no time, which leaves
    // nothing to play.
    EXPECT_EQ(empty->length(), 0.0f);
    // At 1000 samples a second an uncapped clip would need 10^12 samples; the low rate also keeps
    // the capped one small.
    const AudioClipPtr capped = SoundSynth::Render("long", {{.decay = 1e9f}}, 1000);
    EXPECT_NEAR(capped->length(), SoundSynth::kMaxSeconds, 1e-3f);
    const AudioClipPtr badRate = SoundSynth::Render("rate", {{.decay = 0.1f}}, -5);
    EXPECT_EQ(badRate->sampleRate(), SoundSynth::kSampleRate);
}

}  // namespace
}  // namespace cl
