/*
 * Holds a page as packed RGB bytes and converts it to and from PNG with zlib. EncodePng writes one
 * IHDR, one IDAT and one IEND chunk with every row unfiltered. DecodePng checks each chunk's CRC,
 * joins the IDAT data, inflates it and undoes the five standard row filters, so it also reads
 * files from other encoders of the same 8-bit RGB form. WritePng encodes and passes the bytes to
 * WriteFileAtomically.
 */
#include "virtual/PageImage.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "virtual/StateStore.h"

namespace dazeze::vprinter {

// Negative sizes throw; a zero width or height gives an empty buffer.
RgbImage::RgbImage(int width, int height, Rgb fill) : width(width), height(height) {
    if (width < 0 || height < 0) throw std::invalid_argument("an image cannot have a negative size");
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
    }
}

// The byte index is (y * width + x) * 3; .at() throws std::out_of_range only when that index
// passes the end of the whole buffer.
Rgb RgbImage::At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {pixels.at(i), pixels.at(i + 1), pixels.at(i + 2)};
}

void RgbImage::Set(int x, int y, Rgb colour) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    pixels.at(i) = colour.r;
    pixels.at(i + 1) = colour.g;
    pixels.at(i + 2) = colour.b;
}

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t BigEndian(std::span<const std::uint8_t> in, std::size_t at) {
    return (std::uint32_t{in[at]} << 24) | (std::uint32_t{in[at + 1]} << 16) | (std::uint32_t{in[at + 2]} << 8) |
           std::uint32_t{in[at + 3]};
}

// A chunk is its data length, four type bytes, the data and a CRC-32 over type and data only,
// numbers big-endian.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], std::span<const std::uint8_t> data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Estimates p = a + b - c and returns the nearest neighbour, ties going to a, then b: a = 10, b =
// 20, c = 15 gives p = 15 and returns c.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbImage& image) {
    // Filter 0 on every row: pages are mostly white runs, which deflate
    // packs well without filtering.
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    std::vector<std::uint8_t> raw;
    // Each row is a filter byte and width * 3 pixel bytes, so a 4 x 2 image gives 26 raw bytes.
    raw.reserve((stride + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y));
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(stride));
    }
    // compressBound gives room for the worst case; compress2 at level 6 reports the real size, to
    // which the buffer is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        throw std::runtime_error("zlib could not compress the page");
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(image.width));
    PutBigEndian(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filter set 0, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

std::optional<RgbImage> DecodePng(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) return std::nullopt;
    std::size_t at = 8;
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> packed;
    bool header = false, end = false;
    // A chunk needs 12 bytes beside its data; data running past the end or a CRC mismatch fails
    // the whole decode. Other chunk types are skipped, and reading stops at IEND.
    while (!end && at + 12 <= bytes.size()) {
        const std::uint32_t length = BigEndian(bytes, at);
        if (at + 12 + length > bytes.size()) return std::nullopt;
        const std::string type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
        const auto data = bytes.subspan(at + 8, length);
        const uLong crc = crc32(0L, bytes.data() + at + 4, length + 4);
        if (crc != BigEndian(bytes, at + 8 + length)) return std::nullopt;
        if (type == "IHDR") {
            // Byte 8 is the bit depth, byte 9 the colour type (2 is RGB), and byte 12 the
            // interlace method, which must be 0.
            if (length != 13 || data[8] != 8 || data[9] != 2 || data[12] != 0) return std::nullopt;
            width = BigEndian(data, 0);
            height = BigEndian(data, 4);
            header = true;
        } else if (type == "IDAT") {
            packed.insert(packed.end(), data.begin(), data.end());
        } else if (type == "IEND") {
            end = true;
        }
        at += 12 + length;
    }
    // The 100000 limit per side bounds the buffer below; the inflated data must fill it exactly.
    if (!header || !end || width > 100000 || height > 100000) return std::nullopt;
    const std::size_t stride = std::size_t{width} * 3;
    std::vector<std::uint8_t> raw((stride + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        return std::nullopt;
    }
    RgbImage image(static_cast<int>(width), static_cast<int>(height));
    std::vector<std::uint8_t> previous(stride, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        std::uint8_t* row = raw.data() + y * (stride + 1) + 1;
        for (std::size_t i = 0; i < stride; ++i) {
            // a is the same channel one pixel left, b the byte above and c above-left. Neighbours
            // missing at the left edge, or on the first row where previous is zeros, count as 0,
            // and sums wrap modulo 256.
            const int a = i >= 3 ? row[i - 3] : 0, b = previous[i], c = i >= 3 ? previous[i - 3] : 0;
            int add = 0;
            switch (filter) {
                case 0: break;
                case 1: add = a; break;
                case 2: add = b; break;
                case 3: add = (a + b) / 2; break;
                case 4: add = Paeth(a, b, c); break;
                default: return std::nullopt;
            }
            row[i] = static_cast<std::uint8_t>(row[i] + add);
        }
        std::memcpy(image.pixels.data() + y * stride, row, stride);
        previous.assign(row, row + stride);
    }
    return image;
}

bool WritePng(const std::filesystem::path& path, const RgbImage& image, std::string* error) {
    const std::vector<std::uint8_t> png = EncodePng(image);
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
}

}  // namespace dazeze::vprinter
