#include "platform/render/Screenshot.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <fstream>

namespace cl {
namespace {

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const PixelImage& image, std::ostream& err,
              bool keepAlpha) {
    if (image.empty() ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        err << "chromalift: no frame to write to " << path.string() << "\n";
        return false;
    }
    // A frame is opaque; its alpha channel carries nothing worth storing.
    const int channels = keepAlpha ? 4 : 3;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(image.width) * image.height *
                                      channels);
    for (std::size_t i = 0, j = 0; j < pixels.size(); i += 4, j += channels)
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(i), channels,
                    pixels.begin() + static_cast<std::ptrdiff_t>(j));
    std::vector<unsigned char> png;
    // Quick over small: the file is read by tests and people, not shipped, and the default
    // settings spend more time squeezing it than the whole frame took to draw.
    stbi_write_png_compression_level = 3;
    stbi_write_force_png_filter = 1;  // "sub" for every row, instead of trying all five
    if (!stbi_write_png_to_func(Append, &png, image.width, image.height, channels, pixels.data(),
                                image.width * channels)) {
        err << "chromalift: cannot encode the frame as PNG\n";
        return false;
    }
    std::filesystem::path temporary = path;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        out.close();
        if (!out) {
            err << "chromalift: cannot write " << path.string() << "\n";
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        err << "chromalift: cannot write " << path.string() << ": " << ec.message() << "\n";
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace cl
