// SPDX-License-Identifier: MIT
#include "platform/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/GameObject.hpp"
#include "platform/LookHash.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Canvas.hpp"

namespace cl {

// Keeps each element's localPosition equal to a reference point in its parent's rectangle plus the
// anchored position. Rectangles come from anchors, pivot and size alone, worked out on each call
// by walking up the parents, while positions are brought up to date on demand, ancestors first.
// Setters that change the rectangle sync before changing a field and then tell the scene. A
// localPosition that differs from written_ counts as a direct move and is turned back into an
// anchored position.
void RectTransform::Awake() {
    NoteLayoutChange();
}

void RectTransform::NoteLayoutChange() const {
    gameObject().scene().NoteLayoutChange();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Takes in a direct move of the transform while the old anchors still hold; otherwise Place
    // would overwrite it from the old anchored_.
    UpdateLayout();
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Place();
    NoteLayoutChange();
}

void RectTransform::SetPivot(glm::vec2 value) {
    UpdateLayout();
    if (value == pivot_) return;
    pivot_ = value;
    Place();
    NoteLayoutChange();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    UpdateLayout();
    if (value == sizeDelta_) return;
    sizeDelta_ = value;
    // Children follow lazily: their reference point moves with this rectangle.
    NoteLayoutChange();
}

glm::vec2 RectTransform::anchoredPosition() const {
    UpdateLayout();
    return anchored_;
}

// Needs no sync first, since the value replaces any direct move, and no layout note, since no
// rectangle depends on anchored_.
void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    anchored_ = value;
    Place();
}

Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    const GameObject& object = parent->gameObject();
    // A root canvas's own rectangle follows the screen even before it has been fitted.
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return canvas->rect();
    if (const auto* rectTransform = object.GetComponent<RectTransform>())
        return rectTransform->rect();
    return {};  // a plain object: a point at its origin
}

Rect RectTransform::rect() const {
    return RectWithin(parentRect());
}

// With anchors 0 to 1, a 1080 x 1920 parent and a sizeDelta of (-40, -40), the size is 1040 x
// 1880; a pivot of 0.5 then puts min at (-520, -940).
Rect RectTransform::RectWithin(const Rect& parent) const {
    const glm::vec2 size = (anchorMax_ - anchorMin_) * parent.size + sizeDelta_;
    return {-pivot_ * size, size};
}

// In a centred 1080 x 1920 parent, whose min is (-540, -960), anchors both at (0.5, 1) give (0,
// 960).
glm::vec2 RectTransform::ReferenceWithin(const Rect& parent) const {
    return parent.min + glm::mix(anchorMin_, anchorMax_, pivot_) * parent.size;
}

void RectTransform::Place(glm::vec2 reference) const {
    glm::vec3& local = transform().localPosition;
    local.x = reference.x + anchored_.x;
    local.y = reference.y + anchored_.y;
    // Copied back from the stored floats, so the exact comparisons in SyncWithin and KeepMove see
    // a difference only after an outside write. The z is left alone.
    written_ = glm::vec2(local);
    placedReference_ = reference;
}

void RectTransform::UpdateLayout() const {
    // The world position depends on every ancestor's place.
    if (const Transform* parent = transform().parent()) {
        GameObject& object = parent->gameObject();
        if (const auto* rectTransform = object.GetComponent<RectTransform>())
            rectTransform->UpdateLayout();
        else if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
            canvas->Fit();
    }
    SyncSelf();
}

void RectTransform::SyncWithin(const Rect& parent) const {
    if (Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        // A root canvas is placed by the screen, not by a parent.
        canvas->Fit();
        return;
    }
    const glm::vec2 reference = ReferenceWithin(parent);
    const glm::vec2 local(transform().localPosition);
    // A direct move wins over a changed reference: the element stays where it was put. With the
    // reference at (0, 960), a move to (0, 900) makes anchored_ (0, -60).
    if (local != written_) {
        anchored_ = local - reference;
        written_ = local;
        placedReference_ = reference;
    } else if (reference != placedReference_) {
        Place(reference);
    }
}

void RectTransform::KeepMove() const {
    const glm::vec2 local(transform().localPosition);
    if (local == written_) return;
    anchored_ = local - placedReference_;
    written_ = local;
}

glm::vec2 RectTransform::screenPosition() const {
    UpdateLayout();
    return glm::vec2(transform().position());
}

Rect RectTransform::screenRect() const {
    UpdateLayout();
    const Rect local = rect();
    const Transform& t = transform();
    glm::vec2 low(INFINITY);
    glm::vec2 high(-INFINITY);
    // All four corners are needed because rotation can make any of them the extreme: a 100 x 100
    // element turned by 45 degrees spans about 141 x 141.
    for (const glm::vec2 corner : {local.min, glm::vec2(local.max().x, local.min.y), local.max(),
                                   glm::vec2(local.min.x, local.max().y)}) {
        const glm::vec2 onScreen(t.TransformPoint(glm::vec3(corner, 0.0f)));
        low = glm::min(low, onScreen);
        high = glm::max(high, onScreen);
    }
    return {low, high - low};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    UpdateLayout();
    const Transform& t = transform();
    const glm::vec3 scale = t.lossyScale();
    // The inverse below would divide by a scale of about zero.
    if (std::abs(scale.x) < 1e-9f || std::abs(scale.y) < 1e-9f) return false;
    const glm::vec3 local = t.InverseTransformPoint(glm::vec3(screenPoint, t.position().z));
    return rect().Contains(glm::vec2(local));
}

RectTransform& CreateScreenElement(Scene& scene, std::string name, Transform* parent) {
    return scene.CreateObject(std::move(name), parent).AddComponent<RectTransform>();
}

void RectTransform::AddLook(LookHash& look) const {
    look.Add(anchorMin_);
    look.Add(anchorMax_);
    look.Add(pivot_);
    look.Add(sizeDelta_);
}

}  // namespace cl
