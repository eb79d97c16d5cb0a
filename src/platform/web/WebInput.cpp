// SPDX-License-Identifier: MIT
#include "platform/web/WebInput.hpp"

#include <emscripten/html5.h>

#include "platform/Engine.hpp"
#include "platform/web/WebCanvas.hpp"

namespace cl {
namespace {

// A screen point far off every screen and out of every block's reach.
constexpr glm::vec2 kNowhere{-100000.0f, -100000.0f};

// The pointer is the one Listen registered, so a WebInput has to stay at its address while its
// handlers are installed.
WebInput& Self(void* userData) {
    return *static_cast<WebInput*>(userData);
}

glm::vec2 PageOf(const EmscriptenTouchPoint& t) {
    return {static_cast<float>(t.clientX), static_cast<float>(t.clientY)};
}

glm::vec2 PageOf(const EmscriptenMouseEvent& e) {
    return {static_cast<float>(e.clientX), static_cast<float>(e.clientY)};
}

// Touches arrive several to an event; each changed one is handled on its own.
template <typename Handler>
EM_BOOL EachChangedTouch(const EmscriptenTouchEvent* e, Handler handler) {
    // The event also lists fingers that did not change; without the isChanged test a resting
    // finger would be handled again. The handlers' own results are dropped here.
    for (int k = 0; k < e->numTouches; ++k) {
        const EmscriptenTouchPoint& t = e->touches[k];
        if (t.isChanged) handler(static_cast<long>(t.identifier), PageOf(t));
    }
    // Always used: the page must never scroll, zoom or make mouse events of a touch.
    return EM_TRUE;
}

EM_BOOL OnTouchStart(int, const EmscriptenTouchEvent* e, void* self) {
    return EachChangedTouch(e, [self](long id, glm::vec2 at) { Self(self).TouchStart(id, at); });
}
EM_BOOL OnTouchMove(int, const EmscriptenTouchEvent* e, void* self) {
    return EachChangedTouch(e, [self](long id, glm::vec2 at) { Self(self).TouchMove(id, at); });
}
EM_BOOL OnTouchEnd(int, const EmscriptenTouchEvent* e, void* self) {
    return EachChangedTouch(e, [self](long id, glm::vec2 at) { Self(self).TouchEnd(id, at); });
}
EM_BOOL OnTouchCancel(int, const EmscriptenTouchEvent* e, void* self) {
    return EachChangedTouch(e, [self](long id, glm::vec2) { Self(self).TouchCancel(id); });
}
EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* e, void* self) {
    return Self(self).MouseDown(e->button, PageOf(*e));
}
EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* e, void* self) {
    return Self(self).MouseMove(PageOf(*e));
}
EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* e, void* self) {
    return Self(self).MouseUp(e->button, PageOf(*e));
}
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* self) {
    return Self(self).KeyDown(e->key, e->repeat, e->ctrlKey || e->metaKey || e->altKey);
}
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    Self(self).CallOff();
    return EM_FALSE;
}

}  // namespace

// Letters of either case map to one key by their distance from 'a' or 'A', so "d" and "D" both
// give Key::A + 3. This needs the letters, and likewise the digits, to stay consecutive in Key.
// Longer names are looked up in the table, and what matches nothing is Key::Unknown.
Key KeyForWebKey(const std::string& key) {
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9')
            return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
        if (c == ' ') return Key::Space;
        return Key::Unknown;
    }
    static const std::pair<const char*, Key> named[] = {
        {"Escape", Key::Escape}, {"Enter", Key::Enter},    {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},       {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down},
    };
    for (const auto& [name, value] : named)
        if (key == name) return value;
    return Key::Unknown;
}

namespace {

// Installs this input's handlers, or removes them (self null).
void Listen(const char* canvas, WebInput* self) {
    const bool on = self != nullptr;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_touchstart_callback(canvas, self, EM_TRUE, on ? OnTouchStart : nullptr);
    emscripten_set_touchmove_callback(canvas, self, EM_TRUE, on ? OnTouchMove : nullptr);
    emscripten_set_touchend_callback(canvas, self, EM_TRUE, on ? OnTouchEnd : nullptr);
    emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, on ? OnTouchCancel : nullptr);
    emscripten_set_mousedown_callback(canvas, self, EM_TRUE, on ? OnMouseDown : nullptr);
    // Moves and the release are heard on the whole window, so a drag that leaves the canvas
    // still ends.
    emscripten_set_mousemove_callback(window, self, EM_TRUE, on ? OnMouseMove : nullptr);
    emscripten_set_mouseup_callback(window, self, EM_TRUE, on ? OnMouseUp : nullptr);
    emscripten_set_keydown_callback(window, self, EM_TRUE, on ? OnKeyDown : nullptr);
    emscripten_set_blur_callback(window, self, EM_TRUE, on ? OnBlur : nullptr);
}

}  // namespace

WebInput::WebInput(Engine& engine, const WebCanvas& canvas, const std::string& selector)
    : engine_(&engine), canvas_(&canvas), selector_(selector) {
    // Listening starts in the body, when the members named in the initialiser list are already
    // set.
    Listen(selector_.c_str(), this);
}

WebInput::~WebInput() {
    Listen(selector_.c_str(), nullptr);
}

// Reading clears the flag, so each call reports the activity since the one before.
bool WebInput::TakeActivity() {
    const bool any = activity_;
    activity_ = false;
    return any;
}

void WebInput::Active() {
    activity_ = true;
    if (onActivity_) onActivity_();
}

glm::vec2 WebInput::ToScreen(glm::vec2 page) const {
    return canvas_->layout().WindowPointToScreen(page - canvas_->pageOffset());
}

bool WebInput::TouchStart(long id, glm::vec2 page) {
    if (finger_ || mouseHeld_) return true;  // one finger drives the pointer; others rest
    const glm::vec2 at = ToScreen(page);
    if (!canvas_->layout().ContainsScreenPoint(at)) return true;  // the bars beside the game
    // The finger is recorded only after the bounds test. A touch that begins on the bars therefore
    // never drives the pointer, and its later moves and end are ignored.
    finger_ = id;
    last_ = at;
    Active();
    engine_->input().Press(at);
    return true;
}

bool WebInput::TouchMove(long id, glm::vec2 page) {
    // An empty finger_ equals no id, so moves are also ignored when no finger is driving. A
    // driving finger may leave the viewport, as there is no bounds test here.
    if (finger_ != id) return true;
    last_ = ToScreen(page);
    Active();
    engine_->input().Move(last_);
    return true;
}

bool WebInput::TouchEnd(long id, glm::vec2 page) {
    // Lifting any finger is a gesture the browser lets sound start from; a touch's start is not.
    Gesture();
    if (finger_ != id) return true;
    // Cleared before the engine hears of the release, so the next touch can take over the pointer.
    finger_.reset();
    last_ = ToScreen(page);
    Active();
    engine_->input().Release(last_);
    return true;
}

bool WebInput::TouchCancel(long id) {
    if (finger_ != id) return true;
    CallOff();
    return true;
}

bool WebInput::MouseDown(int button, glm::vec2 page) {
    Gesture();
    // False leaves the event to the browser, so right clicks and presses beside the game keep
    // their usual effect.
    if (button != 0 || mouseHeld_ || finger_) return false;
    const glm::vec2 at = ToScreen(page);
    if (!canvas_->layout().ContainsScreenPoint(at)) return false;
    mouseHeld_ = true;
    last_ = at;
    Active();
    engine_->input().Press(at);
    return true;  // no text selection or focus change from a press on the game
}

bool WebInput::MouseMove(glm::vec2 page) {
    // Movement without a held button is not passed on, so hovering causes no activity.
    if (!mouseHeld_) return false;
    last_ = ToScreen(page);
    Active();
    engine_->input().Move(last_);
    return true;
}

bool WebInput::MouseUp(int button, glm::vec2 page) {
    // The release is heard from the whole window; one whose press was not taken by the game is
    // left to the page.
    if (button != 0 || !mouseHeld_) return false;
    mouseHeld_ = false;
    last_ = ToScreen(page);
    Active();
    engine_->input().Release(last_);
    return true;
}

bool WebInput::KeyDown(const std::string& key, bool repeat, bool withModifier) {
    // The browser's own shortcuts (reload, zoom, copy) stay the browser's.
    if (withModifier) return false;
    Gesture();
    const Key game = KeyForWebKey(key);
    // Keys the game does not know keep their browser action, though they have already counted as a
    // gesture.
    if (game == Key::Unknown) return false;
    // A held key's repeats are consumed but not passed on, so the engine sees a single press.
    if (!repeat) {
        Active();
        engine_->input().KeyDown(game);
    }
    return true;
}

void WebInput::CallOff() {
    if (mouseHeld_ || finger_) {
        // Taken off everything first, as Escape does with a carried block: out of every block's
        // reach the release sends it home, and a button released off itself is not clicked.
        Active();
        engine_->input().Move(kNowhere);
        engine_->input().Release(kNowhere);
    }
    mouseHeld_ = false;
    finger_.reset();
}

void WebInput::Gesture() {
    if (onGesture_) onGesture_();
}

}  // namespace cl
