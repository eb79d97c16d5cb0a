// SPDX-License-Identifier: MIT
// chromalift-icons: writes the game's desktop icons, drawn by its own picture code, as a hicolor
// icon theme tree: OUT/hicolor/scalable/apps/ID.svg and OUT/hicolor/NxN/apps/ID.png. With --web,
// the browser build's icons instead: the web app manifest's (192 and 512 px, and a maskable one
// on the page's background), the apple-touch-icon and favicon.ico.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "app/DesktopIdentity.hpp"
#include "platform/render/PictureExport.hpp"
#include "platform/render/Screenshot.hpp"

namespace {

namespace fs = std::filesystem;

// The page's background (index.html, the manifest's colours).
constexpr glm::vec4 kPageBackground(8.0f / 255.0f, 8.0f / 255.0f, 13.0f / 255.0f, 1.0f);

// The icon size x size, its picture filling `fill` of the width in the middle, on an opaque
// background when one is given.
cl::PixelImage IconImage(const cl::PictureRecipe& icon, int size, float fill,
                         const glm::vec4* background) {
    cl::PictureRecipe framed =
        cl::ScaledPicture(icon, fill * static_cast<float>(size) / static_cast<float>(icon.width));
    const float margin = (1.0f - fill) * static_cast<float>(size) / 2.0f;
    for (cl::PictureShape& shape : framed.shapes)
        for (glm::vec2& point : shape.points)
            point += glm::vec2(margin);
    framed.width = framed.height = size;
    if (background) {
        const glm::vec2 corner(static_cast<float>(size));
        framed.shapes.insert(framed.shapes.begin(),
                             cl::PictureShape::RoundedRect({0, 0}, corner, 0.0f, *background));
    }
    return cl::RasterizeStraight(framed);
}

// favicon.ico: one 32 px PNG in an icon directory, as every browser reads it.
bool WriteFavicon(const fs::path& folder, const cl::PictureRecipe& icon) {
    const fs::path png = folder / "favicon-32.png";
    if (!cl::WritePng(png, IconImage(icon, 32, 1.0f, nullptr), std::cerr, true)) return false;
    std::ifstream in(png, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    in.close();
    std::error_code ec;
    fs::remove(png, ec);
    const auto size = static_cast<std::uint32_t>(bytes.size());
    const unsigned char header[22] = {0,
                                      0,
                                      1,
                                      0,
                                      1,
                                      0,  // an icon directory of one image
                                      32,
                                      32,
                                      0,
                                      0,
                                      1,
                                      0,
                                      32,
                                      0,  // 32 x 32, one plane, 32 bits
                                      static_cast<unsigned char>(size),
                                      static_cast<unsigned char>(size >> 8),
                                      static_cast<unsigned char>(size >> 16),
                                      static_cast<unsigned char>(size >> 24),
                                      22,
                                      0,
                                      0,
                                      0};
    std::ofstream ico(folder / "favicon.ico", std::ios::binary | std::ios::trunc);
    ico.write(reinterpret_cast<const char*>(header), sizeof header);
    ico.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!ico.flush()) {
        std::cerr << "chromalift-icons: cannot write " << (folder / "favicon.ico").string() << "\n";
        return false;
    }
    return true;
}

int WriteWebIcons(const fs::path& folder, const cl::PictureRecipe& icon) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    struct WebIcon {
        const char* name;
        int size;
        float fill;
        bool opaque;
    };
    // A maskable icon may be cut to a circle of 80 % of its width: the square picture fits in it.
    const WebIcon icons[] = {{"icon-192.png", 192, 1.0f, false},
                             {"icon-512.png", 512, 1.0f, false},
                             {"icon-maskable-512.png", 512, 0.56f, true},
                             {"apple-touch-icon.png", 180, 0.8f, true}};
    for (const WebIcon& made : icons) {
        const cl::PixelImage pixels =
            IconImage(icon, made.size, made.fill, made.opaque ? &kPageBackground : nullptr);
        if (!cl::WritePng(folder / made.name, pixels, std::cerr, true)) return 1;
    }
    return WriteFavicon(folder, icon) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool web = argc == 3 && std::string(argv[1]) == "--web";
    if (argc != 3) {
        std::cerr << "usage: chromalift-icons OUT-DIR APP-ID\n"
                     "       chromalift-icons --web OUT-DIR\n";
        return 2;
    }
    const cl::PictureRecipe icon = cl::AppIconPicture();
    if (icon.shapes.empty()) {
        std::cerr << "chromalift-icons: the game has no icon picture\n";
        return 1;
    }
    if (web) return WriteWebIcons(argv[2], icon);
    const fs::path theme = fs::path(argv[1]) / "hicolor";
    const std::string id = argv[2];
    std::error_code ec;
    const fs::path scalable = theme / "scalable" / "apps";
    fs::create_directories(scalable, ec);
    std::ofstream svg(scalable / (id + ".svg"), std::ios::binary | std::ios::trunc);
    svg << cl::PictureSvg(icon);
    if (!svg.flush()) {
        std::cerr << "chromalift-icons: cannot write " << (scalable / (id + ".svg")).string()
                  << "\n";
        return 1;
    }
    for (int size : {48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const fs::path folder = theme / name / "apps";
        fs::create_directories(folder, ec);
        const cl::PixelImage pixels = cl::RasterizeStraight(
            cl::ScaledPicture(icon, static_cast<float>(size) / static_cast<float>(icon.width)));
        if (!cl::WritePng(folder / (id + ".png"), pixels, std::cerr, true)) return 1;
    }
    return 0;
}
