#include "platform/render/Screenshot.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace cl {
namespace {

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// One chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<unsigned char>& out, std::string_view type, const unsigned char* data,
              std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(type.size() + size));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

// The image's rows, filter byte first, deflated one by one as they are made, so the filtered
// image is never held whole; empty if zlib fails.
std::vector<unsigned char> DeflateRows(const PixelImage& image, int channels) {
    z_stream stream{};
    if (deflateInit(&stream, 3) != Z_OK) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * channels;
    std::vector<unsigned char> row(rowBytes + 1);
    std::vector<unsigned char> packed;
    unsigned char out[16 * 1024];
    const unsigned char* from = image.rgba.data();
    bool ok = true;
    for (int y = 0; y < image.height && ok; ++y) {
        row[0] = 0;  // filter type: none
        unsigned char* to = row.data() + 1;
        for (int x = 0; x < image.width; ++x, from += 4, to += channels)
            std::copy_n(from, channels, to);
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == image.height ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = out;
            stream.avail_out = sizeof out;
            ok = deflate(&stream, flush) != Z_STREAM_ERROR;
            packed.insert(packed.end(), out, out + (sizeof out - stream.avail_out));
        } while (ok && stream.avail_out == 0);
    }
    deflateEnd(&stream);
    if (!ok) packed.clear();
    return packed;
}

// The PNG file of image with 3 (RGB) or 4 (RGBA) channels, or empty if it cannot be encoded.
// Rows are stored unfiltered and deflated at a low level: the files are read by tests and people,
// not shipped, and a thorough encoder spends longer squeezing them than the frame took to draw.
std::vector<unsigned char> EncodePng(const PixelImage& image, int channels) {
    const std::vector<unsigned char> packed = DeflateRows(image, channels);
    if (packed.empty()) return {};

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height));
    // 8 bits a channel, colour type 2 (RGB) or 6 (RGBA), deflate, no filter choice, no interlace.
    for (const int byte : {8, channels == 4 ? 6 : 2, 0, 0, 0})
        header.push_back(static_cast<unsigned char>(byte));
    PutChunk(png, "IHDR", header.data(), header.size());
    PutChunk(png, "IDAT", packed.data(), packed.size());
    PutChunk(png, "IEND", nullptr, 0);
    return png;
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
    const std::vector<unsigned char> png = EncodePng(image, keepAlpha ? 4 : 3);
    if (png.empty()) {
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
