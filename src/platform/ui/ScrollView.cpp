// SPDX-License-Identifier: MIT
#include "platform/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/LookHash.hpp"
#include "platform/ui/RectTransform.hpp"

namespace cl {
namespace {

// Content shorter than the viewport by less than this does not scroll.
constexpr float kNothingHidden = 1e-3f;

// The content's rectangle in the viewport's own units.
Rect ContentInViewport(const RectTransform& content, const RectTransform& viewport) {
    content.UpdateLayout();
    viewport.UpdateLayout();
    const Rect local = content.rect();
    glm::vec2 low(INFINITY);
    glm::vec2 high(-INFINITY);
    for (const glm::vec2 corner : {local.min, local.max()}) {
        const glm::vec3 world = content.transform().TransformPoint(glm::vec3(corner, 0.0f));
        const glm::vec2 seen(viewport.transform().InverseTransformPoint(world));
        low = glm::min(low, seen);
        high = glm::max(high, seen);
    }
    return {low, high - low};
}

}  // namespace

RectTransform* ScrollView::viewportRect() const {
    if (RectTransform* set = viewport.Get()) return set;
    return gameObject().GetComponent<RectTransform>();
}

float ScrollView::NormalizedPosition(int axis) const {
    const RectTransform* c = content.Get();
    const RectTransform* v = viewportRect();
    if (!c || !v) return normalized_[axis];
    const Rect seen = ContentInViewport(*c, *v);
    const Rect view = v->rect();
    const float hidden = seen.size[axis] - view.size[axis];
    if (hidden < kNothingHidden) return normalized_[axis];
    return (view.min[axis] - seen.min[axis]) / hidden;
}

void ScrollView::SetNormalizedPosition(int axis, float value) {
    if (std::isnan(value)) return;
    value = std::clamp(value, 0.0f, 1.0f);
    normalized_[axis] = value;
    RectTransform* c = content.Get();
    const RectTransform* v = viewportRect();
    if (!c || !v) return;
    const Rect seen = ContentInViewport(*c, *v);
    const Rect view = v->rect();
    // Content shorter than the viewport moves within it by the same rule, as a list that does
    // not fill its window should.
    const float hidden = seen.size[axis] - view.size[axis];
    const float shift = view.min[axis] - value * hidden - seen.min[axis];
    glm::vec3 step(0.0f);
    step[axis] = shift;
    const Transform& frame = v->transform();
    const glm::vec3 worldStep = frame.TransformPoint(step) - frame.TransformPoint(glm::vec3(0.0f));
    // A viewport scaled to nothing (a window growing in from zero) has no inside to scroll in:
    // moving the content then would throw it to infinity for good. The value is kept.
    const glm::vec3 target = c->transform().position() + worldStep;
    if (!std::isfinite(shift) || !std::isfinite(target.x) || !std::isfinite(target.y) ||
        !std::isfinite(target.z))
        return;
    Transform& moved = c->transform();
    const glm::vec3 before = moved.localPosition;
    moved.SetPosition(target);
    if (!std::isfinite(moved.localPosition.x) || !std::isfinite(moved.localPosition.y) ||
        !std::isfinite(moved.localPosition.z))
        moved.localPosition = before;
}

void ScrollView::AddLook(LookHash& look) const {
    look.Add(normalized_[0]);
    look.Add(normalized_[1]);
}

}  // namespace cl
