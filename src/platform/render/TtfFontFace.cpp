// The desktop's FontFace, on SDL2_ttf.
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/FontFace.hpp"

namespace cl {
namespace {

class TtfFontFace final : public FontFace {
  public:
    explicit TtfFontFace(TTF_Font* font) : font_(font) {}
    ~TtfFontFace() override { TTF_CloseFont(font_); }
    TtfFontFace(const TtfFontFace&) = delete;
    TtfFontFace& operator=(const TtfFontFace&) = delete;

    int LineSkip() const override { return TTF_FontLineSkip(font_); }

    int Width(const std::string& text) const override {
        int w = 0, h = 0;
        if (text.empty() || TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    Coverage Render(const std::string& text) const override {
        Coverage coverage;
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text.c_str(), {255, 255, 255, 255});
        if (!surface) return coverage;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!argb) return coverage;
        coverage.width = argb->w;
        coverage.height = argb->h;
        coverage.alpha.resize(static_cast<std::size_t>(argb->w) * argb->h);
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x)
                coverage.alpha[static_cast<std::size_t>(y) * argb->w + x] =
                    static_cast<std::uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        return coverage;
    }

  private:
    TTF_Font* font_;
};

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& file, int pixelSize,
                                         std::string* error) {
    // The font library stays up for the process once started, like the video system.
    static const bool ready = TTF_Init() == 0;
    if (!ready) {
        if (error) *error = std::string("the font library does not start (") + TTF_GetError() + ")";
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!font) {
        if (error) *error = TTF_GetError();
        return nullptr;
    }
    return std::make_unique<TtfFontFace>(font);
}

}  // namespace cl
