#pragma once
// A page as the virtual printer puts it out: an RGB picture, and the PNG
// form it is kept in (the output tray, dazeze-job --png, the preview).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dazeze::vprinter {

struct Rgb {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kPaperWhite{255, 255, 255};

// Pixels row by row from the top, three bytes each.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbImage() = default;
    RgbImage(int width, int height, Rgb fill = kPaperWhite);
    Rgb At(int x, int y) const;
    void Set(int x, int y, Rgb colour);
};

// 8-bit RGB, not interlaced, zlib-compressed.
std::vector<std::uint8_t> EncodePng(const RgbImage& image);
// Reads what EncodePng writes (8-bit RGB, not interlaced, any filter);
// nothing for anything else.
std::optional<RgbImage> DecodePng(std::span<const std::uint8_t> bytes);
// Writes beside `path` and renames, so a reader never sees half a file.
bool WritePng(const std::filesystem::path& path, const RgbImage& image, std::string* error);

}  // namespace dazeze::vprinter
