/*
 * Turns parsed stream commands into page pictures. State keeps the units, raster dot pitch, dot
 * mode, paper size, top margin and head position in ticks. A sheet is made by the first command
 * that needs it, its geometry fixed from the settings of that moment. Raster dots and caption
 * boxes add coverage to per-ink planes, and a form feed mixes the planes into an RgbImage and
 * appends a PrintedPage. TakePages hands over finished pages, TakeSheet finishes a started sheet
 * without a form feed, and DropSheet discards it.
 */
#include "virtual/PageRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

namespace dazeze::vprinter {

namespace {

constexpr std::int64_t kDefaultUnit = kTicksPerInch / 360;
constexpr std::int64_t kCharacterPitch = kTicksPerInch / 10;
constexpr std::int64_t kLineSpacing = kTicksPerInch / 6;
constexpr std::int64_t kFirstDotStep = kTicksPerInch / 1440;
constexpr std::int64_t kTopMarginStep = kTicksPerInch / 720;
constexpr std::uint8_t kDefaultDotMode = 16;
// A dot smaller than a pixel still shows: it inks its pixel this much at least.
constexpr double kSmallestInk = 0.6;
// Caption boxes: light enough to tell from ink, dark enough to see.
constexpr double kTextInk = 0.45;

// Rounds toward minus infinity where C++ truncates: FloorDiv(-7, 2) is -4, not -3, so positions
// above or left of the area give negative pixels. CeilDiv(7, 2) is 4.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// Bytes past the span's end count as zero, so a short parameter reads a smaller value rather than
// beyond it: {0x10, 0x0E} reads 3600.
std::uint32_t Little(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count && at + i < bytes.size(); ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
    return value;
}

// n units of 1/base inch in ticks; a base that does not divide the tick is rounded.
std::int64_t UnitTicks(std::int64_t n, std::int64_t base) {
    // A base of zero, as from missing parameter bytes, gives a zero unit; adding half the base
    // rounds to the nearest tick.
    if (base <= 0) return 0;
    return (n * kTicksPerInch + base / 2) / base;
}

}  // namespace

// Other colour numbers give nothing; Raster then draws no dots but still advances the head.
std::optional<Ink> InkOfColourNumber(std::uint8_t colour) {
    switch (colour) {
        case 0x00: return Ink::Black;
        case 0x01: return Ink::Magenta;
        case 0x02: return Ink::Cyan;
        case 0x04: return Ink::Yellow;
        case 0x11: return Ink::LightMagenta;
        case 0x12: return Ink::LightCyan;
        default: return std::nullopt;
    }
}

Rgb InkColour(Ink ink) {
    switch (ink) {
        case Ink::Black: return {0, 0, 0};
        case Ink::Cyan: return {0, 170, 235};
        case Ink::LightCyan: return {140, 215, 245};
        case Ink::Magenta: return {230, 0, 130};
        case Ink::LightMagenta: return {245, 150, 205};
        case Ink::Yellow: return {255, 225, 0};
    }
    return kPaperWhite;
}

int DotDiameterMicrons(std::uint8_t dotMode, int code) {
    // Small, medium and large droplets of the virtual heads: VSD1 prints the
    // biggest dots, VSD3 the finest, ECO in between.
    struct Sizes { std::uint8_t mode; int microns[3]; };
    static constexpr Sizes kSizes[] = {
        {16, {50, 70, 95}}, {17, {40, 58, 80}}, {18, {30, 44, 62}}, {19, {45, 62, 85}},
    };
    // Codes outside 1..3 are clamped, and an unknown dot mode uses mode 16's row: mode 18 code 2
    // gives 44 microns, mode 99 code 5 gives 95.
    const int index = std::clamp(code, 1, 3) - 1;
    for (const Sizes& row : kSizes) {
        if (row.mode == dotMode) return row.microns[index];
    }
    return kSizes[0].microns[index];
}

struct PageRenderer::State {
    // Only firstDot and topMarginValue are kept apart so SetMechanics can change them; a
    // non-positive dpi throws before any sheet exists.
    explicit State(RenderOptions options) : options(options), firstDot(options.firstDot), topMarginValue(options.topMargin) {
        if (options.dpi <= 0) throw std::invalid_argument("the resolution must be positive");
    }

    struct Sheet {
        std::int64_t width = 0;   // ticks
        std::int64_t length = 0;
        std::int64_t left = 0;    // where x = 0 lies, ticks from the sheet's left edge
        std::int64_t top = 0;     // where y = 0 lies, ticks from the sheet's top edge
        SheetArea area;           // what the picture shows
        int pixelsWide = 0;
        int pixelsHigh = 0;
        std::array<std::vector<std::uint8_t>, kInkCount> ink;  // coverage 0..255 per pixel, made when used
        std::size_t dots = 0;
        std::size_t dotsOff = 0;
        std::size_t characters = 0;
    };

    RenderOptions options;
    std::int8_t firstDot;
    std::int8_t topMarginValue;

    std::int64_t pageUnit = kDefaultUnit, verticalUnit = kDefaultUnit, horizontalUnit = kDefaultUnit;
    std::int64_t rasterVertical = kDefaultUnit, rasterHorizontal = kDefaultUnit;
    std::uint8_t dotMode = kDefaultDotMode;
    std::int64_t paperWidth = kA4Width, paperLength = kA4Length;
    std::int64_t topMargin = kDefaultTopMargin;
    std::int64_t x = 0, y = 0;

    std::optional<Sheet> sheet;
    std::vector<PrintedPage> pages;

    // Uses the paper size, top margin and mechanics in force now, so later changes reach only the
    // next sheet. Pixels round up: w ticks give ceil(w * dpi / kTicksPerInch). A size past
    // maxPixels throws std::length_error before allocating.
    Sheet& CurrentSheet() {
        if (sheet) return *sheet;
        Sheet s;
        s.width = paperWidth;
        s.length = paperLength;
        s.left = kLeftOrigin + firstDot * kFirstDotStep;
        s.top = topMargin + topMarginValue * kTopMarginStep;
        s.area = options.area.Empty() ? SheetArea{0, 0, s.width, s.length} : options.area;
        const std::int64_t wide = CeilDiv(s.area.width * options.dpi, kTicksPerInch);
        const std::int64_t high = CeilDiv(s.area.height * options.dpi, kTicksPerInch);
        if (wide * high > options.maxPixels || wide > 1'000'000 || high > 1'000'000) {
            throw std::length_error("a page of " + std::to_string(wide) + " x " + std::to_string(high) +
                                    " pixels is too big; render a smaller area or at a lower resolution");
        }
        s.pixelsWide = static_cast<int>(wide);
        s.pixelsHigh = static_cast<int>(high);
        sheet = std::move(s);
        return *sheet;
    }

    // Pixel column or row of a sheet position.
    std::int64_t PixelOf(std::int64_t ticks, std::int64_t areaStart) const {
        return FloorDiv((ticks - areaStart) * options.dpi, kTicksPerInch);
    }

    // Coverage builds up like layers of ink: the uncovered part, 255 - cell, shrinks by 1 -
    // amount. From 0, amount 0.45 gives 115, and again 178; amount 1.0 gives 255. A plane is
    // allocated at its ink's first dot.
    void AddInk(Sheet& s, Ink ink, std::int64_t px, std::int64_t py, double amount) {
        if (px < 0 || py < 0 || px >= s.pixelsWide || py >= s.pixelsHigh) return;
        auto& plane = s.ink[static_cast<std::size_t>(ink)];
        if (plane.empty()) plane.assign(static_cast<std::size_t>(s.pixelsWide) * static_cast<std::size_t>(s.pixelsHigh), 0);
        std::uint8_t& cell = plane[static_cast<std::size_t>(py) * static_cast<std::size_t>(s.pixelsWide) + static_cast<std::size_t>(px)];
        const double left = (255 - cell) * (1.0 - amount);
        cell = static_cast<std::uint8_t>(255 - static_cast<int>(std::lround(left)));
    }

    // A dot centred at (cx, cy), sheet ticks.
    void Dot(Ink ink, std::int64_t cx, std::int64_t cy, int microns) {
        Sheet& s = CurrentSheet();
        ++s.dots;
        const std::int64_t px = PixelOf(cx, s.area.left), py = PixelOf(cy, s.area.top);
        if (cx < 0 || cy < 0 || cx >= s.width || cy >= s.length) {
            ++s.dotsOff;  // beyond the paper's edges: no ink lands
            return;
        }
        // 70 microns is about 1.98 pixels at 720 dpi and about 0.25 at 90 dpi.
        const double diameter = microns * options.dpi / 25400.0;
        if (px < 0 || py < 0 || px >= s.pixelsWide || py >= s.pixelsHigh) {
            // Outside the picture; its edge may still reach in.
            ++s.dotsOff;
            const auto reach = static_cast<std::int64_t>(diameter / 2) + 1;
            if (px < -reach || py < -reach || px >= s.pixelsWide + reach || py >= s.pixelsHigh + reach) return;
        }
        // A dot no wider than a pixel inks its pixel by its area, at least kSmallestInk: 0.25
        // pixels gives 0.05, raised to 0.6.
        if (diameter <= 1.0) {
            AddInk(s, ink, px, py, std::max(kSmallestInk, std::numbers::pi * diameter * diameter / 4));
            return;
        }
        const double fx = static_cast<double>((cx - s.area.left) * options.dpi) / kTicksPerInch;
        const double fy = static_cast<double>((cy - s.area.top) * options.dpi) / kTicksPerInch;
        const double r = diameter / 2;
        for (auto yy = static_cast<std::int64_t>(std::floor(fy - r)); yy <= static_cast<std::int64_t>(std::floor(fy + r)); ++yy) {
            for (auto xx = static_cast<std::int64_t>(std::floor(fx - r)); xx <= static_cast<std::int64_t>(std::floor(fx + r)); ++xx) {
                const double dx = xx + 0.5 - fx, dy = yy + 0.5 - fy;
                // Larger dots fill each pixel whose centre lies within the radius, and always the
                // centre pixel, so a dot between pixel centres still marks.
                if (dx * dx + dy * dy <= r * r || (xx == px && yy == py)) AddInk(s, ink, xx, yy, 1.0);
            }
        }
    }

    // Spaces neither draw nor count; other characters count even with drawText off, and every
    // character moves the head one pitch.
    void Character(std::uint8_t c) {
        if (c != ' ' && options.drawText) {
            Sheet& s = CurrentSheet();
            ++s.characters;
            // A box where the glyph stands in its cell.
            const std::int64_t left = s.left + x + kCharacterPitch / 10, top = s.top + y;
            const std::int64_t right = left + kCharacterPitch * 7 / 10, bottom = top + kTicksPerInch * 9 / 100;
            for (auto py = PixelOf(top, s.area.top); py < PixelOf(bottom, s.area.top); ++py) {
                for (auto px = PixelOf(left, s.area.left); px < PixelOf(right, s.area.left); ++px) AddInk(s, Ink::Black, px, py, kTextInk);
            }
        } else if (c != ' ') {
            ++CurrentSheet().characters;
        }
        x += kCharacterPitch;
    }

    void Text(std::span<const std::uint8_t> text) {
        for (std::uint8_t c : text) {
            switch (c) {
                case 0x00: break;  // the captions' terminating zero
                case '\r': x = 0; break;
                case '\n': x = 0; y += kLineSpacing; break;
                // Tab goes to the next multiple of eight pitches: from 3 pitches to 8, and from 8
                // to 16. Other bytes, including 0x7F and above, are skipped without moving the
                // head.
                case '\t': x = (x / (8 * kCharacterPitch) + 1) * 8 * kCharacterPitch; break;
                default:
                    if (c >= 0x20 && c < 0x7F) Character(c);
            }
        }
    }

    // Header byte 0 is the colour number, byte 2 the bits per dot (1, 2, 4 or 8, otherwise 2),
    // bytes 3-4 the bytes per line and 5-6 the line count. A header under seven bytes does
    // nothing, not even move the head.
    void Raster(std::span<const std::uint8_t> header, std::span<const std::uint8_t> data) {
        if (header.size() < 7) return;
        const auto ink = InkOfColourNumber(header[0]);
        const int bits = header[2] == 1 || header[2] == 2 || header[2] == 4 || header[2] == 8 ? header[2] : 2;
        const std::size_t width = Little(header, 3, 2);
        const std::size_t lines = Little(header, 5, 2);
        const int dotsPerByte = 8 / bits;
        if (ink && width > 0) {
            Sheet& s = CurrentSheet();
            // Data past width * lines is ignored; short data draws what it has.
            const std::size_t bytes = std::min(data.size(), width * lines);
            for (std::size_t i = 0; i < bytes; ++i) {
                const std::uint8_t byte = data[i];
                if (byte == 0) continue;
                const std::int64_t line = static_cast<std::int64_t>(i / width);
                const std::int64_t column = static_cast<std::int64_t>(i % width) * dotsPerByte;
                for (int k = 0; k < dotsPerByte; ++k) {
                    // Dots come from the high bits down: with 2 bits, 0x63 holds 1, 2, 0 and 3.
                    // Two-bit values pick the droplet size; other depths always print large dots.
                    const int shift = 8 - bits * (k + 1);
                    const int value = (byte >> shift) & ((1 << bits) - 1);
                    if (value == 0) continue;
                    const int code = bits == 2 ? value : 3;
                    // The dot fills the cell at its position: centred half a dot pitch in.
                    const std::int64_t cx = s.left + x + (column + k) * rasterHorizontal + rasterHorizontal / 2;
                    const std::int64_t cy = s.top + y + line * rasterVertical + rasterHorizontal / 2;
                    Dot(*ink, cx, cy, DotDiameterMicrons(dotMode, code));
                }
            }
        }
        // The head ends at the block's right end.
        x += static_cast<std::int64_t>(width) * dotsPerByte * rasterHorizontal;
    }

    // The one-byte form sets all three units to p[0]/3600 inch; the five-byte form reads the base
    // from bytes 3-4 and gives each unit its own numerator. Other sizes change nothing.
    void Units(std::span<const std::uint8_t> p) {
        if (p.size() == 1) {
            pageUnit = verticalUnit = horizontalUnit = UnitTicks(p[0], 3600);
        } else if (p.size() >= 5) {
            const std::int64_t base = Little(p, 3, 2);
            pageUnit = UnitTicks(p[0], base);
            verticalUnit = UnitTicks(p[1], base);
            horizontalUnit = UnitTicks(p[2], base);
        }
    }

    // y, the paper size, the top margin and any started sheet remain as they are.
    void Reset() {
        pageUnit = verticalUnit = horizontalUnit = kDefaultUnit;
        rasterVertical = rasterHorizontal = kDefaultUnit;
        dotMode = kDefaultDotMode;
        x = 0;
    }

    // A sheet is made first when none was started, so a form feed with nothing printed still
    // yields a blank page.
    void FinishSheet() {
        Sheet& s = CurrentSheet();
        PrintedPage page;
        page.sheetWidth = s.width;
        page.sheetLength = s.length;
        page.dots = s.dots;
        page.dotsOffSheet = s.dotsOff;
        page.characters = s.characters;
        page.image = RgbImage(s.pixelsWide, s.pixelsHigh);
        // Inks filter the light: each takes away what its colour does not reflect.
        std::array<std::array<double, 3>, kInkCount> absorb{};
        // Each ink absorbs what its colour lacks per channel: cyan (0, 170, 235) takes all red, a
        // third of green and little blue.
        for (int k = 0; k < kInkCount; ++k) {
            const Rgb c = InkColour(static_cast<vprinter::Ink>(k));
            absorb[k] = {1.0 - c.r / 255.0, 1.0 - c.g / 255.0, 1.0 - c.b / 255.0};
        }
        const std::size_t count = static_cast<std::size_t>(s.pixelsWide) * static_cast<std::size_t>(s.pixelsHigh);
        for (std::size_t i = 0; i < count; ++i) {
            double light[3] = {1.0, 1.0, 1.0};
            bool inked = false;
            for (int k = 0; k < kInkCount; ++k) {
                const auto& plane = s.ink[static_cast<std::size_t>(k)];
                if (plane.empty() || plane[i] == 0) continue;
                inked = true;
                const double amount = plane[i] / 255.0;
                // Inks multiply the remaining light, so full cyan over full yellow gives (0, 150,
                // 0). Pixels without ink keep the image's initial paper white.
                for (int ch = 0; ch < 3; ++ch) light[ch] *= 1.0 - amount * absorb[k][ch];
            }
            if (!inked) continue;
            for (int ch = 0; ch < 3; ++ch) page.image.pixels[i * 3 + ch] = static_cast<std::uint8_t>(std::lround(light[ch] * 255));
        }
        pages.push_back(std::move(page));
        sheet.reset();
    }

    // Commands are matched by name; a known name with the wrong parameter count, or an unknown
    // name, changes nothing.
    void Apply(const StreamCommand& command) {
        const std::string& name = command.name;
        const auto& p = command.parameters;
        if (name == "text") {
            Text(command.data);
        } else if (name == "ESC i") {
            Raster(p, command.data);
        } else if (name == "FF") {
            FinishSheet();
            x = y = 0;
        } else if (name == "ESC @") {
            Reset();
        } else if (name == "ESC ( U") {
            Units(p);
        } else if (name == "ESC ( D" && p.size() == 4) {
            const std::int64_t base = Little(p, 0, 2);
            rasterVertical = UnitTicks(p[2], base);
            rasterHorizontal = UnitTicks(p[3], base);
        } else if (name == "ESC ( e" && p.size() == 2) {
            dotMode = p[1];
        } else if (name == "ESC ( $" && p.size() == 4) {
            x = static_cast<std::int32_t>(Little(p, 0, 4)) * horizontalUnit;
        } else if (name == "ESC $" && p.size() == 2) {
            x = static_cast<std::int64_t>(Little(p, 0, 2)) * horizontalUnit;
        } else if (name == "ESC \\" && p.size() == 2) {
            x += static_cast<std::int16_t>(Little(p, 0, 2)) * horizontalUnit;
        } else if (name == "ESC ( v") {
            // The two-byte form counts 0 to 65535; the four-byte form is signed.
            y += p.size() == 4 ? static_cast<std::int32_t>(Little(p, 0, 4)) * verticalUnit
                               : static_cast<std::int64_t>(Little(p, 0, 2)) * verticalUnit;
        } else if (name == "ESC ( S" && p.size() == 8) {
            paperWidth = static_cast<std::int64_t>(Little(p, 0, 4)) * pageUnit;
            paperLength = static_cast<std::int64_t>(Little(p, 4, 4)) * pageUnit;
        } else if (name == "ESC ( c" && p.size() >= 4) {
            // The first half of the parameters is the margin value, so four bytes read a two-byte
            // number.
            topMargin = static_cast<std::int64_t>(Little(p, 0, p.size() / 2)) * pageUnit;
        } else if (name == "remote NC" || name == "remote VI") {
            // Starting the sheet here makes the next form feed put out a page even when no ink
            // follows.
            CurrentSheet();  // the printer prints its own pattern on this sheet
        }
    }
};

PageRenderer::PageRenderer(RenderOptions options) : state_(std::make_unique<State>(options)) {}
PageRenderer::~PageRenderer() = default;
PageRenderer::PageRenderer(PageRenderer&&) noexcept = default;
PageRenderer& PageRenderer::operator=(PageRenderer&&) noexcept = default;

// The values apply to sheets made after the call; a started sheet keeps its position.
void PageRenderer::SetMechanics(std::int8_t firstDot, std::int8_t topMargin) {
    state_->firstDot = firstDot;
    state_->topMarginValue = topMargin;
}

void PageRenderer::Apply(const StreamCommand& command) { state_->Apply(command); }

std::vector<PrintedPage> PageRenderer::TakePages() { return std::exchange(state_->pages, {}); }

bool PageRenderer::SheetStarted() const { return state_->sheet.has_value(); }

// Finished pages are set aside so FinishSheet's append can be taken out alone; unlike a form feed,
// x and y are not reset.
std::optional<PrintedPage> PageRenderer::TakeSheet() {
    if (!state_->sheet) return std::nullopt;
    auto kept = std::exchange(state_->pages, {});
    state_->FinishSheet();
    PrintedPage page = std::move(state_->pages.back());
    state_->pages = std::move(kept);
    return page;
}

// The sheet's ink is lost without a page, and the head position stays.
void PageRenderer::DropSheet() { state_->sheet.reset(); }

// A sheet left without a form feed at the end comes back as the last page.
std::vector<PrintedPage> RenderPages(std::span<const StreamCommand> commands, const RenderOptions& options) {
    PageRenderer renderer(options);
    for (const StreamCommand& command : commands) renderer.Apply(command);
    std::vector<PrintedPage> pages = renderer.TakePages();
    if (auto last = renderer.TakeSheet()) pages.push_back(std::move(*last));
    return pages;
}

}  // namespace dazeze::vprinter
