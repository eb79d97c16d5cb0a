// SPDX-License-Identifier: MIT
#include "platform/web/WebLoop.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/FrameDemand.hpp"
#include "platform/web/WebCanvas.hpp"
#include "platform/web/WebInput.hpp"

namespace cl {
namespace {

// The page hears of its first frame: the loading text goes, and the time is kept for tests.
// clang-format off
EM_JS(void, PageFirstFrameDrawn, (), {
    Module["firstFrameMs"] = performance.now();
    if (typeof Module["onFirstFrame"] === "function") Module["onFirstFrame"]();
});
// clang-format on

void RunFrame(void* loop) {
    static_cast<WebLoop*>(loop)->Frame();
}

void WakeLoop(void* loop) {
    static_cast<WebLoop*>(loop)->Wake();
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* loop) {
    static_cast<WebLoop*>(loop)->Wake();  // the next frame sees the new size and draws
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* loop) {
    static_cast<WebLoop*>(loop)->Hidden(e->hidden);
    return EM_FALSE;
}

}  // namespace

void SyncCanvasScreenSize(Engine& engine, const WebCanvas& canvas) {
    const glm::ivec2 size = canvas.layout().screenSize();
    Display& display = engine.display();
    if (size.x != display.screenWidth() || size.y != display.screenHeight())
        display.SetScreenSize(size.x, size.y);
}

void BindCanvasDisplay(Engine& engine, const WebCanvas& canvas) {
    SyncCanvasScreenSize(engine, canvas);
    Engine* game = &engine;
    const WebCanvas* page = &canvas;
    engine.display().SetResolutionHook(
        [game, page](const Display::Resolution&) { SyncCanvasScreenSize(*game, *page); });
}

WebLoop::WebLoop(Engine& engine, WebCanvas& canvas, WebInput& input)
    : engine_(&engine), canvas_(&canvas), input_(&input) {
    engine.frames().SetDrawOnChange(true);
    input.SetActivityHook([this] { Wake(); });
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
}

void WebLoop::Hidden(bool hidden) {
    if (hidden) input_->CallOff();
    if (onHidden_) onHidden_(hidden);
    Wake();  // shown: draws again; hidden: the called-off hold plays out (the browser may wait)
}

void WebLoop::Start() {
    // 0 frames per second: the browser's animation frames, paced by the display.
    emscripten_set_main_loop_arg(RunFrame, this, 0, false);
}

void WebLoop::Frame() {
    const double now = emscripten_get_now() / 1000.0;
    // Slept time counts: the engine takes a long first step after a sleep as it is.
    const double dt = lastFrameBegan_ < 0.0 ? 1.0 / 60.0 : now - lastFrameBegan_;
    const bool resized = canvas_->Refresh();
    // A decorative loop alone (the start overlay's pulse, a looping hint) is drawn at its own slow
    // rate, as the desktop window draws it: the animation frames between pass undrawn, unless
    // input or a resize came.
    const double decorativeGap = 1.0 / FrameDemand::kDecorativeFrameRate;
    if (framesStepped_ > 0 && engine_->frames().schedule().decorativeOnly && !resized &&
        !input_->active() && now - lastFrameBegan_ < decorativeGap)
        return;
    lastFrameBegan_ = now;
    if (resized) {
        SyncCanvasScreenSize(*engine_, *canvas_);
        engine_->frames().Invalidate();
    }
    input_->TakeActivity();
    engine_->Step(static_cast<float>(dt));
    canvas_->Shown();
    if (++framesStepped_ == 1) PageFirstFrameDrawn();
    if (!engine_->frames().schedule().stepNow) Sleep();
}

void WebLoop::Sleep() {
    emscripten_pause_main_loop();
    sleeping_ = true;
    const double wakeIn = engine_->frames().schedule().wakeIn;
    if (wakeIn == FrameSchedule::kNever) return;
    // The wake counts from the start of the frame that just ran.
    const double left = lastFrameBegan_ + wakeIn - emscripten_get_now() / 1000.0;
    wakeTimer_ = emscripten_set_timeout(WakeLoop, std::max(0.0, left) * 1000.0, this);
}

void WebLoop::Wake() {
    if (!sleeping_) return;
    sleeping_ = false;
    if (wakeTimer_ != 0) emscripten_clear_timeout(wakeTimer_);
    wakeTimer_ = 0;
    emscripten_resume_main_loop();
}

}  // namespace cl
