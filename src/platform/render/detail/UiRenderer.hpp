// SPDX-License-Identifier: MIT
// UiRenderer: the screen pass. Draws every root canvas (lower sort order first, then creation
// order) by walking its objects depth first, so children draw after their parents and later
// siblings on top: images (plain, pictures, nine-sliced panels), labels with colour runs, screen
// particles and sprites. A scroll view's viewport clips what lies inside it; buttons show their
// pressed and disabled looks.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/ViewportLayout.hpp"
#include "platform/render/detail/LabelFit.hpp"
#include "platform/render/detail/RenderResources.hpp"

namespace cl {

class Button;
class Canvas;
class GameObject;
class Image;
class Scene;
class ScrollView;
class Text;

// How a button shows on its picture: the colour multiplied in when pressed or disabled.
glm::vec4 ButtonLook(glm::vec4 color, bool interactable, bool pressed);

class UiRenderer {
  public:
    // screenSize: the game's screen in pixels (the Display's); layout: where it lies in the
    // drawable, for clipping.
    void Draw(Scene& scene, RenderResources& resources, glm::ivec2 screenSize,
              const ViewportLayout& layout);

  private:
    void DrawNode(GameObject& object);
    void DrawImage(const Image& image, const glm::mat4& toScreen);
    glm::vec4 Faded(glm::vec4 color) const { return glm::vec4(glm::vec3(color), color.a * alpha_); }
    void DrawText(const Text& text, const glm::mat4& toScreen);
    // The label's size and wrap so its text fits its rectangle (LabelFit), remembered per text.
    LabelFit Fitted(const std::string& text, float fontSize, float pixelsPerUnit, glm::vec2 box);
    void PushClip(const GameObject& viewport);
    void PopClip();
    void ApplyScissor();

    RenderResources* res_ = nullptr;
    const ViewportLayout* layout_ = nullptr;
    glm::ivec2 screen_{1};
    glm::mat4 projection_{1.0f};
    glm::mat4 visual_{1.0f};  // presentation-only transform (a pressed button's squeeze)
    float alpha_ = 1.0f;      // the fade of the groups above the element being drawn
    // A label's fit by its font size, pixels per unit, box and text.
    struct FitKey {
        float fontSize, pixelsPerUnit, width, height;
        std::string_view looked;  // the text looked for (no copy made)
        std::string owned;        // the text of a key in the map
        std::string_view text() const { return owned.empty() ? looked : owned; }
    };
    struct FitKeyHash {
        std::size_t operator()(const FitKey& key) const;
    };
    struct FitKeyEqual {
        bool operator()(const FitKey& a, const FitKey& b) const {
            return a.fontSize == b.fontSize && a.pixelsPerUnit == b.pixelsPerUnit &&
                   a.width == b.width && a.height == b.height && a.text() == b.text();
        }
    };
    std::unordered_map<FitKey, LabelFit, FitKeyHash, FitKeyEqual> fits_;
    // The scene's scroll views, buttons and canvases, found again only after its objects or
    // their active flags changed (a lookup of each kind walks every object).
    struct Listed {
        std::uint64_t scene = 0;
        std::uint64_t structure = 0;
        std::uint64_t hierarchy = 0;
        std::vector<ScrollView*> scrolls;
        std::vector<Button*> buttons;
        std::vector<Canvas*> canvases;
    };
    Listed listed_;
    std::vector<Canvas*> roots_;    // this frame's root canvases in drawing order
    std::vector<glm::vec4> clips_;  // screen-pixel rectangles (x, y, w, h), innermost last
    std::unordered_set<const GameObject*> viewports_;
    std::unordered_map<const Image*, const Button*> buttonImages_;
    std::unordered_map<const GameObject*, const Button*> pressedButtons_;
};

}  // namespace cl
