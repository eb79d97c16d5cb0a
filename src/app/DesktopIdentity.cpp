// SPDX-License-Identifier: MIT
#include "app/DesktopIdentity.hpp"

#include "platform/BuildInfo.hpp"
#include "platform/render/PictureExport.hpp"
#include "scenes/GamePictures.hpp"

namespace cl {

PictureRecipe AppIconPicture() {
    // Registers first because the lookup below goes by name; a name not found gives a default
    // recipe, not an error.
    RegisterGamePictures();
    const auto any = PictureBook::Find("goal-any");
    return any ? *any : PictureRecipe{};
}

// Only fills in settings, so call it before Window::Open reads them.
void ApplyDesktopIdentity(WindowSettings& settings) {
    settings.windowClass = build::kAppId;
    settings.icon = RasterizeStraight(AppIconPicture());
}

}  // namespace cl
