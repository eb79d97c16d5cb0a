// SPDX-License-Identifier: MIT
// MeshLibrary: the GPU copies of every MeshKind (the MeshBook's too, copied as they appear) and
// the lit shader that draws them, many instances per call (a grid of cubes is one call per mesh
// kind). A rounded cube is a plain box whose faces the shader shapes: each face is cut to a
// rounded square and lit as the rounded edge would be, exactly as it looks from the front, for a
// twelfth of the triangles.
#pragma once

#include <glm/glm.hpp>
#include <ostream>
#include <vector>

#include "platform/Renderers.hpp"
#include "platform/render/GlApi.hpp"
#include "platform/render/detail/DrawLog.hpp"
#include "platform/render/detail/ShaderProgram.hpp"

namespace cl {

struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 normalMatrix[3]{};  // columns of the inverse transpose of the model's 3x3
    glm::vec4 color{1.0f};        // straight RGBA
    glm::vec4 params{0.0f};       // x: Shading

    // An instance for an object's world matrix, colour and shading.
    static MeshInstance For(const glm::mat4& model, glm::vec4 color, Shading shading);
};

class MeshLibrary {
  public:
    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    bool Init(std::ostream& err);

    // Sets up drawing through viewProjection with light coming from lightDirection (a world
    // direction pointing towards the light). mirrored: the view flips handedness, so the front
    // faces wind the other way. Meshes registered since the last call are copied to the GPU first
    // (once Init has run: before it, as when a frame is prepared without GL, nothing is copied).
    void Begin(const glm::mat4& viewProjection, glm::vec3 lightDirection, bool mirrored);
    void Draw(MeshKind kind, const std::vector<MeshInstance>& instances);

    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }
    // While rehearsing, Draw draws nothing.
    void SetRehearsing(bool rehearsing) { rehearsing_ = rehearsing; }
    // While rehearsing with a log, every draw call is written down in it (nullptr: none).
    void SetLog(DrawLog* log) { log_ = log; }

  private:
    struct GpuMesh {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        glm::vec3 lo{0.0f};  // the box round its vertices
        glm::vec3 hi{0.0f};
    };
    // The rounded cube's edge radius, in the mesh's units (the cube's side is 1).
    static constexpr float kRoundedCubeBevel = 0.14f;

    ShaderProgram shader_;
    GLint viewProjection_ = -1;
    GLint light_ = -1;
    GLint bevel_ = -1;
    std::vector<GpuMesh> meshes_;  // by kind
    GLuint instanceBuffer_ = 0;
    bool mirrored_ = false;
    glm::mat4 viewProjectionValue_{1.0f};
    glm::vec3 lightValue_{0.0f};
    int drawCalls_ = 0;
    bool rehearsing_ = false;
    bool started_ = false;  // Init has run
    DrawLog* log_ = nullptr;

    // Copies the mesh of the next kind not on the GPU yet.
    void UploadNextKind();
};

}  // namespace cl
