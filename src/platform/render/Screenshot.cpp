// SPDX-License-Identifier: MIT
#include "platform/render/Screenshot.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/TaskAside.hpp"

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

// The most rows one band of the image holds, and the most bands deflated at once.
constexpr int kBandRows = 128;
constexpr int kMostBands = 4;
// How far back deflate looks for a match.
constexpr std::size_t kWindowBytes = 32 * 1024;

// Row y of the image as stored: its filter byte (none), then each pixel's channels.
void StoreRow(const PixelImage& image, int channels, int y, unsigned char* to) {
    *to++ = 0;
    const std::uint8_t* from = image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
    for (int x = 0; x < image.width; ++x, from += 4, to += channels)
        std::copy_n(from, channels, to);
}

// Rows [first, end) of the image, stored and deflated raw (no zlib header) into out; the band
// ends on a byte boundary, and ends the stream if it is the last. The rows before it are given
// as the dictionary, so its matches reach back across the seam as one stream's would.
struct Band {
    int first = 0;
    int end = 0;
    bool last = false;
    std::vector<unsigned char> out;
    uLong adler = 0;  // of the band's stored rows
    bool ok = false;

    void Deflate(const PixelImage& image, int channels) {
        z_stream stream{};
        if (deflateInit2(&stream, 3, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
        const std::size_t rowBytes = static_cast<std::size_t>(image.width) * channels + 1;
        std::vector<unsigned char> rows;
        if (first > 0) {
            const int before =
                std::min(first, static_cast<int>((kWindowBytes + rowBytes - 1) / rowBytes));
            rows.resize(static_cast<std::size_t>(before) * rowBytes);
            for (int i = 0; i < before; ++i)
                StoreRow(image, channels, first - before + i, rows.data() + i * rowBytes);
            const std::size_t size = std::min(rows.size(), kWindowBytes);
            deflateSetDictionary(&stream, rows.data() + rows.size() - size,
                                 static_cast<uInt>(size));
        }
        rows.resize(rowBytes);
        adler = adler32(0L, Z_NULL, 0);
        unsigned char buffer[16 * 1024];
        ok = true;
        for (int y = first; y < end && ok; ++y) {
            StoreRow(image, channels, y, rows.data());
            adler = adler32(adler, rows.data(), static_cast<uInt>(rowBytes));
            stream.next_in = rows.data();
            stream.avail_in = static_cast<uInt>(rowBytes);
            const int flush = y + 1 < end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
            do {
                stream.next_out = buffer;
                stream.avail_out = sizeof buffer;
                ok = deflate(&stream, flush) != Z_STREAM_ERROR;
                out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
            } while (ok && stream.avail_out == 0);
        }
        deflateEnd(&stream);
    }
};

// The image's rows, filter byte first, as one zlib stream; empty if zlib fails. A large image is
// cut into bands deflated at once on helper threads and joined in order: deflating a screenshot
// took longer than reading the frame back.
std::vector<unsigned char> DeflateRows(const PixelImage& image, int channels) {
    const int bandCount = std::clamp((image.height + kBandRows - 1) / kBandRows, 1, kMostBands);
    std::vector<Band> bands(static_cast<std::size_t>(bandCount));
    for (int b = 0; b < bandCount; ++b) {
        bands[b].first = image.height * b / bandCount;
        bands[b].end = image.height * (b + 1) / bandCount;
        bands[b].last = b + 1 == bandCount;
    }
    {
        std::vector<std::unique_ptr<TaskAside>> helpers;
        for (std::size_t b = 1; b < bands.size(); ++b)
            helpers.push_back(std::make_unique<TaskAside>(
                [&image, channels, &band = bands[b]] { band.Deflate(image, channels); }));
        bands.front().Deflate(image, channels);
    }
    // The zlib header of a stream deflated at a low level (window 32 KiB, no dictionary of its
    // own), the bands, and the Adler-32 of all the stored rows.
    std::vector<unsigned char> packed = {0x78, 0x5e};
    uLong adler = adler32(0L, Z_NULL, 0);
    for (const Band& band : bands) {
        if (!band.ok) return {};
        packed.insert(packed.end(), band.out.begin(), band.out.end());
        const auto length =
            static_cast<z_off_t>(band.end - band.first) * (image.width * channels + 1);
        adler = adler32_combine(adler, band.adler, length);
    }
    PutBigEndian(packed, static_cast<std::uint32_t>(adler));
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
