// SPDX-License-Identifier: MIT
// LookHash: a running fingerprint of what the scene shows. Components add the fields the renderer
// reads; two equal fingerprints mean the picture would come out the same, so the frame need not
// be drawn again. It only has to notice change, not resist collisions on purpose.
#pragma once

#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace cl {

class LookHash {
  public:
    void Add(std::uint64_t word) {
        value_ ^= word + 0x9e3779b97f4a7c15ull + (value_ << 6) + (value_ >> 2);
        value_ *= 0xff51afd7ed558ccdull;
    }
    void Add(bool b) { Add(std::uint64_t{b ? 1u : 2u}); }
    void Add(int i) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(i))); }
    void Add(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Add(std::uint64_t{bits});
    }
    void Add(glm::vec2 v) { AddFloats(&v.x, 2); }
    void Add(const glm::vec3& v) { AddFloats(&v.x, 3); }
    void Add(const glm::vec4& v) { AddFloats(&v.x, 4); }
    void Add(const glm::quat& q) { Add(glm::vec4(q.x, q.y, q.z, q.w)); }
    void Add(std::string_view text) {
        std::uint64_t word = text.size();
        for (size_t i = 0; i < text.size(); ++i) {
            word = (word << 8) | static_cast<unsigned char>(text[i]);
            if (i % 8 == 7) {
                Add(word);
                word = 0;
            }
        }
        Add(word);
    }

    std::uint64_t value() const { return value_; }

  private:
    void AddFloats(const float* f, int n) {
        for (int i = 0; i < n; ++i)
            Add(f[i]);
    }

    std::uint64_t value_ = 0x243f6a8885a308d3ull;
};

}  // namespace cl
