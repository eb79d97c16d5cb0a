// SPDX-License-Identifier: MIT
#include "platform/render/ControllerRumble.hpp"

#include <SDL.h>

#include <algorithm>

namespace cl {

// Plays haptic presets as rumble on game controllers through SDL. The constructor only installs a
// hook; the first preset to arrive makes Start bring up SDL's controller support and open what is
// attached, then Play sends the pulse to each controller in the list. From then on Handle follows
// arrivals and departures. The hook captures this object's address and the destructor calls the
// Haptics again, so the Haptics must outlive it.
ControllerRumble::ControllerRumble(Haptics& haptics) : haptics_(&haptics) {
    haptics_->SetRumbleHook([this](HapticPreset preset) {
        Start();
        Play(preset);
    });
}

void ControllerRumble::Start() {
    if (started_) return;
    // Set before the attempt, so a failed start is not tried again with every preset.
    started_ = true;
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        Open(i);
}

ControllerRumble::~ControllerRumble() {
    // The hook goes first, so no preset can reach the controllers while they are closed; they in
    // turn are closed before SDL's controller support shuts down.
    haptics_->SetRumbleHook({});
    for (SDL_GameController* controller : controllers_)
        SDL_GameControllerClose(controller);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

ControllerRumble::Pulse ControllerRumble::PulseFor(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection:
            return {0.0f, 0.25f, 20};
        case HapticPreset::LightImpact:
        case HapticPreset::SoftImpact:
            return {0.25f, 0.35f, 35};
        case HapticPreset::MediumImpact:
        case HapticPreset::Success:
            return {0.45f, 0.5f, 60};
        case HapticPreset::HeavyImpact:
        case HapticPreset::RigidImpact:
        case HapticPreset::Warning:
        case HapticPreset::Failure:
            return {0.8f, 0.7f, 90};
    }
    return {0.3f, 0.3f, 40};
}

void ControllerRumble::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    if (!SDL_GameControllerHasRumble(controller)) {
        SDL_GameControllerClose(controller);
        return;
    }
    if (std::find(controllers_.begin(), controllers_.end(), controller) == controllers_.end())
        controllers_.push_back(controller);
}

void ControllerRumble::Play(HapticPreset preset) {
    // SDL takes motor strengths from 0 to 0xffff, so a low of 0.25 is sent as 16383, the fraction
    // dropped.
    const Pulse pulse = PulseFor(preset);
    for (SDL_GameController* controller : controllers_)
        SDL_GameControllerRumble(controller, static_cast<Uint16>(pulse.low * 0xffff),
                                 static_cast<Uint16>(pulse.high * 0xffff),
                                 static_cast<Uint32>(pulse.milliseconds));
}

void ControllerRumble::Handle(const SDL_Event& event) {
    if (!ready_) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        Open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // For a removal, which is an instance id, while for an arrival it is a device index. A
        // controller that is not open gives null, which is never in the list.
        SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
        const auto it = std::find(controllers_.begin(), controllers_.end(), gone);
        if (it != controllers_.end()) {
            SDL_GameControllerClose(*it);
            controllers_.erase(it);
        }
    }
}

}  // namespace cl
