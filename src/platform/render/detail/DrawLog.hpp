// SPDX-License-Identifier: MIT
// DrawLog: what a frame draws, primitive by primitive in drawing order, as a fingerprint of each
// (its vertices, colours, texture and the GL state it draws with) and the part of the screen it
// can touch. Two frames' logs give the part of the screen where they can differ: everything
// else is drawn by the same primitives in the same order, so its pixels come out the same.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace cl {

// A box in normalised device coordinates: x and y from -1 to 1 (min, max).
struct DeviceBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static DeviceBox Whole() { return {glm::vec2(-1.0f), glm::vec2(1.0f)}; }
    // The box round corners seen through viewProjection; none when a corner is at or behind the
    // eye, where it has no place on the screen.
    static std::optional<DeviceBox> Around(const std::array<glm::vec3, 4>& corners,
                                           const glm::mat4& viewProjection);
    // The same round the eight corners of a box from lo to hi.
    static std::optional<DeviceBox> AroundBox(glm::vec3 lo, glm::vec3 hi,
                                              const glm::mat4& viewProjection);
    bool empty() const { return !(max.x > min.x && max.y > min.y); }
    bool Overlaps(const DeviceBox& other) const;
    void Grow(const DeviceBox& other);
};

class DrawLog {
  public:
    void Clear();
    // A quad of the run being collected: its corners before the run's projection and a
    // fingerprint of the rest of its look (texture, texture corners, colours).
    void AddQuad(const std::array<glm::vec3, 4>& corners, std::uint64_t look);
    // Ends the run of quads: the projection they were drawn through and the GL state they draw
    // with (see DrawState).
    void EndRun(const glm::mat4& viewProjection, std::uint64_t state);
    // A solid (a mesh instance drawn with depth) and the box it can touch; none: not worked out,
    // so any change to it counts as a change of the whole screen.
    void AddSolid(std::uint64_t key, std::optional<DeviceBox> box);

    // Where `now` can differ from `before`, as up to kMaxBoxes boxes that do not overlap (none
    // when nothing differs). The two are paired primitive by primitive along a sequence common
    // to both, in drawing order: a primitive of either left unpaired (moved, recoloured, made or
    // removed) adds its box. Outside those boxes every pixel is then drawn by the same primitives
    // in the same order in both frames, so it comes out the same.
    static constexpr std::size_t kMaxBoxes = 4;
    static void Changed(const DrawLog& before, const DrawLog& now, std::vector<DeviceBox>& boxes);

    std::size_t size() const { return entries_.size(); }
    // How many AddSolid calls the log holds.
    int solids() const { return solids_; }

  private:
    struct Entry {
        std::uint64_t key;
        DeviceBox box;
    };
    struct PendingQuad {
        std::array<glm::vec3, 4> corners;
        std::uint64_t look;
    };
    std::vector<Entry> entries_;
    std::vector<PendingQuad> pending_;
    int solids_ = 0;
};

// A fingerprint of the GL state a draw call's pixels depend on besides its own data: blending,
// depth test and writes, face culling and the scissor box. Read from GL, so no caller can forget
// to mention a state it changed.
std::uint64_t DrawState();

}  // namespace cl
