// SPDX-License-Identifier: MIT
// Button: a screen element that runs its press listeners when pressed and released over itself
// while interactable. A button smaller than a fingertip reaches further than it is drawn: a press
// within kFingerSize around its centre lands on it. Listeners come from the scene set-up
// (persistent) or from game code at run time; the game can drop the run-time ones and keep the
// set-up's.
#pragma once

#include <functional>
#include <vector>

#include "platform/Component.hpp"
#include "platform/PointerInput.hpp"
#include "platform/Ref.hpp"

namespace cl {

class Image;

class Button : public Component, public PointerHandler, public PressTarget {
  public:
    using ListenerId = int;

    // A button that is not interactable ignores presses, and lets them through to what lies below
    // unless its element is marked as blocking.
    bool interactable = true;
    // The picture whose colour shows the normal, pressed and disabled looks (drawn later).
    Ref<Image> targetImage;

    // Adds a listener bound at run time; the id removes it again.
    ListenerId AddListener(std::function<void()> listener);
    // Adds a listener bound in the scene set-up: RemoveAllRuntimeListeners keeps it.
    ListenerId AddPersistentListener(std::function<void()> listener);
    // Removes one listener; false when no listener has this id.
    bool RemoveListener(ListenerId id);
    void RemoveAllRuntimeListeners();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Presses the button from code (tests, the bot, keyboard shortcuts): runs every listener, in
    // the order added, when the button is interactable and its object active; returns whether it
    // did. Listeners added or removed by a listener take effect from the next press.
    bool Press();
    // Held down by the pointer right now (for the pressed look).
    bool isPressed() const { return pressed_; }

    // The least a finger is asked to hit, in the canvas's reference units (1080 x 1920): 47 CSS
    // pixels on a 360 x 640 phone's page, 56 on a 390 x 844 one, so that even split with a close
    // neighbour's, a button's share stays above the usual floor of 44.
    static constexpr float kFingerSize = 140.0f;
    // The button's rectangle, grown about its centre to kFingerSize where it is smaller, holds
    // the screen point (rotation and scale included; the look does not change).
    bool ReachesScreenPoint(glm::vec2 screenPoint) const override;
    glm::vec2 reachCentre() const override;

    // The pointer's side, called by the input phase: a release within the button's reach presses
    // it.
    bool takesPress() const override { return interactable; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // The pressed and disabled looks.
    void AddLook(LookHash& look) const override;

  protected:
    void OnDisable() override { pressed_ = false; }

  private:
    struct Listener {
        ListenerId id;
        std::function<void()> call;
        bool persistent;
    };
    ListenerId Add(std::function<void()> listener, bool persistent);

    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
    bool pressed_ = false;
};

}  // namespace cl
