// SPDX-License-Identifier: MIT
// chromalift-icons: writes the game's desktop icons, drawn by its own picture code, as a hicolor
// icon theme tree: OUT/hicolor/scalable/apps/ID.svg and OUT/hicolor/NxN/apps/ID.png.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/DesktopIdentity.hpp"
#include "platform/render/PictureExport.hpp"
#include "platform/render/Screenshot.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: chromalift-icons OUT-DIR APP-ID\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path theme = fs::path(argv[1]) / "hicolor";
    const std::string id = argv[2];
    const cl::PictureRecipe icon = cl::AppIconPicture();
    if (icon.shapes.empty()) {
        std::cerr << "chromalift-icons: the game has no icon picture\n";
        return 1;
    }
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
