// SPDX-License-Identifier: MIT
// The shapes the renderer is built from: every mesh closed, inside its unit box and facing
// outwards (a mesh wound the wrong way is culled away and vanishes); pictures painted where their
// shapes are, and every built-in picture present.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/MeshBook.hpp"
#include "platform/render/BuiltInPictures.hpp"
#include "platform/render/PictureBook.hpp"
#include "platform/render/PictureRasterizer.hpp"
#include "platform/render/detail/MeshData.hpp"
#include "support/MeshChecks.hpp"

namespace cl {
namespace {

TEST(MeshDataTest, EveryOwnKindFitsTheUnitBoxAndWindsOutwards) {
    for (MeshKind kind : {MeshKind::Cube, MeshKind::RoundedCube, MeshKind::Quad, MeshKind::Sphere})
        ExpectInUnitBoxAndFacingOut(MeshData::Build(kind),
                                    "mesh kind " + std::to_string(static_cast<int>(kind)));
}

TEST(MeshBookTest, PartsSitWhereTheySayInTheirOwnColoursAndANameKeepsItsKind) {
    const glm::vec4 cap{0.2f, 0.4f, 0.6f, 1.0f};
    const std::vector<MeshPart> parts = {
        MeshPart::Sphere(0.3f, 12, 6, {0.0f, -0.2f, 0.0f}),
        MeshPart::Cylinder({0.0f, 0.1f, 0.0f}, 0.1f, 0.3f, 8).Colored(cap),
        MeshPart::RoundedBox(glm::vec3(0.2f), 0.05f, 2, {0.3f, 0.0f, 0.0f})};
    const MeshKind kind = MeshBook::Register("test-only-lamp", parts);
    EXPECT_GE(static_cast<int>(kind), kBuiltInMeshKinds);
    EXPECT_LT(static_cast<int>(kind), MeshBook::KindCount());
    EXPECT_EQ(MeshBook::Register("test-only-lamp", {MeshPart::Box(glm::vec3(1.0f))}), kind);
    ASSERT_EQ(MeshBook::Parts(kind).size(), 3u) << "the first parts stay";
    EXPECT_TRUE(MeshBook::Parts(MeshKind::Cube).empty());

    const MeshData mesh = MeshData::Build(MeshBook::Parts(kind));
    ExpectInUnitBoxAndFacingOut(mesh, "the composed mesh");
    // Each part's vertices, in the order of the parts, where the part was put.
    glm::vec3 low[3]{glm::vec3(9.0f), glm::vec3(9.0f), glm::vec3(9.0f)};
    glm::vec3 high[3]{glm::vec3(-9.0f), glm::vec3(-9.0f), glm::vec3(-9.0f)};
    const std::size_t sphere = MeshData::Sphere(0.3f, 12, 6).vertices.size();
    const std::size_t cylinder = MeshData::Cylinder({}, 0.1f, 0.3f, 8, cap).vertices.size();
    ASSERT_EQ(mesh.vertices.size(),
              sphere + cylinder + MeshData::RoundedBox(glm::vec3(0.2f), 0.05f, 2).vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const int part = i < sphere ? 0 : i < sphere + cylinder ? 1 : 2;
        low[part] = glm::min(low[part], mesh.vertices[i].position);
        high[part] = glm::max(high[part], mesh.vertices[i].position);
        EXPECT_EQ(mesh.vertices[i].partColor, part == 1 ? cap : glm::vec4(0.0f)) << i;
    }
    EXPECT_NEAR(low[0].y, -0.5f, 1e-5f);
    EXPECT_NEAR(high[0].y, 0.1f, 1e-5f);
    EXPECT_NEAR(low[1].y, 0.1f, 1e-5f);
    EXPECT_NEAR(high[1].y, 0.4f, 1e-5f);
    EXPECT_NEAR(low[2].x, 0.2f, 1e-5f);
    EXPECT_NEAR(high[2].x, 0.4f, 1e-5f);
}

// Engines run on several threads, and any of them may register pictures and meshes while the
// renderer looks them up.
TEST(PictureAndMeshBooks, RegisteringFromManyThreadsAtOnceLosesNothing) {
    constexpr int kThreads = 8;
    constexpr int kEach = 40;
    const std::uint64_t before = PictureBook::version();
    const int kindsBefore = MeshBook::KindCount();
    std::vector<MeshKind> shared(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const std::string name = "test-only-" + std::to_string(t) + "-" + std::to_string(i);
                PictureBook::Register(name, {.width = 8, .height = 8, .shapes = {}});
                EXPECT_NE(PictureBook::Find(name), nullptr);
                PictureBook::RegisterDefault("test-only-shared", {.width = 8 + t, .shapes = {}});
                const std::vector<std::string> names = PictureBook::Names();
                EXPECT_GT(names.size(), static_cast<std::size_t>(i));
            }
            shared[static_cast<std::size_t>(t)] =
                MeshBook::Register("test-only-shared", {MeshPart::Box(glm::vec3(0.5f))});
            MeshBook::Register("test-only-" + std::to_string(t), {MeshPart::Box(glm::vec3(1.0f))});
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(PictureBook::version() - before, std::uint64_t{kThreads * kEach + 1})
        << "every picture added, the shared default once";
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kEach; ++i)
            EXPECT_NE(PictureBook::Find("test-only-" + std::to_string(t) + "-" + std::to_string(i)),
                      nullptr);
    EXPECT_EQ(MeshBook::KindCount() - kindsBefore, kThreads + 1);
    for (MeshKind kind : shared)
        EXPECT_EQ(kind, shared.front()) << "one kind for one name";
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
        // Other tests' own pictures (in one process, they register first) need not paint.
        if (name.starts_with("test-only-")) continue;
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

// Helpers paint into storage that held another picture before: what was there must not show, and
// the pixels must be those of a fresh painting, whatever the sizes that came before.
TEST(PictureRasterizerTest, PaintingIntoUsedStorageGivesTheFreshPixels) {
    RegisterBuiltInPictures();
    std::vector<glm::vec4> canvas;
    PixelImage image;
    for (const char* name : {"gear", "pill", "soft-dot", "rounded-rect", "circle", "rays"}) {
        const auto recipe = PictureBook::Find(name);
        ASSERT_NE(recipe, nullptr) << name;
        RasterizePicture(*recipe, canvas, image);
        const PixelImage fresh = RasterizePicture(*recipe);
        EXPECT_EQ(image.width, fresh.width) << name;
        EXPECT_EQ(image.height, fresh.height) << name;
        EXPECT_EQ(image.rgba, fresh.rgba) << name;
    }
}

}  // namespace
}  // namespace cl
