// Canvas: the root of a screen-space interface. It scales its elements from a reference resolution
// (1080 x 1920) to the viewport, and places its own object so that world positions under it are
// screen pixels from the lower left: at the middle of the screen, scaled by the scale factor.
#pragma once

#include <glm/glm.hpp>
#include <string>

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
    // phase runs it before a hit test.
    void Refresh();

    void AddLook(LookHash& look) const override;

  protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

  private:
    glm::vec2 screenPixels() const;
    static void RefreshSubtree(const GameObject& object);
};

// A new root canvas object (with its RectTransform) at the scene root, for scene set-ups and
// tests. The reference lives as long as the object.
Canvas& CreateCanvas(Scene& scene, std::string name);

}  // namespace cl
