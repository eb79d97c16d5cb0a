// SPDX-License-Identifier: MIT
// AboveBoardLayout: keeps the rules board's hint and the line under it in the band between the
// goal row and the board's top, on every screen shape. The hint keeps its place where it fits;
// the second line always starts under the hint's last written line (the hints lead with blank
// lines, so the rectangle alone does not say where the writing ends); when the two do not fit the
// band they move up, and then shrink, until they do. A screen narrower than the scene was made for
// narrows and shrinks the second line to the side edges.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace cl {

class RectTransform;
class Text;

class AboveBoardLayout : public Component {
  public:
    Ref<Text> hint;                 // the rules board's text, centred in its element
    Ref<Text> secondLine;           // the line under it, anchored to the top edge like the hint
    Ref<RectTransform> hintHolder;  // the element the hint is placed by (the bobbing board)
    float topLimit = 330.0f;   // reference units from the top edge: the goal row's bottom and more
    float gap = 16.0f;         // reference units kept clear of the board's top
    float sideMargin = 24.0f;  // reference units kept clear of the side edges
    float bobScale = 1.04f;    // the largest scale the board's bobbing gives the hint
    float lineGap = 0.35f;     // between the hint's writing and the second line, in its lines

    // Height of one written line over the font size (the game font's line skip, a little over).
    static constexpr float kLineSkip = 1.17f;

    // The written part of a text of lines separated by '\n' (blank lines left out): its top and
    // bottom edge in lines from the text's top, as a pair (0, 0 when nothing is written).
    static glm::vec2 WrittenLines(const std::string& text);

    void Layout();

  protected:
    void Start() override;   // after the board is built and the hint chosen
    void Update() override;  // a new screen size or a new text lays them out again

  private:
    struct Natural {
        float hintY = 0.0f;  // the holder's anchored height
        float hintSize = 0.0f;
        glm::vec2 secondSize{0.0f};
        float secondFont = 0.0f;
    };
    bool HaveNatural();
    Natural natural_;
    float naturalSecondY_ = 0.0f;  // the second line's centre, reference units from the top
    bool taken_ = false;
    glm::ivec2 laidOutFor_{0};
    std::string laidOutText_;
    bool laidOutSecond_ = false;
};

}  // namespace cl
