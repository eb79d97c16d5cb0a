// SPDX-License-Identifier: MIT
// Every answer of the game is heard: scripted levels played through the real play scene with the
// recorder as the sound output (the device's own mixer, run by the game clock), and each sound
// found in the recording, where it was asked for, at the level it should have. The sounds of a
// cascade together stay under full scale, and the master volume silences them all.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "economy/CurrencyManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/IconPanel.hpp"
#include "platform/AudioMixer.hpp"
#include "platform/AudioRecorder.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/SoundSynth.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/GameSounds.hpp"
#include "screens/FailPanel.hpp"
#include "screens/WinPanel.hpp"
#include "support/PlayHarness.hpp"

namespace cl {
namespace {

// A play harness whose sound goes into a recording.
struct RecordedPlay {
    PlayHarness play;
    AudioRecorder recorder;

    explicit RecordedPlay(PlayHarness::Options options)
        : play(std::move(options)),
          recorder(SoundSynth::kSampleRate, [this] { return play.engine().time().time; }) {
        play.engine().audio().SetOutput(&recorder);
    }
    ~RecordedPlay() { play.engine().audio().SetOutput(nullptr); }

    // Presses and releases the middle of a shown screen element, as a finger would.
    void Tap(const GameObject& element) {
        const glm::vec2 at = element.GetComponent<RectTransform>()->screenRect().center();
        play.engine().input().Press(at);
        play.Step();
        play.engine().input().Release(at);
        play.Step();
    }
};

// How much of a play is in the recording: the recording over the play's span, projected on the
// clip as the mixer would have played it (1 when it sounds there alone and whole; sounds that
// overlap it, being other tones, add little either way).
double Presence(const AudioRecorder& recorder, const AudioPlay& play, const AudioClip& clip) {
    const std::vector<float>& heard = recorder.samples();
    const std::vector<float>& own = clip.samples();
    const auto from = static_cast<std::size_t>(std::floor(play.time * recorder.sampleRate()));
    double dot = 0.0;
    double energy = 0.0;
    const float gain = play.volume * play.masterVolume;
    for (std::size_t i = 0; i < own.size() && from + i < heard.size(); ++i) {
        dot += static_cast<double>(heard[from + i]) * own[i] * gain;
        energy += static_cast<double>(own[i] * gain) * (own[i] * gain);
    }
    return energy > 0.0 ? dot / energy : 0.0;
}

std::vector<AudioClipPtr> PlayedClips() {
    const GameSounds& s = GetGameSounds();
    return {s.objective, s.zoom,     s.breakBrick, s.explosion, s.pop,     s.bombTick,
            s.bombBlast, s.tap,      s.pickUp,     s.refused,   s.goalMet, s.win,
            s.coin,      s.purchase, s.button,     s.fail};
}

// Checks that every clip in `expected` was played and is heard in the recording, and that the mix
// never clipped.
void ExpectHeard(RecordedPlay& r, const std::set<std::string>& expected) {
    r.play.Step(120);  // the last sounds ring out
    r.recorder.CatchUp();
    std::map<std::string, const AudioClip*> clips;
    std::map<std::string, double> best;
    for (const AudioPlay& p : r.play.engine().audio().plays())
        best.emplace(p.clipName, 0.0);
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(best.count(name)) << "never played";
    }
    for (const AudioClipPtr& clip : PlayedClips())
        clips[clip->name()] = clip.get();
    for (const AudioPlay& p : r.play.engine().audio().plays()) {
        const auto it = clips.find(p.clipName);
        if (it == clips.end()) continue;
        best[p.clipName] = std::max(best[p.clipName], Presence(r.recorder, p, *it->second));
    }
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        EXPECT_GT(best[name], 0.6) << "played but not heard in the recording";
    }
    EXPECT_LE(r.recorder.peak(), 1.0f) << "the sounds together clipped";
}

TEST(SoundOfPlay, TouchesAreAnsweredATapAPickUpAndARefusedDrop) {
    const std::vector<std::string> board = {"RGBYR", "BYRGB", "GBYRG", "##r##"};
    RecordedPlay r(PlayHarness::PictureLevel(board));
    r.play.LoadPicture(board);
    r.play.engine().audio().ClearPlays();
    r.play.Drag(1, 1, 1, 1);  // a press on a board block: it shakes and knocks
    r.play.Step(30);
    r.play.Drag(3, 2, 1, 2);  // lifted, then dropped onto its own colour: refused
    ExpectHeard(r, {"tap", "pickup", "refused"});
}

TEST(SoundOfPlay, ABlastAWinTheCoinsAndTheNextButtonAreHeard) {
    // Four reds over a brick; the picker's red makes five, taking the brick along: the blast
    // meets the red goal and wins the level.
    const std::vector<std::string> board = {"RRRRB", "GXYBG", "BGYGB", "##r##"};
    RecordedPlay r(PlayHarness::PictureLevel(board, 4, {{11, 5}}));
    r.play.LoadPicture(board);
    r.play.engine().audio().ClearPlays();
    r.play.Drag(3, 2, 1, 2);  // onto the yellow under the reds' middle
    r.play.Step(240);         // the win screen reveals its next button
    ASSERT_TRUE(GameManager::instance->finished);
    const WinPanel* win = r.play.engine().scene().FindObjectOfType<WinPanel>();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(win->nextObj->activeInHierarchy());
    r.Tap(*win->nextObj);
    ExpectHeard(
        r, {"pop", "zoom", "explosion", "objective", "break", "goalmet", "win", "coin", "button"});
}

TEST(SoundOfPlay, ABombsPrimingAndBlastAreHeard) {
    const std::vector<std::string> board = {"RGBYR", "BYoGB", "GBYRG", "##r##"};
    RecordedPlay r(PlayHarness::PictureLevel(board));
    r.play.LoadPicture(board);
    r.play.engine().audio().ClearPlays();
    r.play.Drag(3, 2, 1, 2);  // the red onto the bomb: every red and the bomb go
    ExpectHeard(r, {"pop", "bombtick", "bomb", "zoom"});
}

TEST(SoundOfPlay, ALossStingsAndAContinueIsHeardAsAPurchase) {
    const std::vector<std::string> board = {"RGBYR", "BYRGB", "GBYRG", "##r##"};
    RecordedPlay r(PlayHarness::PictureLevel(board, 4, {{11, 90}}, 1));
    r.play.LoadPicture(board);
    CurrencyManager::instance->Add(100.0f);
    r.play.Step(90);
    r.play.engine().audio().ClearPlays();
    r.play.Drag(3, 2, 1, 1);  // the only move, and no group: the level is lost
    r.play.Step(120);
    const FailPanel* fail = r.play.engine().scene().FindObjectOfType<FailPanel>();
    ASSERT_NE(fail, nullptr);
    ASSERT_TRUE(fail->continueObj->activeInHierarchy());
    r.Tap(*fail->continueObj);
    ExpectHeard(r, {"fail", "purchase", "button"});
}

TEST(SoundOfPlay, ACascadeStaysUnderFullScaleAndTheMasterVolumeSilencesEverything) {
    // Two colours in five columns: the drop joins eleven reds, takes two bricks along, and the
    // refills of two colours set off blast after blast.
    const std::vector<std::string> board = {"RBRBR", "BRBRB", "RRBRR", "RRBRR", "XRBRX", "##r##"};
    for (const bool muted : {false, true}) {
        SCOPED_TRACE(muted ? "muted" : "sounding");
        RecordedPlay r(PlayHarness::PictureLevel(board, 4, {{11, 99}}, 20, 2));
        r.play.LoadPicture(board);
        if (muted) IconPanel::instance->ClickAudio();
        r.play.engine().audio().ClearPlays();
        r.play.Drag(5, 2, 4, 2);
        ASSERT_TRUE(r.play.StepUntilSettled());
        r.play.Step(60);
        r.recorder.CatchUp();
        std::set<std::string> played;
        for (const AudioPlay& p : r.play.engine().audio().plays())
            played.insert(p.clipName);
        EXPECT_TRUE(played.count("zoom") && played.count("explosion") && played.count("break"));
        float loudest = 0.0f;
        for (float s : r.recorder.samples())
            loudest = std::max(loudest, std::abs(s));
        if (muted) {
            EXPECT_EQ(loudest, 0.0f);
        } else {
            EXPECT_GT(loudest, 0.1f);
            EXPECT_LE(r.recorder.peak(), 1.0f) << "the cascade's sounds clipped together";
        }
    }
}

}  // namespace
}  // namespace cl
