// SPDX-License-Identifier: MIT
#include "platform/render/detail/PictureAtlas.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/TaskAside.hpp"
#include "platform/render/BuiltInPictures.hpp"
#include "platform/render/PictureBook.hpp"
#include "platform/render/PictureRasterizer.hpp"
#include "platform/render/detail/Texture.hpp"

namespace cl {
namespace {

constexpr int kPageSize = 512;
// Levels 0..kTopLevel are kept. Slots are aligned to 2^kTopLevel pixels and padded by as much, so
// each smaller copy lands on whole pixels and neighbours never bleed into each other.
constexpr int kTopLevel = 4;
constexpr int kAlign = 1 << kTopLevel;

int RoundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

glm::ivec2 HalfOf(glm::ivec2 size) {
    return {std::max(1, (size.x + 1) / 2), std::max(1, (size.y + 1) / 2)};
}

// Half the size (rounded up) into `half`, each pixel the mean of up to four below it. No
// allocation when half's capacity already holds it.
void HalveInto(const PixelImage& image, PixelImage& half) {
    const glm::ivec2 size = HalfOf({image.width, image.height});
    half.width = size.x;
    half.height = size.y;
    half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                int n = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const int sx = x * 2 + dx;
                        const int sy = y * 2 + dy;
                        if (sx >= image.width || sy >= image.height) continue;
                        sum += image.rgba[(static_cast<std::size_t>(sy) * image.width + sx) * 4 +
                                          static_cast<std::size_t>(c)];
                        ++n;
                    }
                half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4 +
                          static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>((sum + n / 2) / n);
            }
}

// A picture's levels are sized beforehand by the thread that owns the allocator's memory, so
// painting allocates nothing wherever it runs.
void ReserveLevels(const PictureRecipe& recipe, std::vector<PixelImage>& levels) {
    glm::ivec2 size = PictureCanvasSize(recipe);
    levels.resize(kTopLevel + 1);
    for (PixelImage& level : levels) {
        level.rgba.reserve(static_cast<std::size_t>(size.x) * size.y * 4);
        size = HalfOf(size);
    }
}

// canvas: working space of at least PictureCanvasPixels(recipe).
void PaintLevels(const PictureRecipe& recipe, std::vector<glm::vec4>& canvas,
                 std::vector<PixelImage>& levels) {
    RasterizePicture(recipe, canvas, levels.front());
    for (std::size_t l = 1; l < levels.size(); ++l)
        HalveInto(levels[l - 1], levels[l]);
}

}  // namespace

PictureAtlas::PictureAtlas(std::ostream& warnings) : warnings_(&warnings) {
    RegisterBuiltInPictures();
}

PictureAtlas::~PictureAtlas() {
    Clear();
}

void PictureAtlas::Clear() {
    for (Page& page : pages_)
        gl::DeleteTextures(1, &page.texture);
    pages_.clear();
    entries_.clear();
    held_.clear();  // painted from recipes since replaced
    white_ = Entry{};
}

void PictureAtlas::NewPage(int minimumSize) {
    Page page;
    page.size = kPageSize;
    while (page.size < minimumSize)
        page.size *= 2;
    const int pageSize = page.size;
    gl::GenTextures(1, &page.texture);
    Texture::NoteWriteOf(page.texture);  // the name may have served another texture
    gl::BindTexture(GL_TEXTURE_2D, page.texture);
    for (int level = 0; level <= kTopLevel; ++level)
        gl::TexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, pageSize >> level, pageSize >> level, 0,
                       GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kTopLevel);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A fresh page is left uncleared: each picture brings the transparent margin around it that
    // sampling can reach (see Add), so the rest is never read, and never touched, so it takes no
    // memory and no time.
    pages_.push_back(page);
}

bool PictureAtlas::Place(glm::ivec2 slot, Page& page, glm::ivec2& at) {
    if (page.cursorX + slot.x > page.size) {
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.cursorX = 0;
    }
    if (page.shelfY + slot.y > page.size || slot.x > page.size) return false;
    at = {page.cursorX, page.shelfY};
    page.cursorX += slot.x;
    page.shelfHeight = std::max(page.shelfHeight, slot.y);
    return true;
}

const PictureAtlas::Entry* PictureAtlas::Add(const std::string& name, const PictureRecipe& recipe,
                                             const Levels& levels) {
    const PixelImage& image = levels.front();
    const glm::ivec2 slot(RoundUp(image.width, kAlign) + kAlign,
                          RoundUp(image.height, kAlign) + kAlign);
    if (pages_.empty()) NewPage(std::max(slot.x, slot.y));
    glm::ivec2 at;
    if (!Place(slot, pages_.back(), at)) {
        NewPage(std::max(slot.x, slot.y));
        if (!Place(slot, pages_.back(), at)) return nullptr;
    }
    gl::BindTexture(GL_TEXTURE_2D, pages_.back().texture);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The picture goes up with its slot's padding and the kAlign pixels above and left of it
    // (the padding of the slots there, never their pictures), all transparent: the smallest copy
    // samples up to kAlign pixels beyond the picture's edges.
    const glm::ivec2 lo = glm::max(at - glm::ivec2(kAlign), glm::ivec2(0));
    const glm::ivec2 hi = at + slot;
    std::vector<std::uint8_t> block;
    for (int l = 0; l <= kTopLevel; ++l) {
        const PixelImage& level = levels[static_cast<std::size_t>(l)];
        const glm::ivec2 from = lo >> l;
        const glm::ivec2 size = (hi >> l) - from;
        const glm::ivec2 inside = (at >> l) - from;
        block.assign(static_cast<std::size_t>(size.x) * size.y * 4, 0);
        const std::size_t rowBytes = static_cast<std::size_t>(level.width) * 4;
        for (int y = 0; y < level.height; ++y)
            std::copy_n(level.rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                        block.begin() + static_cast<std::ptrdiff_t>(
                                            (static_cast<std::size_t>(inside.y + y) * size.x +
                                             static_cast<std::size_t>(inside.x)) *
                                            4));
        Texture::NoteWrite();
        gl::TexSubImage2D(GL_TEXTURE_2D, l, from.x, from.y, size.x, size.y, GL_RGBA,
                          GL_UNSIGNED_BYTE, block.data());
    }
    Entry entry;
    entry.texture = pages_.back().texture;
    // Half a pixel in from the edges, so bilinear sampling stays inside the picture.
    const float pageSize = static_cast<float>(pages_.back().size);
    entry.uvMin = (glm::vec2(at) + 0.5f) / pageSize;
    entry.uvMax = (glm::vec2(at + glm::ivec2(image.width, image.height)) - 0.5f) / pageSize;
    entry.pixels = {image.width, image.height};
    entry.sliceBorder = recipe.sliceBorder;
    entry.sliceScale = recipe.sliceScale;
    return &entries_.emplace(name, entry).first->second;
}

const PictureAtlas::Entry* PictureAtlas::Find(std::string_view name) {
    if (PictureBook::version() != bookVersion_) {
        // A picture was added or replaced: draw everything afresh as it is next used.
        Clear();
        bookVersion_ = PictureBook::version();
    }
    if (const auto it = entries_.find(name); it != entries_.end()) return &it->second;
    if (auto recipe = PictureBook::Find(name)) {
        if (gathering_ || holding_) {
            if (std::find(gathered_.begin(), gathered_.end(), name) == gathered_.end())
                gathered_.emplace_back(name);
            return nullptr;
        }
        Levels levels;
        ReserveLevels(*recipe, levels);
        std::vector<glm::vec4> canvas;
        PaintLevels(*recipe, canvas, levels);
        return Add(std::string(name), *recipe, levels);
    }
    if (reportedMissing_.insert(std::string(name)).second)
        *warnings_ << "chromalift: no picture called \"" << name
                   << "\"; it is drawn as a plain rectangle\n";
    return nullptr;
}

void PictureAtlas::BeginGathering() {
    // Names noted while holding, before the gathering, stay first.
    gathering_ = true;
}

void PictureAtlas::EndGathering() {
    gathering_ = false;
    std::vector<Painting> painted = PaintGathered();
    if (!holding_) {
        PlaceAll(painted);
        return;
    }
    for (Painting& painting : painted)
        held_.push_back(std::move(painting));
}

void PictureAtlas::HoldUploads() {
    holding_ = true;
}

void PictureAtlas::SendHeld() {
    holding_ = false;
    for (Painting& painting : PaintGathered())  // noted outside a gathering
        held_.push_back(std::move(painting));
    const std::vector<Painting> held = std::move(held_);
    held_.clear();
    PlaceAll(held);
}

void PictureAtlas::PlaceAll(const std::vector<Painting>& paintings) {
    for (const Painting& painting : paintings)
        if (painting.recipe && !entries_.count(painting.name))
            Add(painting.name, *painting.recipe, painting.levels);
}

std::vector<PictureAtlas::Painting> PictureAtlas::PaintGathered() {
    if (gathered_.empty()) return {};
    std::vector<Painting> jobs(gathered_.size());
    std::size_t largest = 0;
    for (std::size_t i = 0; i < gathered_.size(); ++i) {
        jobs[i].name = std::move(gathered_[i]);
        jobs[i].recipe = PictureBook::Find(jobs[i].name);
        if (!jobs[i].recipe) continue;
        ReserveLevels(*jobs[i].recipe, jobs[i].levels);
        largest = std::max(largest, PictureCanvasPixels(*jobs[i].recipe));
    }
    gathered_.clear();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const std::size_t helpers = 0;  // a browser build without threads
#else
    const std::size_t helpers = std::min<std::size_t>(
        {jobs.size() / 2, std::max(1u, std::thread::hardware_concurrency()) - 1, 3});
#endif
    // Painting is plain CPU work on recipes no one changes, into memory this thread took (one
    // working canvas a painter): a few threads share it, and the GL uploads stay here, in order.
    std::vector<std::vector<glm::vec4>> canvases(helpers + 1);
    for (auto& canvas : canvases)
        canvas.reserve(largest);
    std::atomic<std::size_t> next{0};
    const auto work = [&](std::vector<glm::vec4>& canvas) {
        for (std::size_t i = next++; i < jobs.size(); i = next++)
            if (jobs[i].recipe) PaintLevels(*jobs[i].recipe, canvas, jobs[i].levels);
    };
    std::vector<std::unique_ptr<TaskAside>> painters;
    for (std::size_t t = 0; t < helpers; ++t)
        painters.push_back(std::make_unique<TaskAside>([&, t] { work(canvases[t + 1]); }));
    work(canvases[0]);
    painters.clear();  // each waits for its painter
    return jobs;
}

const PictureAtlas::Entry& PictureAtlas::white() {
    if (const Entry* entry = Find("white")) {
        white_ = *entry;
        // The middle of the white square: no edge is ever sampled.
        white_.uvMin = white_.uvMax = (entry->uvMin + entry->uvMax) * 0.5f;
    }
    return white_;
}

}  // namespace cl
