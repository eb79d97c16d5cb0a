// The shapes the renderer is built from: every mesh closed, inside its unit box and facing
// outwards (a mesh wound the wrong way is culled away and vanishes); pictures painted where their
// shapes are, and every built-in picture present.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/BuiltInPictures.hpp"
#include "platform/render/PictureBook.hpp"
#include "platform/render/PictureRasterizer.hpp"
#include "platform/render/detail/MeshData.hpp"

namespace cl {
namespace {

TEST(MeshDataTest, EveryKindFitsTheUnitBoxAndWindsOutwards) {
    for (MeshKind kind : {MeshKind::Cube, MeshKind::RoundedCube, MeshKind::Quad, MeshKind::Sphere,
                          MeshKind::Bomb, MeshKind::BrickPiece}) {
        const MeshData mesh = MeshData::Build(kind);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_LE(std::abs(v.position.x), 0.5f + 1e-4f);
            EXPECT_LE(std::abs(v.position.z), 0.5f + 1e-4f);
            EXPECT_LE(std::abs(v.position.y), 0.5f + 1e-4f);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        }
        // Each triangle's winding agrees with its vertices' normals. For a closed mesh this is
        // what keeps it visible with back faces culled.
        int inward = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(face) < 1e-9f) continue;  // a sliver at a pole
            if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << "mesh kind " << static_cast<int>(kind);
    }
}

TEST(PictureRasterizerTest, ShapesPaintWhereTheyAreWithSoftEdges) {
    PictureRecipe recipe;
    recipe.width = 64;
    recipe.height = 32;
    recipe.shapes = {PictureShape::Circle({16, 16}, 12, {1, 0, 0, 1}),
                     PictureShape::RoundedRect({36, 4}, {60, 28}, 4, {0, 0, 1, 1}),
                     PictureShape::Circle({48, 16}, 4, {1, 1, 1, 1}).Erasing()};
    const PixelImage image = RasterizePicture(recipe);
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 32);
    EXPECT_EQ(image.PixelFromBottom(16, 16), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(image.PixelFromBottom(2, 2)[3], 0);     // outside the circle
    EXPECT_EQ(image.PixelFromBottom(40, 8)[2], 255);  // inside the square
    EXPECT_EQ(image.PixelFromBottom(48, 16)[3], 0);   // cut out again
    // Premultiplied: an edge pixel never has more colour than coverage.
    const auto edge = image.PixelFromBottom(24, 24);  // on the circle's rim, diagonally
    EXPECT_GT(edge[3], 0);
    EXPECT_LT(edge[3], 255);
    EXPECT_LE(edge[0], edge[3]);
}

TEST(PictureRasterizerTest, BuiltInPicturesExistPaintSomethingAndYieldToTheGames) {
    RegisterBuiltInPictures();
    for (const char* name : {"circle", "rounded-rect", "check", "star", "arrow-up", "arrow-down",
                             "soft-dot", "gear", "pill", "rays"})
        EXPECT_NE(PictureBook::Find(name), nullptr) << name;
    EXPECT_GT(PictureBook::Find("rounded-rect")->sliceBorder, 0.0f);
    for (const std::string& name : PictureBook::Names()) {
        const PixelImage image = RasterizePicture(*PictureBook::Find(name));
        int painted = 0;
        for (std::size_t i = 3; i < image.rgba.size(); i += 4)
            painted += image.rgba[i] > 0;
        EXPECT_GT(painted, image.width * image.height / 20) << name;
    }
    // A picture the game registered first is kept when the renderer adds its own.
    PictureBook::Register("test-only-badge", {.width = 8, .height = 8, .shapes = {}});
    const std::uint64_t version = PictureBook::version();
    PictureBook::RegisterDefault("test-only-badge", {.width = 64, .height = 64, .shapes = {}});
    EXPECT_EQ(PictureBook::Find("test-only-badge")->width, 8);
    EXPECT_EQ(PictureBook::version(), version);
}

}  // namespace
}  // namespace cl
