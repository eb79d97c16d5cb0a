// SPDX-License-Identifier: MIT
#include "platform/render/WindowDisplay.hpp"

#include "platform/Display.hpp"
#include "platform/render/Window.hpp"

namespace cl {

void SyncScreenSize(Display& display, const Window& window) {
    SyncScreenSize(display, window.layout());
}

void SyncScreenSize(Display& display, const ViewportLayout& layout) {
    const glm::ivec2 size = layout.screenSize();
    if (size.x != display.screenWidth() || size.y != display.screenHeight())
        display.SetScreenSize(size.x, size.y);
}

void BindDisplay(Display& display, Window& window, bool fullscreenAllowed) {
    if (fullscreenAllowed && !window.isFullscreen()) window.SetFullscreen(true);
    SyncScreenSize(display, window);
    display.SetResolutionHook([&display, &window, fullscreenAllowed](const Display::Resolution& r) {
        if (display.isAndroid()) {
            // A phone's screen is drawn at the requested resolution: the game sees that size and
            // pointer positions follow it.
            window.SetLogicalSize({r.width, r.height});
        } else if (r.fullScreen && fullscreenAllowed && !window.isFullscreen()) {
            window.SetFullscreen(true);
        }
        // On the desktop the window keeps its size: the game asks for the screen it already has.
        SyncScreenSize(display, window);
    });
}

void UnbindDisplay(Display& display) {
    display.SetResolutionHook({});
}

}  // namespace cl
