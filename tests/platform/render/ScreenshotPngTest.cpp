// SPDX-License-Identifier: MIT
// WritePng: the file holds exactly the image's pixels, as one valid zlib stream, whatever the
// image's height (a large one is deflated in bands at once, which must join without a seam).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/DataDirectory.hpp"
#include "platform/render/Screenshot.hpp"

namespace cl {
namespace {

std::uint32_t BigEndian(const unsigned char* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
           at[3];
}

// The file's IDAT data, inflated by zlib, which checks the stream's Adler-32 as it ends.
std::vector<unsigned char> InflatedRows(const std::vector<unsigned char>& file,
                                        std::size_t expected) {
    std::vector<unsigned char> packed;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = BigEndian(&file[at]);
        if (std::string(file.begin() + at + 4, file.begin() + at + 8) == "IDAT")
            packed.insert(packed.end(), file.begin() + at + 8, file.begin() + at + 8 + length);
        at += 12 + length;
    }
    std::vector<unsigned char> rows(expected + 1);
    uLongf size = rows.size();
    if (uncompress(rows.data(), &size, packed.data(), packed.size()) != Z_OK) return {};
    rows.resize(size);
    return rows;
}

// A picture with long runs (as a screen has) and noise (which defeats matching), so the bands
// both match across their seams and not.
PixelImage TestImage(int width, int height) {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            noise = noise * 1103515245u + 12345u;
            const bool plain = (y / 7 + x / 13) % 3 != 0;
            p[0] = plain ? static_cast<unsigned char>(y) : static_cast<unsigned char>(noise >> 24);
            p[1] = plain ? 40 : static_cast<unsigned char>(noise >> 16);
            p[2] = static_cast<unsigned char>(x);
            p[3] = static_cast<unsigned char>(255 - y % 200);
        }
    return image;
}

struct PngCase {
    int width;
    int height;
    bool keepAlpha;
};

struct ScreenshotPngTest : ::testing::TestWithParam<PngCase> {};

TEST_P(ScreenshotPngTest, TheFileHoldsEveryPixelInOneValidStream) {
    const PngCase c = GetParam();
    TemporaryDirectory dir("chromalift-png-test-");
    const std::filesystem::path file = dir.path() / "image.png";
    const PixelImage image = TestImage(c.width, c.height);
    std::ostringstream err;
    ASSERT_TRUE(WritePng(file, image, err, c.keepAlpha)) << err.str();

    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(BigEndian(&bytes[16]), static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(BigEndian(&bytes[20]), static_cast<std::uint32_t>(c.height));
    const int channels = c.keepAlpha ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(c.width) * channels + 1;
    const std::vector<unsigned char> rows = InflatedRows(bytes, rowBytes * c.height);
    ASSERT_EQ(rows.size(), rowBytes * c.height) << "the stream does not inflate whole";
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
        wrong += rows[y * rowBytes] != 0;  // no filter
        for (int x = 0; x < c.width; ++x)
            for (int k = 0; k < channels; ++k)
                wrong += rows[y * rowBytes + 1 + x * channels + k] !=
                         image.rgba[(static_cast<std::size_t>(y) * c.width + x) * 4 + k];
    }
    EXPECT_EQ(wrong, 0);
}

// One row; fewer rows than a band; a band and one more; a screenshot's size, whose bands meet
// in the middle of matches; an icon with its alpha.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotPngTest,
                         ::testing::Values(PngCase{5, 1, false}, PngCase{31, 3, false},
                                           PngCase{64, 129, false}, PngCase{540, 960, false},
                                           PngCase{256, 256, true}),
                         [](const ::testing::TestParamInfo<PngCase>& shown) {
                             return std::to_string(shown.param.width) + "x" +
                                    std::to_string(shown.param.height) +
                                    (shown.param.keepAlpha ? "Rgba" : "Rgb");
                         });

}  // namespace
}  // namespace cl
