// SPDX-License-Identifier: MIT
// The browser's FontFace, on stb_truetype: the same DejaVu file as the desktop, read from the
// build's packed data.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/render/FontFace.hpp"

namespace cl {
namespace {

// The code points of UTF-8 text; a byte that does not start a valid sequence reads as U+FFFD.
std::vector<int> CodePoints(const std::string& text) {
    std::vector<int> points;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        // The lead byte's top bits give the sequence's length: 0xc3 >> 5 is 0x6, so two bytes;
        // 0xe2 >> 4 is 0xe, so three. A continuation byte such as 0xa9 matches no case and gets 0.
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xe  ? 3
                     : (lead >> 3) == 0x1e ? 4
                                           : 0;
        int point = length == 1   ? lead
                    : length == 2 ? lead & 0x1f
                    : length == 3 ? lead & 0x0f
                                  : lead & 0x07;
        // A sequence cut off by the end of the text is refused here, before the loop could read
        // past the last byte.
        bool valid = length > 0 && i + length <= size;
        for (int k = 1; valid && k < length; ++k) {
            valid = (bytes[i + k] & 0xc0) == 0x80;
            // Each continuation byte adds six bits. For 0xc3 0xa9 the lead leaves 3, and 3 << 6 |
            // 0x29 is 233, U+00E9.
            point = (point << 6) | (bytes[i + k] & 0x3f);
        }
        points.push_back(valid ? point : 0xfffd);
        // After a bad sequence only its first byte is passed over, so 0xc3 0x41 reads as U+FFFD
        // and then "A".
        i += valid ? length : 1;
    }
    return points;
}

// The font files read so far, kept for the process: every size of a font shares one copy.
std::shared_ptr<const std::vector<unsigned char>> FontBytes(const std::filesystem::path& file) {
    static std::map<std::filesystem::path, std::shared_ptr<const std::vector<unsigned char>>> read;
    if (const auto it = read.find(file); it != read.end()) return it->second;
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened is not recorded, so a later call tries it again.
    if (!in) return nullptr;
    auto bytes = std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                              std::istreambuf_iterator<char>());
    read.emplace(file, bytes);
    return bytes;
}

// One font at one pixel size. Width and Render add up the same steps, so a text's measured width
// is that of its image; glyphs are placed from a baseline ascent_ rows below the image's top.
class StbFontFace final : public FontFace {
  public:
    // info is copied, but its data pointer still leads into the vector that bytes owns. Moving the
    // shared pointer does not move that vector, so the copy stays valid as long as bytes_ lives.
    StbFontFace(std::shared_ptr<const std::vector<unsigned char>> bytes, const stbtt_fontinfo& info,
                int pixelSize)
        : bytes_(std::move(bytes)), info_(info) {
        // SDL2_ttf sizes a font by its em, so the same size gives the same look on both.
        scale_ = stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(pixelSize));
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&info_, &ascent, &descent, &lineGap);
        ascent_ = static_cast<int>(std::ceil(ascent * scale_));
        // Descent is normally negative in font units, hence the sign. Both parts are rounded up:
        // at a scale of 1/64, an ascent of 900 and a descent of -200 give 15 + 4 = 19 rows.
        height_ = ascent_ + static_cast<int>(std::ceil(-descent * scale_));
        lineSkip_ = static_cast<int>(std::lround((ascent - descent + lineGap) * scale_));
    }

    // Rounding can leave the skip below the height: the same 900 and -200 with no line gap give
    // 1100 / 64, rounded to 17, against 19 rows. The larger value keeps lines from overlapping.
    int LineSkip() const override { return std::max(lineSkip_, height_); }

    int Width(const std::string& text) const override {
        return static_cast<int>(std::ceil(Advance(CodePoints(text))));
    }

    Coverage Render(const std::string& text) const override {
        const std::vector<int> points = CodePoints(text);
        Coverage coverage;
        coverage.width = static_cast<int>(std::ceil(Advance(points)));
        coverage.height = height_;
        if (coverage.width <= 0 || coverage.height <= 0) return {};
        coverage.alpha.assign(static_cast<std::size_t>(coverage.width) * coverage.height, 0);
        std::vector<unsigned char> glyph;
        float pen = 0.0f;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const int index = stbtt_FindGlyphIndex(&info_, points[k]);
            // The pen keeps its fraction, so rounding errors do not pile up along the line: at
            // 12.75 the glyph is drawn shifted by 0.75 and placed from column 12.
            const float shift = pen - std::floor(pen);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&info_, index, scale_, scale_, shift, 0.0f, &x0, &y0,
                                            &x1, &y1);
            const int w = x1 - x0;
            const int h = y1 - y0;
            // A space has an empty box: nothing is drawn, but the pen still moves on below.
            if (w > 0 && h > 0) {
                glyph.assign(static_cast<std::size_t>(w) * h, 0);
                stbtt_MakeGlyphBitmapSubpixel(&info_, glyph.data(), w, h, w, scale_, scale_, shift,
                                              0.0f, index);
                // Neighbouring glyphs may overlap by a pixel: keep the stronger coverage.
                const int left = static_cast<int>(std::floor(pen)) + x0;
                // y0 counts down from the baseline and is negative above it: with ascent_ 15 and
                // y0 -11 the glyph starts at row 4.
                const int top = ascent_ + y0;
                for (int y = 0; y < h; ++y) {
                    const int ty = top + y;
                    if (ty < 0 || ty >= coverage.height) continue;
                    for (int x = 0; x < w; ++x) {
                        const int tx = left + x;
                        // A glyph may reach left of the pen or beyond its advance; what falls
                        // outside the image is cut off.
                        if (tx < 0 || tx >= coverage.width) continue;
                        std::uint8_t& out =
                            coverage.alpha[static_cast<std::size_t>(ty) * coverage.width + tx];
                        out = std::max(out, glyph[static_cast<std::size_t>(y) * w + x]);
                    }
                }
            }
            pen += Step(points, k);
        }
        return coverage;
    }

  private:
    // The pen's move after glyph k: its advance and the kerning towards the next one.
    float Step(const std::vector<int>& points, std::size_t k) const {
        int advance = 0, bearing = 0;
        // The bearing is not added to the step, since the bitmap box's x0 already includes it.
        stbtt_GetCodepointHMetrics(&info_, points[k], &advance, &bearing);
        // The last glyph has no neighbour, so it moves the pen by its advance alone.
        const int kern = k + 1 < points.size()
                             ? stbtt_GetCodepointKernAdvance(&info_, points[k], points[k + 1])
                             : 0;
        return (advance + kern) * scale_;
    }

    float Advance(const std::vector<int>& points) const {
        float width = 0.0f;
        for (std::size_t k = 0; k < points.size(); ++k)
            width += Step(points, k);
        return width;
    }

    std::shared_ptr<const std::vector<unsigned char>> bytes_;  // info_ points into it
    stbtt_fontinfo info_;
    float scale_ = 1.0f;
    // Rows from the image's top down to the baseline.
    int ascent_ = 0;
    int height_ = 0;
    int lineSkip_ = 0;
};

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& file, int pixelSize,
                                         std::string* error) {
    auto bytes = FontBytes(file);
    // Null means the file did not open; an empty file is cached as an empty vector and has to be
    // turned away here too.
    if (!bytes || bytes->empty()) {
        if (error) *error = "the file cannot be read";
        return nullptr;
    }
    stbtt_fontinfo info;
    // Index 0 is the first font of a collection, or the only one in a plain file; a negative
    // offset means the data is not recognised as a font.
    const int offset = stbtt_GetFontOffsetForIndex(bytes->data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, bytes->data(), offset)) {
        if (error) *error = "it is not a TrueType font";
        return nullptr;
    }
    return std::make_unique<StbFontFace>(std::move(bytes), info, pixelSize);
}

}  // namespace cl
