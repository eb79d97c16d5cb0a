// SPDX-License-Identifier: MIT
// TextCache: turns a label's text into a texture (glyphs from a FontFace), laid out in lines (line
// breaks, and wrapping at a width), its colour runs kept apart so the drawer colours each run.
// Results are kept while they are in use, so a label that does not change costs nothing per frame.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/FontFace.hpp"
#include "platform/render/PixelImage.hpp"
#include "platform/render/detail/Texture.hpp"

namespace cl {

class TextCache {
  public:
    // One run of one colour on one line, as a rectangle of the block's texture.
    struct Run {
        glm::ivec2 at{0};    // top-left corner in texture pixels (rows from the top)
        glm::ivec2 size{0};  // pixels
        int line = 0;
        std::optional<glm::vec4> color;  // unset: the label's colour
    };
    // A laid-out text. Lines are packed left in the texture; the drawer shifts each by its width
    // for centred or right alignment.
    struct Block {
        Texture texture;
        glm::ivec2 size{0};  // the texture's used pixels: widest line by all lines
        int lineHeight = 0;  // pixels from one line's top to the next
        std::vector<int> lineWidths;
        std::vector<Run> runs;
        long lastUsedFrame = 0;
        PixelImage held;  // the texture's pixels while uploads are held
    };

    // Uses the first font that opens of <assetsRoot>/Assets/Fonts, then where the system keeps
    // DejaVu; a file that does not open is passed over with one warning. Without any font it
    // says so once on warnings and every Get returns nullptr.
    TextCache(const std::filesystem::path& assetsRoot, std::ostream& warnings);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool hasFont() const { return !fontPath_.empty(); }
    const std::filesystem::path& fontPath() const { return fontPath_; }

    // The text (rich-text tags read) laid out at pixelSize pixels per em, wrapped at wrapWidth
    // pixels (0: only at line breaks). nullptr without a font or for a size below 1. The block
    // stays valid until EndFrame has seen it unused for a while.
    const Block* Get(const std::string& text, int pixelSize, int wrapWidth);
    // The size of the text laid out as Get would lay it out, without drawing it: the widest
    // line and all lines' height in pixels, and the number of lines. Zero without a font.
    struct Measure {
        int width = 0;
        int height = 0;
        int lines = 0;
    };
    Measure MeasureText(const std::string& text, int pixelSize, int wrapWidth);
    static Measure MeasureWith(const FontFace& font, const std::string& text, int wrapWidth);

    // Call once per frame: forgets blocks not used for some frames.
    void EndFrame();
    // Until SendHeld, blocks keep their pixels instead of a texture, so texts can be made before
    // there is a GL context; SendHeld makes the textures.
    void HoldUploads() { holding_ = true; }
    void SendHeld();
    std::size_t blockCount() const { return blocks_.size(); }

  private:
    const FontFace* FontFor(int pixelSize);
    std::unique_ptr<Block> Make(const std::string& text, const FontFace& font, int wrapWidth);

    std::filesystem::path fontPath_;
    std::map<int, std::unique_ptr<FontFace>> fonts_;  // null: that size would not open
    std::map<std::string, std::unique_ptr<Block>> blocks_;
    long frame_ = 0;
    bool holding_ = false;
    std::ostream* warnings_;
};

}  // namespace cl
