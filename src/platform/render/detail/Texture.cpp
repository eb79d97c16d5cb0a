// SPDX-License-Identifier: MIT
#include "platform/render/detail/Texture.hpp"

namespace cl {

void Texture::Release() {
    if (id_) gl::DeleteTextures(1, &id_);
    id_ = 0;
    size_ = glm::ivec2(0);
}

void Texture::Create(glm::ivec2 size, bool mipmaps) {
    Release();
    size_ = glm::max(size, glm::ivec2(1));
    gl::GenTextures(1, &id_);
    NoteWriteOf(id_);
    gl::BindTexture(GL_TEXTURE_2D, id_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::Update(glm::ivec2 at, const PixelImage& image) {
    if (!id_ || image.empty()) return;
    NoteWriteOf(id_);
    gl::BindTexture(GL_TEXTURE_2D, id_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL counts rows from the bottom; storing top-first rows from the top keeps images upright
    // as long as texture coordinates count from the top too (they do throughout the renderer).
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, image.width, image.height, GL_RGBA,
                      GL_UNSIGNED_BYTE, image.rgba.data());
}

Texture Texture::FromImage(const PixelImage& image, bool mipmaps) {
    Texture texture;
    texture.Create({image.width, image.height}, mipmaps);
    texture.Update({0, 0}, image);
    if (mipmaps) texture.GenerateMipmaps();
    return texture;
}

void Texture::GenerateMipmaps() {
    if (!id_) return;
    NoteWriteOf(id_);
    gl::BindTexture(GL_TEXTURE_2D, id_);
    gl::GenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace cl
