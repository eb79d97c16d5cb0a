// SPDX-License-Identifier: MIT
// RectTransform: the rectangle of a screen element, laid out against its parent's rectangle by
// anchors, a pivot, a size and an anchored position, all in the parent's units (reference units of
// 1080 x 1920 under a canvas). It keeps Transform.localPosition in step with that layout, so the
// element's world position (transform().position()) is its place in screen pixels.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/Component.hpp"

namespace cl {

class Scene;
class Transform;

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    // Edges count as inside.
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
               point.y <= min.y + size.y;
    }
};

class RectTransform : public Component {
  public:
    // Anchors: where in the parent's rectangle the element hangs, as fractions of the parent's size
    // from its lower left ((0.5, 1) is the middle of the top edge). Anchors apart stretch the
    // element with its parent.
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(glm::vec2 value) { SetAnchors(value, anchorMax_); }
    void SetAnchorMax(glm::vec2 value) { SetAnchors(anchorMin_, value); }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // The point of the element that its position names, as fractions of its own size.
    glm::vec2 pivot() const { return pivot_; }
    void SetPivot(glm::vec2 value);
    // The element's size beyond what the anchors span (its whole size when the anchors meet).
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 value);

    // Where the pivot stands relative to the anchors, in the parent's units. Changing the anchors,
    // the pivot or the parent's size keeps it and moves the element; moving the transform
    // directly (a tween of its position, SetPosition) changes it.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 value);

    // The element's rectangle in its own units, relative to its pivot.
    Rect rect() const;
    // The pivot's place in screen pixels from the lower left (the world position's x and y).
    glm::vec2 screenPosition() const;
    // The smallest screen rectangle, in pixels, that holds the element as it stands now.
    Rect screenRect() const;
    // Whether a point in screen pixels lies on the element (rotation and scale included). An
    // element scaled to nothing contains no point.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // Brings Transform.localPosition (and the parents') in line with the layout. Reads above do it
    // themselves, and canvases do it in the frame after any layout change; call it before reading
    // the transform directly right after a layout change.
    void UpdateLayout() const;

    void AddLook(LookHash& look) const override;

  protected:
    // A new element must be placed once: it counts as a layout change.
    void Awake() override;

  private:
    friend class Canvas;

    Rect parentRect() const;
    // The element's rectangle and the point the anchored position counts from, for a parent
    // rectangle known already (a canvas walking its elements top down passes it).
    Rect RectWithin(const Rect& parent) const;
    glm::vec2 ReferenceWithin(const Rect& parent) const;
    glm::vec2 ReferencePoint() const { return ReferenceWithin(parentRect()); }
    void Place(glm::vec2 reference) const;
    void Place() const { Place(ReferencePoint()); }
    // UpdateLayout for this element alone, its ancestors being up to date already.
    void SyncSelf() const { SyncWithin(parentRect()); }
    void SyncWithin(const Rect& parent) const;
    // SyncSelf while no layout changed since the last one: the reference point is where it was,
    // so only a direct move of the transform is taken into the anchored position.
    void KeepMove() const;
    // Tells the scene that rectangles may have moved, so canvases lay out again.
    void NoteLayoutChange() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    // The layout is brought up to date lazily, from const reads too: the anchored position, and
    // the local position and reference point it was last placed at. A local position that differs
    // from the one written means someone moved the transform.
    mutable glm::vec2 anchored_{0.0f};
    mutable glm::vec2 written_{0.0f};
    mutable glm::vec2 placedReference_{0.0f};
};

// A new empty screen element (an object with a RectTransform) under parent, for scene set-ups
// and tests. The reference lives as long as the object.
RectTransform& CreateScreenElement(Scene& scene, std::string name, Transform* parent);

}  // namespace cl
