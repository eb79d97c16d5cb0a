// SPDX-License-Identifier: MIT
// Texture: one GL texture holding premultiplied RGBA pixels, released with the object.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <utility>

#include "platform/render/GlApi.hpp"
#include "platform/render/PixelImage.hpp"

namespace cl {

class Texture {
  public:
    Texture() = default;
    ~Texture() { Release(); }
    Texture(Texture&& other) noexcept { *this = std::move(other); }
    Texture& operator=(Texture&& other) noexcept {
        if (this != &other) {
            Release();
            id_ = other.id_;
            size_ = other.size_;
            other.id_ = 0;
        }
        return *this;
    }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Makes an empty texture of size (contents undefined until Update). mipmaps: smooth when drawn
    // much smaller (call GenerateMipmaps after updates).
    void Create(glm::ivec2 size, bool mipmaps);
    // Replaces a rectangle's pixels; image rows are top first and land top first at `at`, which
    // counts rows from the texture's top.
    void Update(glm::ivec2 at, const PixelImage& image);
    // A texture made from a whole image.
    static Texture FromImage(const PixelImage& image, bool mipmaps);
    void GenerateMipmaps();

    // Counts every change of any texture's pixels in the process (this class's and the picture
    // atlas's).
    static std::uint64_t writes() { return writes_; }
    static void NoteWrite() { ++writes_; }
    // A version of a GL texture's pixels that changes with every write that can change what is
    // drawn from it, and when its name is made again for another texture: a frame drawn over the
    // last one tells by it whether a picture it samples changed. (The picture atlas writes only
    // slots no picture drawn yet samples, so its pages keep their version.)
    static std::uint64_t VersionOf(GLuint id) {
        const auto found = versions_.find(id);
        return found == versions_.end() ? 0 : found->second;
    }
    static void NoteWriteOf(GLuint id) {
        NoteWrite();
        versions_[id] = writes_;
    }

    GLuint id() const { return id_; }
    glm::ivec2 size() const { return size_; }
    bool valid() const { return id_ != 0; }

  private:
    void Release();

    static inline std::uint64_t writes_ = 0;
    static inline std::unordered_map<GLuint, std::uint64_t> versions_;
    GLuint id_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace cl
