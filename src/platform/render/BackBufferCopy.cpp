// SPDX-License-Identifier: MIT
#include "platform/render/BackBufferCopy.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <string_view>

namespace cl {
namespace {

// GLX's names, without its headers (which would bring Xlib into the build).
constexpr int kGlxScreen = 0x800C;
using GetCurrentContext = void* (*)();
using GetCurrentDisplay = void* (*)();
using GetCurrentDrawable = unsigned long (*)();
using QueryContext = int (*)(void* display, void* context, int attribute, int* value);
using QueryExtensionsString = const char* (*)(void* display, int screen);

// Compares whole space-separated names, so a longer name that merely begins with the wanted one
// does not match. A null list counts as empty.
bool Lists(const char* extensions, std::string_view name) {
    for (std::string_view rest = extensions ? extensions : ""; !rest.empty();) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == name) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace

std::unique_ptr<BackBufferCopy> BackBufferCopy::ForCurrentContext() {
    // SDL's GLX context is GLX's own; a context made through EGL (Wayland, the offscreen driver)
    // is not, and there the GLX library is not even loaded.
    void* library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return nullptr;
    const auto currentContext =
        reinterpret_cast<GetCurrentContext>(dlsym(library, "glXGetCurrentContext"));
    const auto currentDisplay =
        reinterpret_cast<GetCurrentDisplay>(dlsym(library, "glXGetCurrentDisplay"));
    const auto currentDrawable =
        reinterpret_cast<GetCurrentDrawable>(dlsym(library, "glXGetCurrentDrawable"));
    const auto queryContext = reinterpret_cast<QueryContext>(dlsym(library, "glXQueryContext"));
    const auto queryExtensions =
        reinterpret_cast<QueryExtensionsString>(dlsym(library, "glXQueryExtensionsString"));
    dlclose(library);  // SDL holds its own reference for as long as the context lives
    if (!currentContext || !currentDisplay || !currentDrawable || !queryContext ||
        !queryExtensions)
        return nullptr;
    void* context = currentContext();
    // libGL can be loaded while the current context is not a GLX one; equal handles show that
    // SDL's context is the one GLX has current.
    if (!context || context != SDL_GL_GetCurrentContext()) return nullptr;
    void* display = currentDisplay();
    const unsigned long drawable = currentDrawable();
    int screen = 0;
    if (!display || !drawable || queryContext(display, context, kGlxScreen, &screen) != 0)
        return nullptr;
    // The extension string decides, because GLX may return a non-null address even for a function
    // it does not support.
    if (!Lists(queryExtensions(display, screen), "GLX_MESA_copy_sub_buffer")) return nullptr;
    const auto copy = reinterpret_cast<CopyFunction>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    // The X library SDL loaded for its window.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return nullptr;
    const auto geometry = reinterpret_cast<GeometryFunction>(dlsym(x11, "XGetGeometry"));
    dlclose(x11);
    if (!copy || !geometry) return nullptr;
    return std::unique_ptr<BackBufferCopy>(new BackBufferCopy(copy, geometry, display, drawable));
}

glm::ivec2 BackBufferCopy::WindowSize() const {
    unsigned long root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    // XGetGeometry returns zero on failure; (-1, -1) cannot be mistaken for a real size.
    if (!geometry_(display_, drawable_, &root, &x, &y, &width, &height, &border, &depth))
        return glm::ivec2(-1);
    return {static_cast<int>(width), static_cast<int>(height)};
}

// The box holds x, y, width and height, with y counted up from the window's bottom edge. An empty
// or negative size copies nothing.
void BackBufferCopy::Copy(glm::ivec4 box) const {
    if (box.z <= 0 || box.w <= 0) return;
    copy_(display_, drawable_, box.x, box.y, box.z, box.w);
}

}  // namespace cl
