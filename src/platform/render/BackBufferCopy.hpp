// SPDX-License-Identifier: MIT
// BackBufferCopy: shows part of a window's back buffer by copying it to the window, leaving the
// buffer as it was (GLX_MESA_copy_sub_buffer, whose copy keeps the back buffer by definition,
// unlike a swap). Offered where the window's GL context is GLX's and its driver lists the
// extension; used only on a software rasteriser, where a swap is such a copy of the whole window.
#pragma once

#include <glm/glm.hpp>
#include <memory>

namespace cl {

class BackBufferCopy {
  public:
    // For the current context, made by SDL for its window; nullptr where the copy is not offered.
    static std::unique_ptr<BackBufferCopy> ForCurrentContext();

    // Copies a box of the back buffer (drawable pixels, x and y from the bottom left) to the
    // window.
    void Copy(glm::ivec4 box) const;
    // The window's size in pixels as the window system has it now (asked, not remembered): the
    // back buffer follows it only at a swap, so a copy is safe only while the two agree.
    glm::ivec2 WindowSize() const;

  private:
    using CopyFunction = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                  int height);
    using GeometryFunction = int (*)(void* display, unsigned long drawable, unsigned long* root,
                                     int* x, int* y, unsigned* width, unsigned* height,
                                     unsigned* border, unsigned* depth);
    BackBufferCopy(CopyFunction copy, GeometryFunction geometry, void* display,
                   unsigned long drawable)
        : copy_(copy), geometry_(geometry), display_(display), drawable_(drawable) {}

    CopyFunction copy_;
    GeometryFunction geometry_;
    void* display_;
    unsigned long drawable_;
};

}  // namespace cl
