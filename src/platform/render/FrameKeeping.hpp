// SPDX-License-Identifier: MIT
// FrameKeeping: between the renderer and the window, so a frame that differs from the last one
// in a small part of the screen costs only that part. Where the window can show a frame while
// keeping it in its back buffer (a software rasteriser's window, whose frames are copied to the
// screen anyway), the renderer redraws only the part that changed over the kept frame, and the
// window copies only that part to the screen. Anywhere else, or once the buffer may be spoilt (a
// swap, a resize, an expose), frames are drawn and shown whole.
#pragma once

#include <algorithm>
#include <array>
#include <glm/glm.hpp>
#include <span>

namespace cl {

class FrameKeeping {
  public:
    // Window: it can show a frame and keep it.
    void SetPossible(bool possible) { possible_ = possible; }
    bool possible() const { return possible_; }

    // The back buffer holds the last frame the renderer drew, all of it.
    bool holdsLastFrame() const { return possible_ && holds_; }

    // The most boxes one frame may change.
    static constexpr std::size_t kMaxBoxes = 4;

    // Renderer, after drawing a frame: it is to be shown by copying the boxes that changed
    // (drawable pixels: x, y from the bottom left, width, height; none: nothing changed; at most
    // kMaxBoxes), keeping the buffer.
    void Keep(std::span<const glm::ivec4> changed) {
        holds_ = true;
        keep_ = true;
        count_ = std::min(changed.size(), kMaxBoxes);
        for (std::size_t i = 0; i < count_; ++i)
            changed_[i] = changed[i];
    }
    // Renderer, after drawing a frame to be shown the usual way.
    void DrewWhole() {
        holds_ = true;
        keep_ = false;
    }

    // Window, when presenting: whether the frame is to be kept, and the part to show.
    bool keepRequested() const { return possible_ && keep_; }
    std::span<const glm::ivec4> changed() const { return {changed_.data(), count_}; }
    // Window: the buffer was given up (swapped) or may be spoilt (resized, exposed).
    void Forget() {
        holds_ = false;
        keep_ = false;
    }
    // Window: the kept frame is on screen; the buffer still holds it.
    void Shown() { keep_ = false; }

  private:
    bool possible_ = false;
    bool holds_ = false;
    bool keep_ = false;
    std::array<glm::ivec4, kMaxBoxes> changed_{};
    std::size_t count_ = 0;
};

}  // namespace cl
