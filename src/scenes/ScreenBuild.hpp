// Small builders shared by the scene set-up of the screens: a placed screen element, a full-size
// one, a label, and the few colours every screen uses.
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace cl {

class RectTransform;
class Scene;
class Text;
class Transform;

// Colours (RGBA, 0 to 1) that the screens share.
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kInk{0.22f, 0.17f, 0.13f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.78f, 0.22f, 1.0f};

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
