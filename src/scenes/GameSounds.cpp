#include "scenes/GameSounds.hpp"

#include "platform/SoundSynth.hpp"

namespace cl {

const GameSounds& GetGameSounds() {
    static const GameSounds sounds = [] {
        using W = Waveform;
        GameSounds s;
        s.objective = SoundSynth::Render(
            "objective",
            {{.waveform = W::Sine, .startHz = 880, .endHz = 1320, .attack = 0.004f, .decay = 0.12f},
             {.waveform = W::Triangle,
              .startHz = 1760,
              .endHz = 1760,
              .delay = 0.03f,
              .attack = 0.004f,
              .decay = 0.10f,
              .gain = 0.4f}});
        s.zoom = SoundSynth::Render("zoom", {{.waveform = W::FilteredNoise,
                                              .startHz = 300,
                                              .endHz = 4000,
                                              .attack = 0.05f,
                                              .decay = 0.25f,
                                              .gain = 0.6f},
                                             {.waveform = W::Sine,
                                              .startHz = 220,
                                              .endHz = 660,
                                              .attack = 0.02f,
                                              .decay = 0.25f,
                                              .gain = 0.5f}});
        s.breakBrick = SoundSynth::Render("break", {{.waveform = W::FilteredNoise,
                                                     .startHz = 2500,
                                                     .endHz = 400,
                                                     .attack = 0.002f,
                                                     .decay = 0.22f},
                                                    {.waveform = W::Square,
                                                     .startHz = 180,
                                                     .endHz = 90,
                                                     .attack = 0.002f,
                                                     .decay = 0.08f,
                                                     .gain = 0.3f}});
        s.explosion = SoundSynth::Render("explosion", {{.waveform = W::FilteredNoise,
                                                        .startHz = 1800,
                                                        .endHz = 200,
                                                        .attack = 0.003f,
                                                        .decay = 0.30f},
                                                       {.waveform = W::Sine,
                                                        .startHz = 120,
                                                        .endHz = 50,
                                                        .attack = 0.003f,
                                                        .decay = 0.25f,
                                                        .gain = 0.7f}});
        s.pop = SoundSynth::Render("pop", {{.waveform = W::Sine,
                                            .startHz = 900,
                                            .endHz = 300,
                                            .attack = 0.002f,
                                            .decay = 0.08f}});
        s.bombTick = SoundSynth::Render("bombtick", {{.waveform = W::Square,
                                                      .startHz = 1200,
                                                      .endHz = 1200,
                                                      .attack = 0.001f,
                                                      .decay = 0.03f,
                                                      .gain = 0.5f},
                                                     {.waveform = W::Square,
                                                      .startHz = 1200,
                                                      .endHz = 1200,
                                                      .delay = 0.15f,
                                                      .attack = 0.001f,
                                                      .decay = 0.03f,
                                                      .gain = 0.5f}});
        s.bombBlast = SoundSynth::Render(
            "bomb",
            {{.waveform = W::WhiteNoise, .attack = 0.002f, .decay = 0.45f, .gain = 0.8f},
             {.waveform = W::Sine, .startHz = 90, .endHz = 35, .attack = 0.002f, .decay = 0.5f}});
        return s;
    }();
    return sounds;
}

}  // namespace cl
