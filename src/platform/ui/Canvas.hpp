// SPDX-License-Identifier: MIT
// Canvas: the root of a screen-space interface. It scales its elements from a reference resolution
// (1080 x 1920) to the viewport, and places its own object so that world positions under it are
// screen pixels from the lower left: at the middle of the screen, scaled by the scale factor.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/ui/RectTransform.hpp"

namespace cl {

class GameObject;

class Canvas : public Component {
  public:
    // The screen size the layout is made for, in pixels.
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 scales with the width alone, 1 with the height alone, in between a geometric blend.
    float matchWidthOrHeight = 0.5f;
    // Among root canvases, a higher order draws on top and takes presses first; equal orders go by
    // creation, later on top.
    int sortOrder = 0;

    // The scale from reference units to pixels for a screen of the given size in pixels: with the
    // 0.5 match, sqrt((w / 1080) * (h / 1920)).
    static float ScaleFactorFor(glm::vec2 screenPixels, glm::vec2 reference, float match);
    // The scale factor for the current viewport.
    float scaleFactor() const;
    // The canvas rectangle in reference units, centred on the canvas's position: the viewport's
    // size divided by the scale factor.
    Rect rect() const;
    // Not inside another canvas: only root canvases place themselves and order their draws.
    bool isRootCanvas() const;

    // Places the canvas for the current viewport (cheap when nothing changed). Elements follow
    // lazily; Refresh brings all of them in line at once.
    void Fit();
    // Fit, then every element of the canvas in line with its layout. Runs each frame; the input
    // phase runs it before a hit test. Cheap when no rectangle, anchor, pivot, parent or screen
    // size changed since the last time: then only direct moves of elements are taken in.
    void Refresh();

    void AddLook(LookHash& look) const override;

  protected:
    // A canvas added under an element changes which canvas is a root: a layout change.
    void Awake() override;
    // The scene keeps the canvases that are switched on, so a press need not search for them.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Refresh(); }

  private:
    glm::vec2 screenPixels() const;
    // Lays out the subtree top down, each element against its parent's rectangle, and lists the
    // elements met.
    void RefreshSubtree(const GameObject& object, const Rect& parent);

    // The elements of the canvas in layout order, as of the versions below.
    std::vector<const RectTransform*> elements_;
    bool laidOut_ = false;
    std::uint64_t laidOutLayout_ = 0;  // the scene's layout version at the last layout
    // and its membership version: a new element joins the list, a removal ends pointers (an
    // element switched on or off keeps its place and its layout)
    std::uint64_t laidOutMembership_ = 0;
    glm::vec2 fittedSize_{-1.0f};
    float fittedScale_ = -1.0f;
};

// A new root canvas object (with its RectTransform) at the scene root, for scene set-ups and
// tests. The reference lives as long as the object.
Canvas& CreateCanvas(Scene& scene, std::string name);

// The nearest canvas at or above an element (the one it is laid out in), or nullptr.
const Canvas* CanvasOf(const Transform& element);

}  // namespace cl
