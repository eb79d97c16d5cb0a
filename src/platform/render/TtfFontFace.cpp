// SPDX-License-Identifier: MIT
// The desktop's FontFace, on SDL2_ttf.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/render/FontFace.hpp"

namespace cl {
namespace {

// One opened font per file, shared by all its sizes: each size kept open on its own holds its own
// copy of the font's tables, shaping data and glyph cache (some 140 KB a size, a dozen sizes on
// one screen). Each face sets the size before use; changing it empties the glyph cache, and the
// text cache above asks again only for new texts.
struct SharedFont {
    explicit SharedFont(TTF_Font* opened, int pixelSize) : font(opened), size(pixelSize) {}
    ~SharedFont() { TTF_CloseFont(font); }
    SharedFont(const SharedFont&) = delete;
    SharedFont& operator=(const SharedFont&) = delete;

    TTF_Font* font;
    int size;  // what the font is set to now
    std::mutex mutex;
};

class TtfFontFace final : public FontFace {
  public:
    TtfFontFace(std::shared_ptr<SharedFont> shared, int pixelSize)
        : shared_(std::move(shared)), size_(pixelSize) {}
    TtfFontFace(const TtfFontFace&) = delete;
    TtfFontFace& operator=(const TtfFontFace&) = delete;

    int LineSkip() const override {
        const std::lock_guard lock(shared_->mutex);
        return TTF_FontLineSkip(Sized());
    }

    int Width(const std::string& text) const override {
        const std::lock_guard lock(shared_->mutex);
        int w = 0, h = 0;
        if (text.empty() || TTF_SizeUTF8(Sized(), text.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    Coverage Render(const std::string& text) const override {
        Coverage coverage;
        SDL_Surface* surface = nullptr;
        {
            const std::lock_guard lock(shared_->mutex);
            surface = TTF_RenderUTF8_Blended(Sized(), text.c_str(), {255, 255, 255, 255});
        }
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
    // The shared font at this face's size; call with the font's mutex held.
    TTF_Font* Sized() const {
        if (shared_->size != size_ && TTF_SetFontSize(shared_->font, size_) == 0)
            shared_->size = size_;
        return shared_->font;
    }

    std::shared_ptr<SharedFont> shared_;
    int size_;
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
    static std::mutex openMutex;
    static std::map<std::string, std::weak_ptr<SharedFont>> opened;
    const std::lock_guard lock(openMutex);
    std::shared_ptr<SharedFont> shared = opened[file.string()].lock();
    if (!shared) {
        TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
        if (!font) {
            if (error) *error = TTF_GetError();
            return nullptr;
        }
        shared = std::make_shared<SharedFont>(font, pixelSize);
        opened[file.string()] = shared;
    }
    return std::make_unique<TtfFontFace>(std::move(shared), pixelSize);
}

}  // namespace cl
