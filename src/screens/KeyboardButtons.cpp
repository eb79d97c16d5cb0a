// SPDX-License-Identifier: MIT
#include "screens/KeyboardButtons.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace cl {
namespace {

// Reference units the glow stands out around its button.
constexpr float kFrameMargin = 24.0f;

}  // namespace

void KeyboardButtons::OnEnable() {
    // Both the focus and the used marks are reset, so entries pressed once before can take the
    // focus again.
    focus_ = -1;
    used_.assign(buttons.size(), false);
    if (RectTransform* frame = focusFrame.Get()) frame->gameObject().SetActive(false);
}

// The range test comes first because focus_ is -1 while nothing is focused. An index past the end
// of used_ counts as not yet used.
bool KeyboardButtons::Reachable(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size()) return false;
    if (static_cast<std::size_t>(index) < used_.size() && used_[static_cast<std::size_t>(index)])
        return false;
    const Button* button = buttons[static_cast<std::size_t>(index)].button.Get();
    return button && button->interactable && button->gameObject().activeInHierarchy();
}

int KeyboardButtons::Next(int from, int step) const {
    const int count = static_cast<int>(buttons.size());
    for (int i = 1; i <= count; ++i) {
        // The second modulo brings a negative remainder back into range: with 4 buttons, from 0
        // and step -1, the first try is (-1 + 4) % 4 = 3. The last try, i == count, is the
        // starting entry itself, so a lone reachable button keeps the focus. With no buttons the
        // loop never runs and nothing is divided by zero.
        const int at = ((from + step * i) % count + count) % count;
        if (Reachable(at)) return at;
    }
    return -1;
}

Button* KeyboardButtons::focused() const {
    const RectTransform* frame = focusFrame.Get();
    // Without a frame object, a reachable focus counts as showing.
    if (!Reachable(focus_) || (frame && !frame->gameObject().activeSelf())) return nullptr;
    return buttons[static_cast<std::size_t>(focus_)].button.Get();
}

void KeyboardButtons::OnKeyDown(Key key) {
    if (buttons.empty()) return;
    used_.resize(buttons.size(), false);
    // Read before focus_ may be replaced below. When no focus was showing, an arrow or Tab only
    // reveals it where it stands; the move starts with the following key.
    const bool shown = focused() != nullptr;
    // Starting from -1 with step 1 makes entry 0 the first one tried.
    if (!Reachable(focus_)) focus_ = Next(-1, 1);
    if (focus_ < 0) return;
    switch (key) {
        case Key::Left:
        case Key::Up:
            if (shown) focus_ = Next(focus_, -1);
            break;
        case Key::Right:
        case Key::Down:
        case Key::Tab:
            if (shown) focus_ = Next(focus_, 1);
            break;
        case Key::Enter:
        case Key::Space: {
            Button& button = *buttons[static_cast<std::size_t>(focus_)].button;
            const RectTransform* rect = button.gameObject().GetComponent<RectTransform>();
            // Only what a press at its centre would reach: nothing drawn over it takes the key.
            if (rect && PointerInput::FindScreenTarget(scene(), rect->screenRect().center()) !=
                            &button.gameObject())
                return;
            const int pressed = focus_;
            // Marked before the press, so that the Reachable test after it already sees the entry
            // as used and moves the focus on from the pressed index.
            if (buttons[static_cast<std::size_t>(pressed)].once)
                used_[static_cast<std::size_t>(pressed)] = true;
            button.Press();
            if (!Reachable(focus_)) focus_ = Next(pressed, 1);
            break;
        }
        default:
            // Other keys return before ShowFrame, so they don't bring back a hidden focus.
            return;
    }
    ShowFrame();
}

void KeyboardButtons::ShowFrame() {
    RectTransform* frame = focusFrame.Get();
    if (!frame) return;
    const Button* button =
        Reachable(focus_) ? buttons[static_cast<std::size_t>(focus_)].button.Get() : nullptr;
    const RectTransform* rect =
        button ? button->gameObject().GetComponent<RectTransform>() : nullptr;
    // Also reached when no entry is reachable any more and focus_ is -1; past this point button is
    // known to be set.
    if (!rect) {
        frame->gameObject().SetActive(false);
        return;
    }
    frame->gameObject().SetActive(true);
    // The button's own shape, a little larger, shows round it as a glow.
    Image* glow = frame->gameObject().GetComponent<Image>();
    const Image* face = button->targetImage.Get();
    if (glow && face && glow->sprite != face->sprite) glow->sprite = face->sprite;
    // The frame and the buttons share a parent: the frame takes the button's own layout.
    if (frame->anchorMin() != rect->anchorMin() || frame->anchorMax() != rect->anchorMax())
        frame->SetAnchors(rect->anchorMin(), rect->anchorMax());
    if (frame->pivot() != rect->pivot()) frame->SetPivot(rect->pivot());
    if (frame->anchoredPosition() != rect->anchoredPosition())
        frame->SetAnchoredPosition(rect->anchoredPosition());
    // The margin counts on both sides: a 200 x 80 button gets a 248 x 128 frame.
    const glm::vec2 size = rect->sizeDelta() + glm::vec2(2.0f * kFrameMargin);
    if (frame->sizeDelta() != size) frame->SetSizeDelta(size);
    frame->transform().localScale = rect->transform().localScale;
}

void KeyboardButtons::Update() {
    const long presses = input().pointerPressCount();
    // The count starts at -1, so the first Update only records it. Hiding the frame leaves focus_
    // alone, and the next arrow shows the same button again if it is still reachable.
    if (pointerPresses_ >= 0 && presses != pointerPresses_)
        if (RectTransform* frame = focusFrame.Get()) frame->gameObject().SetActive(false);
    pointerPresses_ = presses;
    const RectTransform* frame = focusFrame.Get();
    // Runs ShowFrame again while the frame is active, which also hides it once the focused button
    // stops being reachable.
    if (frame && frame->gameObject().activeSelf()) ShowFrame();
}

}  // namespace cl
