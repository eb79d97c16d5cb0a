// SPDX-License-Identifier: MIT
// ControllerRumble: game controllers as the haptics output. While it lives, the engine's haptics
// hook plays each preset as a short rumble on every attached controller that can rumble.
// Controllers serve only for rumble, so SDL's controller support (its mapping database, device
// scanning: a few milliseconds and most of a megabyte) starts with the first preset to play.
#pragma once

#include <vector>

#include "platform/Haptics.hpp"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace cl {

class ControllerRumble {
  public:
    // Installs the hook; it is removed again when this object goes.
    explicit ControllerRumble(Haptics& haptics);
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // Controller arrivals and departures once started; other events are ignored.
    void Handle(const SDL_Event& event);
    int controllerCount() const { return static_cast<int>(controllers_.size()); }

    // Strength (0..1 for the low and high motors) and length in milliseconds of a preset.
    struct Pulse {
        float low;
        float high;
        int milliseconds;
    };
    static Pulse PulseFor(HapticPreset preset);

  private:
    // Starts SDL's controller support (a failure only means no rumble) and opens the controllers
    // already attached; later ones arrive as events. Once; again does nothing.
    void Start();
    void Open(int deviceIndex);
    void Play(HapticPreset preset);

    Haptics* haptics_;
    bool started_ = false;
    bool ready_ = false;
    std::vector<SDL_GameController*> controllers_;
};

}  // namespace cl
