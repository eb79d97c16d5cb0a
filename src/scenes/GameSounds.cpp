// SPDX-License-Identifier: MIT
#include "scenes/GameSounds.hpp"

#include "platform/SoundSynth.hpp"

namespace cl {

// Recipes tuned to sit well together and to bear repeating: sine and triangle tones on musical
// intervals, soft few-millisecond attacks, noise only low-passed, and the frequent sounds (the
// block burst, the goal chime) short and quiet so a cascade does not turn into a din.
const GameSounds& GetGameSounds() {
    // The lambda runs once, on the first call, because a function-local static is initialised a
    // single time. C++ makes that initialisation thread-safe: a second thread arriving meanwhile
    // waits until the clips are ready instead of rendering them again. The first caller therefore
    // pays for the whole synthesis, and later calls only pay for a check that it is done. If a
    // render threw, the static would stay uninitialised and the next call would start over.
    // Filling a local object inside the lambda lets the finished set be const, although its fields
    // are assigned one after another.
    static const GameSounds sounds = [] {
        using W = Waveform;
        // Each clip is a single Render call with a name and a list of layers. A layer whose
        // startHz equals its endHz holds its pitch, and one with different values glides.
        // Designated initialisers must follow the declaration order of the fields, so delay goes
        // after endHz and before attack, and a field left out keeps its default. The intervals
        // come from ratios: in the bell 1975.5 / 1318.5 is about 1.5, a fifth, and 659.3 is half
        // of 1318.5. In the whoop 495 / 330 and 990 / 660 are both 1.5, so both ends of the glide
        // must be changed together.
        GameSounds s;
        // A particle reaches its goal: a small bell, E6 with its fifth and a body an octave
        // below.
        s.objective = SoundSynth::Render("objective", {{.waveform = W::Sine,
                                                        .startHz = 1318.5f,
                                                        .endHz = 1318.5f,
                                                        .attack = 0.003f,
                                                        .decay = 0.18f,
                                                        .gain = 0.55f},
                                                       {.waveform = W::Triangle,
                                                        .startHz = 1975.5f,
                                                        .endHz = 1975.5f,
                                                        .delay = 0.01f,
                                                        .attack = 0.003f,
                                                        .decay = 0.12f,
                                                        .gain = 0.18f},
                                                       {.waveform = W::Sine,
                                                        .startHz = 659.3f,
                                                        .endHz = 659.3f,
                                                        .attack = 0.004f,
                                                        .decay = 0.1f,
                                                        .gain = 0.25f}});
        // A blast: an airy rising whoosh with a whoop a fifth apart.
        s.zoom = SoundSynth::Render("zoom", {{.waveform = W::FilteredNoise,
                                              .startHz = 400,
                                              .endHz = 2500,
                                              .attack = 0.06f,
                                              .decay = 0.26f,
                                              .gain = 0.35f},
                                             {.waveform = W::Sine,
                                              .startHz = 330,
                                              .endHz = 660,
                                              .attack = 0.03f,
                                              .decay = 0.25f,
                                              .gain = 0.35f},
                                             {.waveform = W::Triangle,
                                              .startHz = 495,
                                              .endHz = 990,
                                              .delay = 0.02f,
                                              .attack = 0.03f,
                                              .decay = 0.2f,
                                              .gain = 0.12f}});
        // A brick breaks: a crunch, a low thud and a crumble after it.
        s.breakBrick = SoundSynth::Render("break", {{.waveform = W::FilteredNoise,
                                                     .startHz = 3000,
                                                     .endHz = 500,
                                                     .attack = 0.002f,
                                                     .decay = 0.16f,
                                                     .gain = 0.8f},
                                                    {.waveform = W::Triangle,
                                                     .startHz = 220,
                                                     .endHz = 110,
                                                     .attack = 0.002f,
                                                     .decay = 0.1f,
                                                     .gain = 0.35f},
                                                    {.waveform = W::FilteredNoise,
                                                     .startHz = 1800,
                                                     .endHz = 400,
                                                     .delay = 0.05f,
                                                     .attack = 0.004f,
                                                     .decay = 0.12f,
                                                     .gain = 0.35f}});
        // A block bursts: a soft, short bloop, heard many times in a row.
        s.explosion = SoundSynth::Render("explosion", {{.waveform = W::Sine,
                                                        .startHz = 520,
                                                        .endHz = 260,
                                                        .attack = 0.002f,
                                                        .decay = 0.12f,
                                                        .gain = 0.6f},
                                                       {.waveform = W::FilteredNoise,
                                                        .startHz = 2000,
                                                        .endHz = 600,
                                                        .attack = 0.002f,
                                                        .decay = 0.07f,
                                                        .gain = 0.22f}});
        // The carried block drops in: a bubbly pop that rises.
        s.pop = SoundSynth::Render("pop", {{.waveform = W::Sine,
                                            .startHz = 600,
                                            .endHz = 1200,
                                            .attack = 0.002f,
                                            .decay = 0.07f,
                                            .gain = 0.7f},
                                           {.waveform = W::Triangle,
                                            .startHz = 1200,
                                            .endHz = 1800,
                                            .attack = 0.002f,
                                            .decay = 0.05f,
                                            .gain = 0.15f}});
        // A bomb is primed: two wooden ticks.
        s.bombTick = SoundSynth::Render("bombtick", {{.waveform = W::Triangle,
                                                      .startHz = 1600,
                                                      .endHz = 1500,
                                                      .attack = 0.001f,
                                                      .decay = 0.03f,
                                                      .gain = 0.4f},
                                                     {.waveform = W::Sine,
                                                      .startHz = 800,
                                                      .endHz = 800,
                                                      .attack = 0.001f,
                                                      .decay = 0.035f,
                                                      .gain = 0.2f},
                                                     {.waveform = W::Triangle,
                                                      .startHz = 1600,
                                                      .endHz = 1500,
                                                      .delay = 0.14f,
                                                      .attack = 0.001f,
                                                      .decay = 0.03f,
                                                      .gain = 0.4f},
                                                     {.waveform = W::Sine,
                                                      .startHz = 800,
                                                      .endHz = 800,
                                                      .delay = 0.14f,
                                                      .attack = 0.001f,
                                                      .decay = 0.035f,
                                                      .gain = 0.2f}});
        // A bomb goes off: a deep boom under a rumble, with a short crack on top.
        s.bombBlast = SoundSynth::Render(
            "bomb",
            {{.waveform = W::Sine, .startHz = 110, .endHz = 40, .attack = 0.004f, .decay = 0.6f},
             {.waveform = W::FilteredNoise,
              .startHz = 1200,
              .endHz = 150,
              .attack = 0.003f,
              .decay = 0.5f,
              .gain = 0.7f},
             {.waveform = W::WhiteNoise, .attack = 0.001f, .decay = 0.06f, .gain = 0.25f}});
        // To judge how long a clip runs, add delay, attack and decay for each layer and take the
        // largest sum. The bell gives 0.003 + 0.18 = 0.183 s. In the brick the delayed crumble
        // ends last, at 0.05 + 0.004 + 0.12 = 0.174 s against 0.162 s for the crunch. The block
        // burst takes 0.122 s and the bomb 0.604 s. A bomb tick takes at most 0.001 + 0.035 =
        // 0.036 s, and its repeat starts at 0.14 s, which leaves about a tenth of a second between
        // the two. A longer decay there would run the ticks together.
        return s;
    }();
    // The reference stays valid until the program's static objects are destroyed, so a caller may
    // keep it across scene loads instead of asking again or copying the struct. Each call returns
    // the same object, and two places that play one effect share one clip. Nothing writes to the
    // struct after the lambda has returned, so reading its fields from several threads needs no
    // lock. A changed recipe is heard only after the program restarts, since nothing here renders
    // a clip a second time.
    return sounds;
}

}  // namespace cl
