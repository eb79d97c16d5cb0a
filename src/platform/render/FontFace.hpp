// SPDX-License-Identifier: MIT
// FontFace: one font file at one pixel size, as the text cache uses it: the line height, the width
// of a run of text and the run's glyph coverage. The desktop rasterises with SDL2_ttf, the browser
// with stb_truetype; CMake links one of the two.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cl {

class FontFace {
  public:
    // A run's glyphs as coverage (0 to 255), one byte per pixel, rows from the top.
    struct Coverage {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> alpha;
    };

    // The font in file at pixelSize pixels per em; null with *error set when it cannot be used.
    static std::unique_ptr<FontFace> Open(const std::filesystem::path& file, int pixelSize,
                                          std::string* error);
    virtual ~FontFace() = default;

    // Pixels from one line's top to the next.
    virtual int LineSkip() const = 0;
    // The advance of a run of UTF-8 text, in pixels.
    virtual int Width(const std::string& text) const = 0;
    // The run drawn from its pen origin on the left; width 0 when nothing can be drawn.
    virtual Coverage Render(const std::string& text) const = 0;
};

}  // namespace cl
