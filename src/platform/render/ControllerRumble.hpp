// ControllerRumble: game controllers as the haptics output. While a controller that can rumble is
// attached, the engine's haptics hook plays each preset as a short rumble on it.
#pragma once

#include <vector>

#include "platform/Haptics.hpp"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace cl {

class ControllerRumble {
  public:
    // Nothing starts until Start: SDL's controller support takes a few milliseconds, which the
    // first frame should not wait for. The hook is removed again when this object goes.
    explicit ControllerRumble(Haptics& haptics);
    // Starts SDL's controller support (a failure only means no rumble) and opens the controllers
    // already attached; later ones arrive as events. Once is enough; again does nothing.
    void Start();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // Controller arrivals and departures; other events are ignored.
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
    void Open(int deviceIndex);
    void Refresh();
    void Play(HapticPreset preset);

    Haptics* haptics_;
    bool started_ = false;
    bool ready_ = false;
    std::vector<SDL_GameController*> controllers_;
};

}  // namespace cl
