// SPDX-License-Identifier: MIT
#include "scenes/ScreenBuild.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace cl {

// Creates screen elements and sets their anchors, position and size, then puts text on them where
// asked. PlaceElement ties both anchors to one point, while FillParent spreads them to opposite
// corners. PlaceLabel chains PlaceElement into AddText, so a label gets an object of its own.
RectTransform& PlaceElement(Scene& scene, const char* name, Transform& parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = CreateScreenElement(scene, name, &parent);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

RectTransform& FillParent(Scene& scene, const char* name, Transform& parent) {
    RectTransform& rect = CreateScreenElement(scene, name, &parent);
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    // Between opposite anchors the size delta adds to the parent's size, so zero gives an exact
    // fit.
    rect.SetSizeDelta(glm::vec2(0.0f));
    rect.SetAnchoredPosition(glm::vec2(0.0f));
    return rect;
}

Text& AddText(RectTransform& rect, std::string content, float fontSize, glm::vec4 color) {
    Text& text = rect.gameObject().AddComponent<Text>(std::move(content));
    text.fontSize = fontSize;
    text.color = color;
    return text;
}

Text& PlaceLabel(Scene& scene, const char* name, Transform& parent, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size, std::string content, float fontSize,
                 glm::vec4 color) {
    return AddText(PlaceElement(scene, name, parent, anchor, position, size), std::move(content),
                   fontSize, color);
}

}  // namespace cl
