// SPDX-License-Identifier: MIT
#include "platform/render/detail/MeshLibrary.hpp"

#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/LookHash.hpp"
#include "platform/MeshBook.hpp"
#include "platform/render/detail/MeshData.hpp"

namespace cl {
namespace {

// Locations 0 to 2 advance per vertex and 3 to 11 per instance; UploadNextKind binds them by these
// numbers, so the two must change together. iParams.x carries the shading as a float, and the
// added 0.5 rounds it back to the right int.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPartColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0;
layout(location = 8) in vec4 iNormal1;
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vLocalNormal;
out float vHeight;
out vec4 vColor;
flat out int vShading;
flat out vec3 vNormalMatrix0;
flat out vec3 vNormalMatrix1;
flat out vec3 vNormalMatrix2;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vNormalMatrix0 = iNormal0.xyz;
    vNormalMatrix1 = iNormal1.xyz;
    vNormalMatrix2 = iNormal2.xyz;
    vLocal = aPosition;
    vLocalNormal = aNormal;
    // Height above the object's centre as the world sees it, in the object's own units, so a cube
    // turned by quarter turns shades as an unturned one does.
    vec3 turned = mat3(model) * aPosition;
    float unit = length(model[1].xyz);
    vHeight = unit > 0.0 ? turned.y / unit : aPosition.y;
    vColor = vec4(mix(iColor.rgb, aPartColor.rgb, aPartColor.a), iColor.a);
    vShading = int(iParams.x + 0.5);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// Lambert light with a soft sky ambient and a small highlight; the front face brightens towards
// its top (the top as the world sees it) so a cube seen straight on still reads as a solid. Masonry
// gets mortar lines in the mesh's own coordinates, so the pattern turns and shrinks with the
// object.
const char* kFragmentShader = R"(
in vec3 vNormal;
in vec3 vLocal;
in vec3 vLocalNormal;
in float vHeight;
in vec4 vColor;
flat in int vShading;
flat in vec3 vNormalMatrix0;
flat in vec3 vNormalMatrix1;
flat in vec3 vNormalMatrix2;
uniform vec3 uLight;
uniform float uBevel;
out vec4 fragColor;

// A box face seen as a rounded box's: outside the rounded square the pixel is dropped; on the
// rim the normal turns from the face's towards the edge as a quarter circle seen straight on
// does (sin of the turn = how far into the rim), so the light picks out a round edge.
vec3 RoundedNormal(vec3 p, vec3 n) {
    vec3 a = abs(n);
    vec3 face = a.x >= a.y && a.x >= a.z ? vec3(sign(n.x), 0.0, 0.0)
              : (a.y >= a.z ? vec3(0.0, sign(n.y), 0.0) : vec3(0.0, 0.0, sign(n.z)));
    vec3 inPlane = p - face * dot(p, face);
    vec3 rim = max(abs(inPlane) - vec3(0.5 - uBevel), vec3(0.0)) * sign(inPlane);
    float into = length(rim) / uBevel;
    if (into > 1.0) discard;
    if (into <= 0.0) return face;
    return normalize(rim / length(rim) * into + face * sqrt(1.0 - into * into));
}

float Masonry(vec3 p, vec3 n) {
    vec3 a = abs(n);
    vec2 uv = a.z >= a.x && a.z >= a.y ? p.xy : (a.x >= a.y ? p.zy : p.xz);
    uv += 0.5;
    float rows = 4.0;
    float row = floor(uv.y * rows);
    float x = uv.x * 2.0 + mod(row, 2.0) * 0.5;
    float fy = fract(uv.y * rows);
    float fx = fract(x);
    float mortar = min(min(fy, 1.0 - fy) / rows, min(fx, 1.0 - fx) * 0.5);
    float stone = smoothstep(0.012, 0.024, mortar);
    float shadeOf = fract(sin(dot(vec2(floor(x), row), vec2(12.9898, 78.233))) * 43758.5453);
    return mix(0.55, 0.9 + 0.18 * shadeOf, stone);
}

void main() {
    vec3 n = normalize(vNormal);
    if (uBevel > 0.0) {
        mat3 normalMatrix = mat3(vNormalMatrix0, vNormalMatrix1, vNormalMatrix2);
        n = normalize(normalMatrix * RoundedNormal(vLocal, vLocalNormal));
    }
    vec3 base = vColor.rgb;
    if (vShading == 2) {
        fragColor = vec4(base * vColor.a, vColor.a);
        return;
    }
    if (vShading == 1) base *= Masonry(vLocal, vLocalNormal);
    float diffuse = max(dot(n, uLight), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    float ambient = mix(0.34, 0.5, sky);
    float lift = 0.9 + 0.2 * clamp(vHeight + 0.5, 0.0, 1.0);
    vec3 halfway = normalize(uLight + vec3(0.0, 0.0, -1.0));
    float highlight = pow(max(dot(n, halfway), 0.0), 40.0) * 0.28;
    vec3 color = base * (ambient + 0.66 * diffuse) * lift + vec3(highlight);
    fragColor = vec4(color * vColor.a, vColor.a);
}
)";

}  // namespace

// Packs one object into the layout the instance buffer holds. The normal matrix is worked out here
// once per object instead of for each vertex.
MeshInstance MeshInstance::For(const glm::mat4& model, glm::vec4 color, Shading shading) {
    MeshInstance instance;
    instance.model = model;
    // The upper 3x3 part leaves out the translation, which must not affect directions.
    const glm::mat3 linear(model);
    // A squashed object (a flattened box) needs the inverse transpose to keep normals upright;
    // a degenerate one (scaled to nothing) is drawn with its plain axes.
    const float det = glm::determinant(linear);
    // With y squashed to half, the inverse transpose scales a normal's y by 2, tilting it towards
    // the squashed axis as the flatter surface does. Lengths are not kept; the fragment shader
    // normalises again. The threshold equals a uniform scale of 0.0001, below which the inverse
    // would blow up.
    const glm::mat3 normal = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    for (int i = 0; i < 3; ++i)
        instance.normalMatrix[i] = glm::vec4(normal[i], 0.0f);
    instance.color = color;
    // The fragment shader compares this number: 2 gives the flat colour without light, 1 adds the
    // masonry pattern, and other values are plainly lit. Renumbering Shading means changing the
    // shader too.
    instance.params = glm::vec4(static_cast<float>(shading), 0.0f, 0.0f, 0.0f);
    return instance;
}

// The GL context the objects were made in must still be current here.
MeshLibrary::~MeshLibrary() {
    for (GpuMesh& mesh : meshes_) {
        if (mesh.vao) gl::DeleteVertexArrays(1, &mesh.vao);
        if (mesh.vertices) gl::DeleteBuffers(1, &mesh.vertices);
        if (mesh.indices) gl::DeleteBuffers(1, &mesh.indices);
    }
    if (instanceBuffer_) gl::DeleteBuffers(1, &instanceBuffer_);
}

bool MeshLibrary::Init(std::ostream& err) {
    if (!shader_.Build("mesh", kVertexShader, kFragmentShader, err)) return false;
    viewProjection_ = shader_.Uniform("uViewProjection");
    light_ = shader_.Uniform("uLight");
    bevel_ = shader_.Uniform("uBevel");
    // Must come before the uploads: each mesh's vertex array records this buffer as the source of
    // its instance attributes.
    gl::GenBuffers(1, &instanceBuffer_);

    while (static_cast<int>(meshes_.size()) < kBuiltInMeshKinds)
        UploadNextKind();
    // Until this is set Begin uploads no further kinds, since their vertex arrays would have no
    // instance buffer to refer to.
    started_ = true;
    return true;
}

// Uploads the kind whose number equals the current count of meshes, so a mesh's place in meshes_
// is its MeshKind and Draw can index with it. Kinds must therefore go up in order, without gaps.
// Numbers from kBuiltInMeshKinds on are built from their parts in MeshBook.
void MeshLibrary::UploadNextKind() {
    const auto kind = static_cast<MeshKind>(meshes_.size());
    const MeshData data = static_cast<int>(kind) < kBuiltInMeshKinds
                              ? MeshData::Build(kind)
                              : MeshData::Build(MeshBook::Parts(kind));
    GpuMesh& mesh = meshes_.emplace_back();
    if (!data.vertices.empty()) {
        // Starts from a real vertex, so the bounds do not take in the origin when the mesh lies
        // away from it. Draw uses them for the screen box of an instance.
        mesh.lo = mesh.hi = data.vertices.front().position;
        for (const MeshVertex& vertex : data.vertices) {
            mesh.lo = glm::min(mesh.lo, vertex.position);
            mesh.hi = glm::max(mesh.hi, vertex.position);
        }
    }
    gl::GenVertexArrays(1, &mesh.vao);
    gl::BindVertexArray(mesh.vao);
    gl::GenBuffers(1, &mesh.vertices);
    gl::BindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    gl::BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                            reinterpret_cast<const void*>(offsetof(MeshVertex, partColor)));

    // The attribute pointers below capture the buffer bound at this moment. Draw later refills
    // that buffer under the same name, so the vertex arrays need no new setup.
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Nine vec4s, 16 bytes apart: four model columns, three normal columns, colour, params. At a =
    // 4 that is location 7 at byte 64, the first normal column. MeshInstance must stay tightly
    // packed in this order.
    for (int a = 0; a < 9; ++a) {
        const GLuint location = static_cast<GLuint>(3 + a);
        gl::EnableVertexAttribArray(location);
        gl::VertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
            reinterpret_cast<const void*>(sizeof(glm::vec4) * static_cast<std::size_t>(a)));
        // Advances the attribute once per instance; the default of 0 would step it with each
        // vertex.
        gl::VertexAttribDivisor(location, 1);
    }

    gl::GenBuffers(1, &mesh.indices);
    // The index buffer binding is part of the vertex array, so it has to be made while mesh.vao is
    // bound and must not be undone before that is released.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    gl::BindVertexArray(0);
}

// Sets what the following Draw calls share, so it comes before them. Kinds added to MeshBook since
// the last call are uploaded first.
void MeshLibrary::Begin(const glm::mat4& viewProjection, glm::vec3 lightDirection, bool mirrored) {
    for (int kinds = MeshBook::KindCount(); started_ && static_cast<int>(meshes_.size()) < kinds;)
        UploadNextKind();
    shader_.Use();
    gl::UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The shader takes this as a unit vector pointing towards the light, so lightDirection must
    // not be zero.
    const glm::vec3 light = glm::normalize(lightDirection);
    gl::Uniform3fv(light_, 1, glm::value_ptr(light));
    mirrored_ = mirrored;
    // Kept beside the uniforms because a rehearsal fingerprints these values.
    viewProjectionValue_ = viewProjection;
    lightValue_ = light;
}

// While rehearsing, writes the instances to the log and draws nothing; otherwise draws them all in
// one instanced call. An empty list or a kind not uploaded is ignored either way.
void MeshLibrary::Draw(MeshKind kind, const std::vector<MeshInstance>& instances) {
    const auto index = static_cast<std::size_t>(kind);
    if (rehearsing_ && log_ && !instances.empty() && index < meshes_.size()) {
        // Each instance is a primitive of its own, with the screen box round its mesh's box.
        LookHash call;
        call.Add(DrawState());
        call.Add(static_cast<int>(index));
        // Added on its own because the front face is set from it further down, past the point
        // where a rehearsal returns.
        call.Add(mirrored_);
        call.Add(lightValue_);
        for (int c = 0; c < 4; ++c)
            call.Add(viewProjectionValue_[c]);
        const GpuMesh& mesh = meshes_[index];
        // Each key starts from the hash of what the call shares, so a change of light, camera or
        // state changes all of them. normalMatrix is left out, as For derives it from model. The
        // combined matrix takes the mesh's own box straight to the screen.
        for (const MeshInstance& instance : instances) {
            LookHash key;
            key.Add(call.value());
            for (int c = 0; c < 4; ++c)
                key.Add(instance.model[c]);
            key.Add(instance.color);
            key.Add(instance.params);
            log_->AddSolid(
                key.value(),
                DeviceBox::AroundBox(mesh.lo, mesh.hi, viewProjectionValue_ * instance.model));
        }
    }
    if (rehearsing_ || instances.empty() || index >= meshes_.size()) return;
    const GpuMesh& mesh = meshes_[index];
    // Other drawing may have bound another program since Begin; the uniforms set there stay with
    // this one.
    shader_.Use();
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    // A mirrored view reverses the winding on screen, so without the swap the outer faces would be
    // culled and the inner ones shown.
    gl::FrontFace(mirrored_ ? GL_CW : GL_CCW);
    // Set for each call, as the uniform keeps its value between draws. The shader's rounding
    // measures from faces at 0.5, which fits the unit cube; 0 turns it off for other kinds.
    gl::Uniform1f(bevel_, kind == MeshKind::RoundedCube ? kRoundedCubeBevel : 0.0f);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Gives the buffer a new store of the right size, so the driver need not wait for an earlier
    // draw that still reads the old one.
    gl::BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                   instances.data(), GL_STREAM_DRAW);
    gl::BindVertexArray(mesh.vao);
    gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(instances.size()));
    gl::BindVertexArray(0);
    // Leaves culling off for whatever draws next, whether or not it was on before.
    gl::Disable(GL_CULL_FACE);
    // Counts instanced calls, not objects: 200 cubes in one list add 1.
    ++drawCalls_;
}

}  // namespace cl
