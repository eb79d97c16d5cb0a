// SPDX-License-Identifier: MIT
#include "platform/render/detail/QuadBatch.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "platform/LookHash.hpp"
#include "platform/render/detail/Texture.hpp"

namespace cl {
namespace {

// Queues quads in memory as premultiplied vertices and sends them to GL in one indexed draw when
// the texture changes, the queue is full, a new run begins or the caller flushes. Init has to
// succeed before anything is drawn; then Begin sets the matrix, Add queues, and a last Flush is
// needed because the destructor drops what is still waiting. Rehearsing takes the same path, but
// Flush hands the run to the log, if there is one, and GL sees nothing.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Clamping comes first so that the cast can't wrap; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

QuadBatch::~QuadBatch() {
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (vertexBuffer_) gl::DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl::DeleteBuffers(1, &indexBuffer_);
}

bool QuadBatch::Init(std::ostream& err) {
    if (!shader_.Build("quad", kVertexShader, kFragmentShader, err)) return false;
    matrixLocation_ = shader_.Uniform("uViewProjection");
    shader_.Use();
    // Sets the program in use, hence the Use before it. Unit 0 is the one Flush binds the texture
    // to.
    gl::Uniform1i(shader_.Uniform("uTexture"), 0);

    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vertexBuffer_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Vertex) * 4 * kMaxQuads),
                   nullptr, GL_DYNAMIC_DRAW);
    gl::EnableVertexAttribArray(0);
    // Each attribute remembers the buffer bound now. Flush gives that same buffer new storage, so
    // these pointers stay good.
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    gl::EnableVertexAttribArray(2);
    // GL_TRUE scales the bytes 0..255 to 0..1 for the shader.
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                            reinterpret_cast<const void*>(offsetof(Vertex, color)));

    std::vector<std::uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    // Two triangles a quad: quad 1 gives 4, 5, 6, 4, 6, 7. The highest index is 2047 * 4 + 3 =
    // 8191; more than 16384 quads would overflow 16 bits.
    for (int q = 0; q < kMaxQuads; ++q) {
        const auto base = static_cast<std::uint16_t>(q * 4);
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<std::uint16_t>(base + k));
    }
    gl::GenBuffers(1, &indexBuffer_);
    // The vertex array records this binding, so it must still be bound here; Flush then needn't
    // bind the indices again.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                   GL_STATIC_DRAW);
    gl::BindVertexArray(0);
    vertices_.reserve(4 * kMaxQuads);
    return true;
}

void QuadBatch::Begin(const glm::mat4& viewProjection) {
    // Quads already queued belong to the old matrix and must go out before it changes.
    Flush();
    viewProjection_ = viewProjection;
}

void QuadBatch::Add(GLuint texture, const std::array<glm::vec3, 4>& corners, glm::vec2 uvMin,
                    glm::vec2 uvMax, glm::vec4 color) {
    if (color.a <= 0.0f) return;
    Add(texture, corners, uvMin, uvMax, std::array<glm::vec4, 4>{color, color, color, color});
}

void QuadBatch::Add(GLuint texture, const std::array<glm::vec3, 4>& corners, glm::vec2 uvMin,
                    glm::vec2 uvMax, const std::array<glm::vec4, 4>& colors) {
    // Tested before the texture, so a quad left out doesn't split a run. A rehearsal skips the
    // test and collects quads outside the box too.
    if (!within_.empty() && !rehearsing_) {
        // A quad reaching behind the eye is kept.
        const std::optional<DeviceBox> box = DeviceBox::Around(corners, viewProjection_);
        if (box && !box->Overlaps(within_)) return;
    }
    // Flush draws with texture_, so it has to run before the new name is stored. The index buffer
    // covers no more than kMaxQuads.
    if (texture != texture_ || vertices_.size() >= 4 * kMaxQuads) {
        Flush();
        texture_ = texture;
    }
    const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec4& c = colors[i];
        // Colour is multiplied by alpha before rounding: (1, 0.5, 0, 0.5) is stored as 128, 64, 0,
        // 128.
        vertices_.push_back(
            {corners[i], uvs[i], {Byte(c.r * c.a), Byte(c.g * c.a), Byte(c.b * c.a), Byte(c.a)}});
    }
    if (log_ && rehearsing_) {
        // What the quad's pixels depend on besides its corners and the run's state.
        LookHash look;
        look.Add(static_cast<std::uint64_t>(texture));
        look.Add(Texture::VersionOf(texture));
        // The last four vertices are this quad's. Their rounded bytes are hashed, so colours that
        // round alike count as the same look.
        for (auto v = vertices_.end() - 4; v != vertices_.end(); ++v) {
            look.Add(v->uv);
            look.Add(std::uint64_t{v->color[0]} | std::uint64_t{v->color[1]} << 8 |
                     std::uint64_t{v->color[2]} << 16 | std::uint64_t{v->color[3]} << 24);
        }
        log_->AddQuad(corners, look.value());
    }
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    // The mode at this moment decides for the whole queue, so flush before switching it.
    if (rehearsing_) {
        if (log_) log_->EndRun(viewProjection_, DrawState());
        vertices_.clear();
        return;
    }
    shader_.Use();
    gl::UniformMatrix4fv(matrixLocation_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Fresh storage each time, so the driver never waits for the previous draw to finish.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                   vertices_.data(), GL_STREAM_DRAW);
    // Four vertices make six indices: 12 queued vertices are 3 quads and 18 indices.
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6),
                     GL_UNSIGNED_SHORT, nullptr);
    gl::BindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace cl
