// SPDX-License-Identifier: MIT
// Small builders shared by the scene set-up of the screens: a placed screen element, a full-size
// one and a label. The colours are in ScreenPalette.hpp.
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace cl {

class RectTransform;
class Scene;
class Text;
class Transform;

// A screen element under parent, anchored at one point, at `position` from it, of `size`
// (reference units).
RectTransform& PlaceElement(Scene& scene, const char* name, Transform& parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size);
// A screen element filling its parent.
RectTransform& FillParent(Scene& scene, const char* name, Transform& parent);
// A label on an element.
Text& AddText(RectTransform& rect, std::string content, float fontSize, glm::vec4 color);
// A label filling a placed element of its own.
Text& PlaceLabel(Scene& scene, const char* name, Transform& parent, glm::vec2 anchor,
                 glm::vec2 position, glm::vec2 size, std::string content, float fontSize,
                 glm::vec4 color);

}  // namespace cl
