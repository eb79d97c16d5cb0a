// SPDX-License-Identifier: MIT
// Screenshot: writes a frame read back from the window (Window::ReadViewportPixels) as a PNG file.
#pragma once

#include <filesystem>
#include <ostream>

#include "platform/render/PixelImage.hpp"

namespace cl {

// Writes image as an opaque RGB PNG at path (its directory must exist), or as RGBA with
// keepAlpha (an icon; straight alpha). Writes to a temporary name first and renames, so an
// existing file is never left half written. On failure says why on err and returns false.
bool WritePng(const std::filesystem::path& path, const PixelImage& image, std::ostream& err,
              bool keepAlpha = false);

}  // namespace cl
