// SPDX-License-Identifier: MIT
#include "screens/AboveBoardLayout.hpp"

#include <algorithm>

#include "board/BoardBounds.hpp"
#include "board/GridManager.hpp"
#include "platform/Camera.hpp"
#include "platform/Display.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace cl {
namespace {

// The smallest the two lines get on a screen with no room for them: still readable on a phone.
constexpr float kSmallest = 0.5f;

}  // namespace

glm::vec2 AboveBoardLayout::WrittenLines(const std::string& text) {
    float first = -1.0f, last = -1.0f, line = 0.0f;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        // After the last line find returns npos. Clamping it to the size puts begin one past the
        // size in the next step, which ends the loop.
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        if (text.find_first_not_of(' ', begin) < end) {
            if (first < 0.0f) first = line;
            last = line;
        }
        begin = end + 1;
        line += 1.0f;
    }
    return first < 0.0f ? glm::vec2(0.0f) : glm::vec2(first, last + 1.0f);
}

void AboveBoardLayout::Start() {
    Layout();
}

// Compares with what the last Layout recorded, so an unchanged frame costs only the comparisons.
// Showing or hiding the second line also counts as a change.
void AboveBoardLayout::Update() {
    const Display& display = this->display();
    const Text* words = hint.Get();
    const Text* second = secondLine.Get();
    const bool secondShows = second && second->gameObject().activeInHierarchy();
    if (glm::ivec2(display.screenWidth(), display.screenHeight()) != laidOutFor_ ||
        (words && words->text != laidOutText_) || secondShows != laidOutSecond_)
        Layout();
}

bool AboveBoardLayout::HaveNatural() {
    // The scene's values are taken once, before Layout first overwrites those same fields. Reading
    // them again later would shrink an already shrunken text further. While a part is missing
    // nothing is marked as taken, so the next call tries again.
    if (taken_) return true;
    const RectTransform* holder = hintHolder.Get();
    const Text* words = hint.Get();
    const Text* second = secondLine.Get();
    if (!holder || !words || !second) return false;
    const RectTransform* secondRect = second->gameObject().GetComponent<RectTransform>();
    if (!secondRect) return false;
    // Anchored heights are negative below the top edge; they are stored negated, as distances
    // downward.
    natural_ = {-holder->anchoredPosition().y, words->fontSize, secondRect->sizeDelta(),
                second->fontSize};
    naturalSecondY_ = -secondRect->anchoredPosition().y;
    taken_ = true;
    return true;
}

void AboveBoardLayout::Layout() {
    const Display& display = this->display();
    laidOutFor_ = glm::ivec2(display.screenWidth(), display.screenHeight());
    if (!HaveNatural()) return;
    Text& words = *hint.Get();
    Text& second = *secondLine.Get();
    RectTransform& holder = *hintHolder.Get();
    RectTransform& secondRect = *second.gameObject().GetComponent<RectTransform>();
    laidOutText_ = words.text;
    laidOutSecond_ = second.gameObject().activeInHierarchy();
    const Canvas* canvas = CanvasOf(holder.transform());
    if (!canvas) return;
    const glm::vec2 screen = canvas->rect().size;  // reference units

    // The second line narrows to the screen, its writing with it.
    const float room = std::max(1.0f, screen.x - 2.0f * sideMargin);
    // A 1000-unit line on a 900-unit screen has 900 - 48 = 852 of room, so it narrows to 0.852. It
    // is never widened, and the inner max keeps a zero width from dividing.
    const float narrowing = std::min(1.0f, room / std::max(1.0f, natural_.secondSize.x));

    // Offsets from the hint's centre, downward, at full size: the writing's top and bottom (as
    // far as the bob takes them) and, when shown, the second line's centre and bottom.
    const float line = natural_.hintSize * kLineSkip;
    const glm::vec2 written = WrittenLines(words.text);
    const float lines =
        1.0f + static_cast<float>(std::count(words.text.begin(), words.text.end(), '\n'));
    const bool writing = words.gameObject().activeInHierarchy() && written.y > written.x;
    // For "\n\nHi" the text is 3 lines high and written from 2 to 3, so up is 1.04 * (1.5 - 2) =
    // -0.52 lines: negative, because the writing starts below the centre. Down is 1.04 * 1.5 =
    // 1.56 lines.
    const float up = writing ? bobScale * (lines * 0.5f - written.x) * line : 0.0f;
    const float down = writing ? bobScale * (written.y - lines * 0.5f) * line : 0.0f;
    const float secondHeight = natural_.secondFont * narrowing * kLineSkip;
    const float secondBelow = down + (writing ? lineGap * line : 0.0f) + secondHeight * 0.5f;
    // The second line keeps its distance from the scene unless the writing reaches further down.
    const float secondOffset = std::max(secondBelow, naturalSecondY_ - natural_.hintY);
    const float bottom = laidOutSecond_ ? secondOffset + secondHeight * 0.5f : down;
    const float top = laidOutSecond_ && !writing ? secondOffset - secondHeight * 0.5f : -up;

    // The band: under the goal row, over the board.
    float bandBottom = screen.y;
    const GridManager* grid = GridManager::instance.Get();
    const Camera* camera = Camera::main(scene());
    // The board's top comes in pixels from the screen's bottom, hence the division and the flip.
    // Without a board the band runs to the canvas's bottom.
    if (grid && camera)
        if (const std::optional<Rect> board = BoardScreenBounds(*grid, *camera))
            bandBottom = screen.y - board->max().y / canvas->scaleFactor() - gap;

    float factor = 1.0f;
    float centre = natural_.hintY;
    // With a band from 330 to 600, top -150 and bottom 200, a centre of 500 moves up to 400. Its
    // top at 250 is then over the limit, so the factor becomes 270 / 350 = 0.77 and the centre
    // 446, which fills the band exactly.
    if (centre + bottom > bandBottom) centre = bandBottom - bottom;  // up, where there is room
    if (centre + top < topLimit) {
        const float height = bottom - top;
        factor =
            height > 0.0f ? std::clamp((bandBottom - topLimit) / height, kSmallest, 1.0f) : 1.0f;
        centre = topLimit - top * factor;
    }
    holder.SetAnchoredPosition(glm::vec2(holder.anchoredPosition().x, -centre));
    words.fontSize = natural_.hintSize * factor;
    // The width takes only the narrowing; the band's factor applies to height and font alone.
    secondRect.SetSizeDelta(
        glm::vec2(natural_.secondSize.x * narrowing, natural_.secondSize.y * narrowing * factor));
    secondRect.SetAnchoredPosition(
        glm::vec2(secondRect.anchoredPosition().x, -(centre + secondOffset * factor)));
    second.fontSize = natural_.secondFont * narrowing * factor;
}

}  // namespace cl
