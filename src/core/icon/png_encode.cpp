#include "core/icon/png_encode.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace vantrel::icon {
namespace {

// zlib does the parts worth a library (deflate and CRC-32); the chunk framing around them
// is a few fixed fields, written here rather than pulling in libpng for one image type.

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Length, type, data, then the CRC over type and data.
void putChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data,
              std::size_t size) {
    putU32(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    if (size > 0) out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    putU32(out, static_cast<std::uint32_t>(crc));
}

// zlib's defaults allocate about 256 KB per stream, and clear a 64 KB hash table, for an
// image of at most 9.3 KB: a 16 KB window still spans all of it, and setting up stops being
// most of the frame's time. The fastest level, because the bytes go straight to the
// toolkit to be decoded; at 32 px it gives about 600 bytes where the default gives 480.
constexpr int kWindowBits = 14;
constexpr int kMemLevel = 5;

bool deflateRows(const std::vector<std::uint8_t>& raw, std::vector<std::uint8_t>& out) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, kWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
        return false;
    }
    out.resize(deflateBound(&z, static_cast<uLong>(raw.size())));
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return rc == Z_STREAM_END;
}

}  // namespace

std::vector<std::uint8_t> encodePNG(const RgbaImage& image) {
    const std::size_t side = static_cast<std::size_t>(image.Size);
    const std::size_t rowBytes = side * 4;

    // Each row is prefixed by its filter type, 0 (none).
    std::vector<std::uint8_t> raw((rowBytes + 1) * side, 0);
    for (std::size_t y = 0; y < side; ++y) {
        std::copy_n(image.Pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes), rowBytes,
                    raw.begin() + static_cast<std::ptrdiff_t>(y * (rowBytes + 1) + 1));
    }
    std::vector<std::uint8_t> deflated;
    if (!deflateRows(raw, deflated)) return {};
    const std::size_t deflatedSize = deflated.size();

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.reserve(8 + 25 + 12 + deflatedSize + 12);
    std::vector<std::uint8_t> header;
    putU32(header, static_cast<std::uint32_t>(side));  // width
    putU32(header, static_cast<std::uint32_t>(side));  // height
    // Bit depth 8, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(png, "IHDR", header.data(), header.size());
    putChunk(png, "IDAT", deflated.data(), deflatedSize);
    putChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace vantrel::icon
