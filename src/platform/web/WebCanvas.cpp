// SPDX-License-Identifier: MIT
#include "platform/web/WebCanvas.hpp"

#include <emscripten/html5.h>

#include <cmath>

#include "platform/render/GlApi.hpp"

namespace cl {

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
    attributes.preserveDrawingBuffer = false;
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
    canvas->Refresh();
    return canvas;
}

WebCanvas::WebCanvas(std::string selector, int context)
    : selector_(std::move(selector)), context_(context) {}

WebCanvas::~WebCanvas() {
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

bool WebCanvas::Refresh() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
    const double ratio = std::max(0.25, emscripten_get_device_pixel_ratio());
    const glm::ivec2 css(std::max(1L, std::lround(cssWidth)), std::max(1L, std::lround(cssHeight)));
    const glm::ivec2 pixels(std::max(1L, std::lround(cssWidth * ratio)),
                            std::max(1L, std::lround(cssHeight * ratio)));
    if (css == cssSize_ && pixels == pixels_) return false;
    cssSize_ = css;
    pixels_ = pixels;
    emscripten_set_canvas_element_size(selector_.c_str(), pixels.x, pixels.y);
    layout_ = ViewportLayout(css, pixels);
    return true;
}

}  // namespace cl
