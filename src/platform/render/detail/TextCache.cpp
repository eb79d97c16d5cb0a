// SPDX-License-Identifier: MIT
#include "platform/render/detail/TextCache.hpp"

#include <algorithm>
#include <array>

#include "platform/render/RichText.hpp"

namespace cl {
namespace {

// Blocks unused for this many frames are dropped; a label hidden for a moment keeps its block.
constexpr long kKeepFrames = 90;
// EndFrame drops blocks only by age, so this bounds how many Get can add between two frames.
constexpr std::size_t kMaxBlocks = 512;
// The size a font is first opened at, to see that its file reads.
constexpr int kProbeSize = 32;

// The fonts to try, best first: the shipped ones, then where fonts-dejavu-core installs them.
std::vector<std::filesystem::path> FontCandidates(const std::filesystem::path& assetsRoot) {
    // The order is a preference: the constructor stops at the first file that opens, so every
    // shipped font is tried before a system one, and bold before regular within each folder.
    const std::array<const char*, 2> names = {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"};
    std::vector<std::filesystem::path> candidates;
    if (!assetsRoot.empty()) {
        const std::filesystem::path shipped = assetsRoot / "Assets" / "Fonts";
        for (const char* name : names)
            candidates.push_back(shipped / name);
    }
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu";
    for (const char* name : names)
        candidates.push_back(system / name);
    std::vector<std::filesystem::path> present;
    // With the error_code overload a path that cannot be examined counts as absent instead of
    // throwing.
    std::error_code ec;
    for (const auto& path : candidates)
        if (std::filesystem::is_regular_file(path, ec)) present.push_back(path);
    return present;
}

// The unit LayOut wraps. A line break has empty text, a space is a token of its own so that it can
// be dropped at a wrap, and an unset colour means the label's own.
struct Token {
    std::string text;
    std::optional<glm::vec4> color;
    bool lineBreak = false;
    bool space = false;
};

// Words, single spaces and line breaks, each with its colour, in order.
std::vector<Token> Tokenize(const std::vector<RichSpan>& spans) {
    std::vector<Token> tokens;
    for (const RichSpan& span : spans) {
        std::string word;
        // Turns the letters gathered so far into a token. It does nothing when there are none, so
        // neighbouring spaces or breaks give no empty words between them.
        auto flushWord = [&] {
            if (!word.empty()) tokens.push_back({word, span.color, false, false});
            word.clear();
        };
        for (char c : span.text) {
            if (c == '\n') {
                flushWord();
                tokens.push_back({"", span.color, true, false});
            } else if (c == ' ') {
                flushWord();
                tokens.push_back({" ", span.color, false, true});
            } else if (c != '\r') {
                // Text is split by bytes, which keeps UTF-8 whole: the bytes of a multi-byte
                // character never equal a space, '\n' or '\r'.
                word += c;
            }
        }
        // A token has one colour, so a word ends with its span: a word coloured in two parts
        // becomes two tokens.
        flushWord();
    }
    return tokens;
}

}  // namespace

// Keeps a pointer to warnings for later use, so the stream must outlive the cache. An empty
// fontPath_ afterwards is what hasFont, Get and MeasureText take as having no font.
TextCache::TextCache(const std::filesystem::path& assetsRoot, std::ostream& warnings)
    : warnings_(&warnings) {
    const std::vector<std::filesystem::path> candidates = FontCandidates(assetsRoot);
    if (candidates.empty()) {
        warnings << "chromalift: no DejaVu font found (install fonts-dejavu-core or ship "
                    "Assets/Fonts/DejaVuSans-Bold.ttf); labels are not drawn\n";
        return;
    }
    // A damaged file must not hide every label while a good font is there: the first one that
    // opens is used.
    std::string damaged;
    for (const std::filesystem::path& path : candidates) {
        std::string error;
        if (std::unique_ptr<FontFace> font = FontFace::Open(path, kProbeSize, &error)) {
            // The probed face is kept under its size, so text asked for at 32 pixels needs no
            // second opening.
            fonts_[kProbeSize] = std::move(font);
            fontPath_ = path;
            break;
        }
        // Only the first file that fails is named, which keeps this to one warning however many
        // fail.
        if (damaged.empty()) damaged = path.string() + " (" + error + ")";
    }
    if (damaged.empty()) return;
    if (fontPath_.empty())
        warnings << "chromalift: cannot open the font " << damaged << "; labels are not drawn\n";
    else
        warnings << "chromalift: cannot open the font " << damaged << "; using "
                 << fontPath_.string() << " instead\n";
}

// Blocks own GL textures, and releasing those calls GL, so the context they were made in must
// still be current here.
TextCache::~TextCache() {
    blocks_.clear();
    fonts_.clear();
}

// Opens each pixel size once and keeps the face for the life of the cache. The pointer stays owned
// by fonts_.
const FontFace* TextCache::FontFor(int pixelSize) {
    const auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second.get();
    std::string error;
    std::unique_ptr<FontFace> font = FontFace::Open(fontPath_, pixelSize, &error);
    if (!font && fonts_.empty()) {
        *warnings_ << "chromalift: cannot open the font " << fontPath_.string() << ": " << error
                   << "; labels are not drawn\n";
        fontPath_.clear();
    }
    // A failed size is stored as null too, so later calls find it and return null without trying
    // the file again.
    return (fonts_[pixelSize] = std::move(font)).get();
}

// Finds the block by size, wrap width and text, or makes it, and marks it used in this frame. That
// mark is what keeps it alive in EndFrame, so a drawer calls this every frame rather than keeping
// the pointer.
const TextCache::Block* TextCache::Get(const std::string& text, int pixelSize, int wrapWidth) {
    if (!hasFont() || pixelSize < 1) return nullptr;
    pixelSize = std::min(pixelSize, 512);
    // The numbers come first and hold no colon, so a text with colons cannot collide with another
    // key: "Go: 3" at 24 pixels and width 200 gives "24:200:Go: 3". Negative widths share the key
    // of 0, as both mean no wrapping.
    std::string key =
        std::to_string(pixelSize) + ':' + std::to_string(std::max(0, wrapWidth)) + ':' + text;
    auto it = blocks_.find(key);
    if (it == blocks_.end()) {
        const FontFace* font = FontFor(pixelSize);
        if (!font) return nullptr;
        if (blocks_.size() >= kMaxBlocks) {
            // Too many distinct texts at once: drop the longest unused.
            auto oldest = std::min_element(blocks_.begin(), blocks_.end(), [](auto& a, auto& b) {
                return a.second->lastUsedFrame < b.second->lastUsedFrame;
            });
            blocks_.erase(oldest);
        }
        // The width is clamped as in the key, so key and layout agree.
        it = blocks_.emplace(std::move(key), Make(text, *font, std::max(0, wrapWidth))).first;
    }
    it->second->lastUsedFrame = frame_;
    return it->second.get();
}

// A block last used in frame 0 is kept while frame_ is at most 90 and dropped by the 91st call.
void TextCache::EndFrame() {
    ++frame_;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        if (frame_ - it->second->lastUsedFrame > kKeepFrames)
            it = blocks_.erase(it);
        else
            ++it;
    }
}

// Afterwards Make uploads directly again. Needs a current GL context. Blocks without pixels, such
// as those of blank text, are passed over, and each image is freed once its texture exists.
void TextCache::SendHeld() {
    holding_ = false;
    for (auto& [key, block] : blocks_) {
        if (block->held.empty()) continue;
        block->texture = Texture::FromImage(block->held, false);
        block->held = PixelImage{};
    }
}

namespace {

// Lines of tokens, wrapped greedily at spaces (a word wider than the width keeps a line of its
// own), with each line's width in pixels.
struct Lines {
    // Starts with one empty line, so back() is valid from the first token and empty text counts as
    // one line.
    std::vector<std::vector<Token>> tokens = std::vector<std::vector<Token>>(1);
    std::vector<int> widths = std::vector<int>(1, 0);
};

// Shared by Make and MeasureWith, so that measured and drawn text break at the same places.
Lines LayOut(const std::string& text, const FontFace& font, int wrapWidth) {
    Lines laid;
    std::vector<std::vector<Token>>& lines = laid.tokens;
    std::vector<int>& widths = laid.widths;
    for (Token& token : Tokenize(ParseRichText(text))) {
        if (token.lineBreak) {
            lines.emplace_back();
            widths.push_back(0);
            continue;
        }
        const int w = font.Width(token.text);
        // Only a word can start a new line, and only when the current one has something on it. At
        // width 100, a word of 60, a space of 5 and a word of 50 make 115, so the space is
        // removed, leaving 60, and the second word starts the next line.
        if (wrapWidth > 0 && !token.space && !lines.back().empty() &&
            widths.back() + w > wrapWidth) {
            // Spaces before the break do not count towards the line.
            while (!lines.back().empty() && lines.back().back().space) {
                widths.back() -= font.Width(" ");
                lines.back().pop_back();
            }
            lines.emplace_back();
            widths.push_back(0);
        }
        // When wrapping, a line after the first does not begin with a space, which would push
        // left-aligned text inwards.
        if (token.space && lines.back().empty() && lines.size() > 1 && wrapWidth > 0) continue;
        widths.back() += w;
        lines.back().push_back(std::move(token));
    }
    return laid;
}

}  // namespace

TextCache::Measure TextCache::MeasureWith(const FontFace& font, const std::string& text,
                                          int wrapWidth) {
    const Lines laid = LayOut(text, font, std::max(0, wrapWidth));
    Measure m;
    m.lines = static_cast<int>(laid.widths.size());
    for (int w : laid.widths)
        m.width = std::max(m.width, w);
    // Uses the same line height as Make, at least 1: three lines with a skip of 20 are 60 pixels
    // high, blank lines included.
    m.height = m.lines * std::max(1, font.LineSkip());
    return m;
}

TextCache::Measure TextCache::MeasureText(const std::string& text, int pixelSize, int wrapWidth) {
    if (!hasFont() || pixelSize < 1) return {};
    const FontFace* font = FontFor(std::min(pixelSize, 512));
    return font ? MeasureWith(*font, text, wrapWidth) : Measure{};
}

// Lays the text out, renders each colour run to a coverage bitmap, then copies the bitmaps into
// one image. Rendering comes first because the image's width is known only when all runs are.
std::unique_ptr<TextCache::Block> TextCache::Make(const std::string& text, const FontFace& font,
                                                  int wrapWidth) {
    auto block = std::make_unique<Block>();
    block->lineHeight = std::max(1, font.LineSkip());
    const Lines laid = LayOut(text, font, wrapWidth);
    const std::vector<std::vector<Token>>& lines = laid.tokens;

    // Render each run of one colour and place it.
    struct Rendered {
        FontFace::Coverage glyphs;
        Run run;
    };
    std::vector<Rendered> rendered;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        int x = 0;
        std::size_t i = 0;
        while (i < lines[line].size()) {
            std::string runText;
            const std::optional<glm::vec4> color = lines[line][i].color;
            // Neighbouring tokens of one colour are rendered as one string, spaces included, so a
            // line in a single colour is a single run.
            while (i < lines[line].size() && lines[line][i].color == color)
                runText += lines[line][i++].text;
            if (runText.empty()) continue;
            FontFace::Coverage glyphs = font.Render(runText);
            if (glyphs.width <= 0) continue;
            Run run;
            run.at = {x, static_cast<int>(line) * block->lineHeight};
            // The height is cut to the line height so that a run cannot write over the line below.
            run.size = {glyphs.width, std::min(glyphs.height, block->lineHeight)};
            run.line = static_cast<int>(line);
            run.color = color;
            x += glyphs.width;
            rendered.push_back({std::move(glyphs), run});
        }
        // The width comes from the rendered runs, not from LayOut's sum of separate tokens. Blank
        // lines push 0, so the index stays the line number that Run::line refers to.
        block->lineWidths.push_back(x);
    }
    int widest = 0;
    for (int w : block->lineWidths)
        widest = std::max(widest, w);
    block->size = {widest, block->lineHeight * static_cast<int>(lines.size())};

    // Text without visible glyphs gets its size and line widths but no runs and no texture.
    if (widest > 0 && !rendered.empty()) {
        PixelImage image;
        image.width = std::min(widest, 8192);
        image.height = std::min(block->size.y, 8192);
        // Zero is fully transparent, which is what remains wherever no glyph is copied.
        image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
        for (const Rendered& r : rendered) {
            for (int y = 0; y < r.run.size.y; ++y) {
                const int ty = r.run.at.y + y;
                if (ty >= image.height) break;
                const std::uint8_t* row =
                    r.glyphs.alpha.data() + static_cast<std::size_t>(y) * r.glyphs.width;
                for (int x = 0; x < r.run.size.x; ++x) {
                    const int tx = r.run.at.x + x;
                    if (tx >= image.width) break;
                    // Glyphs are white: premultiplied, every channel is the coverage.
                    const std::uint8_t a = row[x];
                    const std::size_t at = (static_cast<std::size_t>(ty) * image.width +
                                            static_cast<std::size_t>(tx)) *
                                           4;
                    image.rgba[at] = image.rgba[at + 1] = image.rgba[at + 2] = image.rgba[at + 3] =
                        a;
                }
            }
            block->runs.push_back(r.run);
        }
        if (holding_)
            block->held = std::move(image);
        else
            block->texture = Texture::FromImage(image, false);
    }
    return block;
}

}  // namespace cl
