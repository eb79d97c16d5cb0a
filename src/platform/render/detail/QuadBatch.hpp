// SPDX-License-Identifier: MIT
// QuadBatch: collects textured, coloured quads and draws them in as few calls as it can: one per
// run of quads that share a texture. Images, sprites, particles and text all go through it.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <ostream>
#include <vector>

#include "platform/render/GlApi.hpp"
#include "platform/render/detail/DrawLog.hpp"
#include "platform/render/detail/ShaderProgram.hpp"

namespace cl {

class QuadBatch {
  public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Makes the shader and buffers; needs a current context.
    bool Init(std::ostream& err);

    // Starts a run of quads seen through viewProjection (world or screen to clip space).
    void Begin(const glm::mat4& viewProjection);
    // One quad: corners in order top-left, top-right, bottom-right, bottom-left; uvMin is the
    // texture's top-left, uvMax its bottom-right; color is straight RGBA (premultiplied here).
    void Add(GLuint texture, const std::array<glm::vec3, 4>& corners, glm::vec2 uvMin,
             glm::vec2 uvMax, glm::vec4 color);
    // The same with a colour per corner (in corner order), for gradients.
    void Add(GLuint texture, const std::array<glm::vec3, 4>& corners, glm::vec2 uvMin,
             glm::vec2 uvMax, const std::array<glm::vec4, 4>& colors);
    // Draws what is queued. Needed before any other GL state change (scissor, another shader).
    void Flush();

    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }
    // While rehearsing, quads are collected and thrown away: nothing reaches GL.
    void SetRehearsing(bool rehearsing) { rehearsing_ = rehearsing; }
    // While rehearsing with a log, every quad is written down in it (nullptr: none).
    void SetLog(DrawLog* log) { log_ = log; }
    // Quads that lie wholly outside the box (normalised device coordinates) are left out: the
    // scissor would discard all of them. An empty box leaves nothing out.
    void SetOnlyWithin(const DeviceBox& box) { within_ = box; }

  private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        std::uint8_t color[4];
    };
    static constexpr int kMaxQuads = 2048;

    ShaderProgram shader_;
    GLint matrixLocation_ = -1;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    glm::mat4 viewProjection_{1.0f};
    int drawCalls_ = 0;
    bool rehearsing_ = false;
    DrawLog* log_ = nullptr;
    DeviceBox within_;
};

}  // namespace cl
