// SPDX-License-Identifier: MIT
// Pictures leaving the game as icon files: drawn larger with the same look, in straight alpha,
// and as SVG elements of the same shapes.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/PictureExport.hpp"
#include "platform/render/PictureRasterizer.hpp"

namespace cl {
namespace {

PictureRecipe Sample() {
    PictureRecipe recipe;
    recipe.width = 32;
    recipe.height = 16;
    recipe.shapes = {
        PictureShape::RoundedRect({2, 2}, {14, 14}, 3, {1, 0, 0, 1}).Gradient({0, 0, 1, 1}),
        PictureShape::Circle({24, 8}, 6, {0, 1, 0, 0.5f}),
        PictureShape::Circle({24, 8}, 2, {1, 1, 1, 1}).Erasing(),
        PictureShape::Line({{2, 15}, {30, 15}}, 1, {1, 1, 1, 1}),
        PictureShape::Glow({8, 8}, 4, {1, 1, 1, 0.5f}),
    };
    return recipe;
}

TEST(PictureExportTest, AScaledPictureLooksTheSameLarger) {
    const PixelImage small = RasterizePicture(Sample());
    const PixelImage large = RasterizePicture(ScaledPicture(Sample(), 4.0f));
    ASSERT_EQ(large.width, 128);
    ASSERT_EQ(large.height, 64);
    // Pixel centres away from edges: the square's bottom, the circle, the cut, empty space.
    for (auto [x, y] : {std::pair{5, 3}, {20, 8}, {24, 8}, {16, 4}, {28, 2}}) {
        const auto a = small.PixelFromBottom(x, y);
        const auto b = large.PixelFromBottom(4 * x + 2, 4 * y + 2);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(a[k], b[k], 40) << "at " << x << "," << y << " channel " << k;
    }
}

TEST(PictureExportTest, IconPixelsCarryStraightAlpha) {
    const PixelImage image = RasterizeStraight(Sample());
    const auto half = image.PixelFromBottom(20, 8);  // inside the half-transparent green circle
    EXPECT_EQ(half[1], 255);
    EXPECT_NEAR(half[3], 128, 1);
    EXPECT_EQ(image.PixelFromBottom(24, 8)[3], 0);  // the cut
}

TEST(PictureExportTest, SvgDrawsEachShapeWithItsGradientsAndCuts) {
    const std::string svg = PictureSvg(Sample());
    for (const char* part : {
             "viewBox=\"0 0 32 16\"",
             "matrix(1 0 0 -1 0 16)",  // the picture's y axis points up
             "<rect x=\"2\" y=\"2\" width=\"12\" height=\"12\" rx=\"3\" fill=\"url(#up",
             "stop-color=\"#ff0000\"", "stop-color=\"#0000ff\"",
             "<circle cx=\"24\" cy=\"8\" r=\"6\" fill=\"#00ff00\" fill-opacity=\"0.5\"/>",
             "<mask id=\"cut", "<g mask=\"url(#cut",
             "<polyline points=\"2,15 30,15\" fill=\"none\" stroke=\"#ffffff\"",
             "<radialGradient id=\"glow",
         })
        EXPECT_NE(svg.find(part), std::string::npos) << part << "\n" << svg;
    // The cut masks what came before it, not what follows.
    EXPECT_LT(svg.find("<g mask="), svg.find("<rect x=\"2\""));
    EXPECT_GT(svg.find("<polyline"), svg.find("</g>"));
}

}  // namespace
}  // namespace cl
