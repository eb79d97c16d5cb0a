// SPDX-License-Identifier: MIT
#include "platform/Display.hpp"

namespace cl {

// Keeps the viewport size apart from the last resolution request, which is stored before the hook
// hears of it.
void Display::SetScreenSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
}

void Display::SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate) {
    requested = Resolution{width, height, fullScreen, preferredRefreshRate};
    if (onResolution) onResolution(*requested);
}

}  // namespace cl
