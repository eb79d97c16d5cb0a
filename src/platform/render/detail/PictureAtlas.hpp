// SPDX-License-Identifier: MIT
// PictureAtlas: the PictureBook's pictures drawn into shared GL textures (pages) on first use, so
// most images and sprites of a frame draw in one batch. Each picture brings its own smaller
// copies (mipmaps), so icons stay smooth when drawn small.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/GlApi.hpp"
#include "platform/render/PictureBook.hpp"
#include "platform/render/PixelImage.hpp"

namespace cl {

class PictureAtlas {
  public:
    struct Entry {
        GLuint texture = 0;
        glm::vec2 uvMin{0.0f};  // the picture's top-left corner in the page, 0..1
        glm::vec2 uvMax{1.0f};  // its bottom-right corner
        glm::ivec2 pixels{1};   // the picture's size in its own pixels
        float sliceBorder = 0.0f;
        float sliceScale = 1.0f;
    };

    explicit PictureAtlas(std::ostream& warnings);
    ~PictureAtlas();
    PictureAtlas(const PictureAtlas&) = delete;
    PictureAtlas& operator=(const PictureAtlas&) = delete;

    // The picture by name, drawn now if it is new. An unknown name is reported once and gets
    // nullptr (draw a plain rectangle instead). Valid until the next call.
    const Entry* Find(std::string_view name);
    // A plain white area, for untextured rectangles.
    const Entry& white();

    // While gathering, Find only notes each picture it would have to paint (in the order asked)
    // and answers nullptr for it. EndGathering paints them all, several at once on the CPU, and
    // places them in that order, exactly where Find one by one would have.
    void BeginGathering();
    void EndGathering();
    // Until SendHeld, nothing goes to GL: Find notes every new picture as gathering does, and
    // EndGathering paints them and keeps them, so the atlas can be filled before there is a
    // context. SendHeld places what was kept, in the order noted.
    void HoldUploads();
    void SendHeld();

    int pageCount() const { return static_cast<int>(pages_.size()); }

  private:
    struct Page {
        GLuint texture = 0;
        int size = 0;    // pixels a side
        int shelfY = 0;  // top of the current shelf
        int shelfHeight = 0;
        int cursorX = 0;
    };
    // A picture and its smaller copies, level 0 (full size) first.
    using Levels = std::vector<PixelImage>;
    struct Painting {
        std::string name;
        std::shared_ptr<const PictureRecipe> recipe;  // null: no longer in the book
        Levels levels;
    };
    // Paints the pictures noted so far, several at once, and forgets the notes.
    std::vector<Painting> PaintGathered();
    void PlaceAll(const std::vector<Painting>& paintings);
    const Entry* Add(const std::string& name, const PictureRecipe& recipe, const Levels& levels);
    bool Place(glm::ivec2 slot, Page& page, glm::ivec2& at);
    // A page of at least minimumSize pixels a side (a larger picture gets a page of its own).
    void NewPage(int minimumSize);
    void Clear();

    std::vector<Page> pages_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::set<std::string, std::less<>> reportedMissing_;
    std::uint64_t bookVersion_ = 0;
    bool gathering_ = false;
    std::vector<std::string> gathered_;
    bool holding_ = false;
    std::vector<Painting> held_;
    Entry white_;
    std::ostream* warnings_;
};

}  // namespace cl
