// SPDX-License-Identifier: MIT
#include "platform/web/WebCanvas.hpp"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/GlApi.hpp"

namespace cl {
namespace {

// A phone's page: its main pointer is a finger.
// clang-format off
EM_JS(int, PageIsTouchFirst, (), {
    return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0;
});
// The canvas's top-left corner on the page, in CSS pixels (the safe area's inset).
EM_JS(void, CanvasPageOffset, (const char* selector, double* x, double* y), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var box = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0 };
    HEAPF64[x >> 3] = box.left;
    HEAPF64[y >> 3] = box.top;
});
// Whether the browser's WebGL 2 draws on the CPU (a software rasteriser), asked of a context of
// its own on a canvas off the page. There every pixel drawn costs, so frames are kept and redrawn
// only where they change; on a GPU keeping the buffer costs a copy a frame instead (tiled mobile
// GPUs above all), and frames are drawn whole.
EM_JS(int, WebGlDrawsOnTheCpu, (), {
    try {
        var gl = document.createElement("canvas").getContext("webgl2");
        if (!gl) return 0;
        var name = String(gl.getParameter(gl.RENDERER));
        var info = gl.getExtension("WEBGL_debug_renderer_info");
        if (info) name += " " + gl.getParameter(info.UNMASKED_RENDERER_WEBGL);
        var lose = gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
        return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

EM_BOOL OnContextLost(int, const void*, void* canvas) {
    static_cast<WebCanvas*>(canvas)->Lost();
    return EM_TRUE;  // the default would forbid the restore
}

EM_BOOL OnContextRestored(int, const void*, void* canvas) {
    static_cast<WebCanvas*>(canvas)->Restored();
    return EM_TRUE;
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, std::ostream& err) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;  // the frame is opaque: no blending with the page behind it
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = true;
    attributes.premultipliedAlpha = true;
    // Kept on a software rasteriser, so a frame that changes a small part of the screen is drawn
    // only there.
    const bool keep = WebGlDrawsOnTheCpu() != 0;
    attributes.preserveDrawingBuffer = keep;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        err << "chromalift: this browser offers no WebGL 2 on the canvas (error " << context
            << ")\n";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::string missing;
    if (!gl::Load(emscripten_webgl_get_proc_address, &missing)) {
        err << "chromalift: the browser's WebGL 2 lacks " << missing << "\n";
        emscripten_webgl_destroy_context(context);
        return nullptr;
    }
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector, static_cast<int>(context)));
    canvas->keeping_.SetPossible(keep);
    canvas->Refresh();
    emscripten_set_webglcontextlost_callback(selector.c_str(), canvas.get(), EM_FALSE,
                                             OnContextLost);
    emscripten_set_webglcontextrestored_callback(selector.c_str(), canvas.get(), EM_FALSE,
                                                 OnContextRestored);
    return canvas;
}

void WebCanvas::SetLossHooks(std::function<void()> lost, std::function<void()> restored) {
    onLost_ = std::move(lost);
    onRestored_ = std::move(restored);
}

void WebCanvas::Lost() {
    lost_ = true;
    keeping_.Forget();
    if (onLost_) onLost_();
}

void WebCanvas::Restored() {
    lost_ = false;
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    // The restored drawing buffer starts at the canvas's size: set it again as the page needs.
    pixels_ = glm::ivec2(0);
    Refresh();
    if (onRestored_) onRestored_();
}

WebCanvas::WebCanvas(std::string selector, int context)
    : selector_(std::move(selector)), context_(context) {}

WebCanvas::~WebCanvas() {
    emscripten_set_webglcontextlost_callback(selector_.c_str(), nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(selector_.c_str(), nullptr, EM_FALSE, nullptr);
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

glm::ivec2 WebCanvas::BackingSize(glm::dvec2 css, double pixelRatio, bool touchFirst) {
    css = glm::max(css, glm::dvec2(1.0));
    if (touchFirst && std::min(css.x, css.y) < kPhoneWidthLimit) {
        // The display set-up's rule for phones: the game's screen 720 wide, the height in the
        // page's proportion. Held upright that is the whole canvas; turned, the portrait column
        // in the middle of it is 720 wide, so turning the phone does not change the sharpness.
        const double widest = static_cast<double>(ViewportLayout::kWidestAspect);
        const double column = css.x / css.y > widest ? css.y * widest : css.x;
        const double scale = kPhoneScreenWidth / column;
        return {std::max(1, static_cast<int>(std::lround(css.x * scale))),
                std::max(1, static_cast<int>(css.y * scale + 1e-6))};
    }
    const double ratio = std::max(0.25, pixelRatio);
    return {std::max(1L, std::lround(css.x * ratio)), std::max(1L, std::lround(css.y * ratio))};
}

bool WebCanvas::Refresh() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    glm::dvec2 offset(0.0);
    CanvasPageOffset(selector_.c_str(), &offset.x, &offset.y);
    const glm::ivec2 css(std::max(1L, std::lround(cssWidth)), std::max(1L, std::lround(cssHeight)));
    const glm::ivec2 pixels = BackingSize(
        {cssWidth, cssHeight}, emscripten_get_device_pixel_ratio(), PageIsTouchFirst() != 0);
    pageOffset_ = glm::vec2(offset);
    if (css == cssSize_ && pixels == pixels_) return false;
    cssSize_ = css;
    pixels_ = pixels;
    emscripten_set_canvas_element_size(selector_.c_str(), pixels.x, pixels.y);
    layout_ = ViewportLayout(css, pixels);
    keeping_.Forget();  // a resized buffer starts cleared
    return true;
}

}  // namespace cl
