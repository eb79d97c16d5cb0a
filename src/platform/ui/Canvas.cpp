// SPDX-License-Identifier: MIT
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Display.hpp"
#include "platform/GameObject.hpp"
#include "platform/LookHash.hpp"
#include "platform/Scene.hpp"

namespace cl {
// Top down, so each element finds its ancestors already in place.
void Canvas::RefreshSubtree(const GameObject& object, const Rect& parent) {
    // Stays a default Rect for an object without a RectTransform, so its children are placed
    // against that and not against the grandparent's rectangle.
    Rect own{};
    if (const auto* element = object.GetComponent<RectTransform>()) {
        element->SyncWithin(parent);
        elements_.push_back(element);
        const Canvas* canvas = object.GetComponent<Canvas>();
        // A root canvas takes its rectangle from the screen; a nested one is laid out like any
        // other element.
        own = canvas && canvas->isRootCanvas() ? canvas->rect() : element->RectWithin(parent);
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        RefreshSubtree(t.GetChild(i)->gameObject(), own);
}

// A new canvas can turn one below it from root into nested, which changes the rectangle
// RefreshSubtree picks for it.
void Canvas::Awake() {
    scene().NoteLayoutChange();
}

void Canvas::OnEnable() {
    scene().SwitchedOn(*this);
    Refresh();
}

void Canvas::OnDisable() {
    scene().SwitchedOff(*this);
}

float Canvas::ScaleFactorFor(glm::vec2 screenPixels, glm::vec2 reference, float match) {
    // An empty screen or reference would give a zero or infinite scale; fall back to no scaling.
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f || reference.x <= 0.0f ||
        reference.y <= 0.0f)
        return 1.0f;
    // Blending the logarithms makes a screen twice as wide and half as high come out at 1.
    const float logWidth = std::log2(screenPixels.x / reference.x);
    const float logHeight = std::log2(screenPixels.y / reference.y);
    // Match 0 follows the width alone, 1 the height alone. A 540 x 1920 screen against 1080 x 1920
    // gives logarithms -1 and 0, so match 0.5 yields 2^-0.5, about 0.71.
    return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
}

glm::vec2 Canvas::screenPixels() const {
    const Display& display = this->display();
    return glm::vec2(std::max(1, display.screenWidth()), std::max(1, display.screenHeight()));
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(screenPixels(), referenceResolution, matchWidthOrHeight);
}

Rect Canvas::rect() const {
    // Reference units centred on the origin: a 540 x 960 screen at scale 0.5 gives 1080 x 1920
    // starting at (-540, -960).
    const glm::vec2 size = screenPixels() / scaleFactor();
    return {-size * 0.5f, size};
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not count itself.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Fit() {
    if (!isRootCanvas()) return;
    const glm::vec2 pixels = screenPixels();
    const float scale = scaleFactor();
    Transform& t = transform();
    // Centre at half the screen and scale in pixels per unit make world positions below the canvas
    // screen pixels. The z is kept.
    t.SetPosition(glm::vec3(pixels * 0.5f, t.position().z));
    t.localScale = glm::vec3(scale);
    const glm::vec2 size = rect().size;
    // Reported only on a real change; reporting on each call would defeat the shortcut in Refresh.
    if (size != fittedSize_ || scale != fittedScale_) {
        fittedSize_ = size;
        fittedScale_ = scale;
        scene().NoteLayoutChange();
    }
    // The canvas's own rectangle, for anyone who reads it through its RectTransform.
    if (RectTransform* own = gameObject().GetComponent<RectTransform>()) {
        own->anchorMin_ = own->anchorMax_ = own->pivot_ = glm::vec2(0.5f);
        own->sizeDelta_ = size;
        own->anchored_ = own->written_ = glm::vec2(t.localPosition);
        own->placedReference_ = own->ReferencePoint();
    }
}

void Canvas::Refresh() {
    // Must precede the version check, since a resized screen is noted as a layout change here.
    Fit();
    const Scene& s = scene();
    if (laidOut_ && s.layoutVersion() == laidOutLayout_ &&
        s.membershipVersion() == laidOutMembership_) {
        // The stored pointers are used only while the membership version matches the one they were
        // gathered under; otherwise the list is rebuilt.
        for (const RectTransform* element : elements_)
            element->KeepMove();
        return;
    }
    elements_.clear();
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    RefreshSubtree(gameObject(), own ? own->parentRect() : Rect{});
    laidOut_ = true;
    // Read after the walk, so a change noted during it does not force another full layout next
    // time.
    laidOutLayout_ = s.layoutVersion();
    laidOutMembership_ = s.membershipVersion();
}

Canvas& CreateCanvas(Scene& scene, std::string name) {
    GameObject& object = scene.CreateObject(std::move(name));
    // Added before the Canvas, so Fit and Refresh find it from the first enabling on.
    object.AddComponent<RectTransform>();
    return object.AddComponent<Canvas>();
}

const Canvas* CanvasOf(const Transform& element) {
    // Begins at the element itself and returns the nearest canvas, which may be a nested one.
    for (const Transform* t = &element; t; t = t->parent())
        if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>()) return canvas;
    return nullptr;
}

void Canvas::AddLook(LookHash& look) const {
    look.Add(referenceResolution);
    look.Add(matchWidthOrHeight);
    look.Add(sortOrder);
}

}  // namespace cl
