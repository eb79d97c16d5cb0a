#include "platform/web/WebLoop.hpp"

#include <emscripten/emscripten.h>

#include "platform/Engine.hpp"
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
    : engine_(&engine), canvas_(&canvas), input_(&input) {}

void WebLoop::Start() {
    // 0 frames per second: the browser's animation frames, paced by the display.
    emscripten_set_main_loop_arg(RunFrame, this, 0, false);
}

void WebLoop::Frame() {
    const double now = emscripten_get_now() / 1000.0;
    const double dt = lastTime_ < 0.0 ? 1.0 / 60.0 : now - lastTime_;
    lastTime_ = now;
    if (canvas_->Refresh()) SyncCanvasScreenSize(*engine_, *canvas_);
    input_->TakeActivity();
    engine_->Step(static_cast<float>(dt));
    if (++framesDrawn_ == 1) PageFirstFrameDrawn();
}

}  // namespace cl
