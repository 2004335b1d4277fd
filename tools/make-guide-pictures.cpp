// make-guide-pictures: makes the example pictures of the guidance windows
// from our own print jobs, and draws the head ID label picture of the head ID
// panel:
//
//   make-guide-pictures OUTDIR      (the committed ones: resources/guide)
//
// Each pattern picture is a job run on a scratch virtual printer and
// rendered by the page renderer (virtual/PageRenderer.h): the head angular
// marks at 2880 dpi, where one 3/2880-inch step is three pixels, the margin
// cases at 560 dpi, whole sheets at 17 to 44 dpi. Scale labels, arrows and
// the physical disc are drawn on top. The Bi-D pictures stay drawings: the
// virtual carriage is perfectly aligned and the renderer moves nothing for a
// Bi-D value, so every candidate of a render looks the same and a render
// could not show the smallest gap.
//
// The output is the same on every machine: renders are integer work, they
// are only cropped, pasted and shrunk by whole factors with an integer box
// mean (Shrink), drawing is without antialiasing, and every letter comes
// from the small pixel font below, never from a system font. So a test can
// compare the committed files with a fresh run. The PNG files are written by
// Qt; the head ID label is a JPEG written with libjpeg's compressor, since
// the panel decodes it with libjpeg.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <exception>

#include "link/AdjustContext.h"
#include "link/DazezePortSelect.h"
#include "link/HandlerSteps.h"
#include "link/HeadIdCode.h"
#include "link/OperatorScreen.h"
#include "print/DazezeAdjustPattern.h"
#include "print/DazezeCheckPattern.h"
#include "print/Dazezepwadjust.h"
#include "virtual/EepromLayout.h"
#include "virtual/PageRenderer.h"
#include "virtual/ScratchDirectory.h"
#include "virtual/VirtualPrinter.h"

namespace {

using namespace dazeze;

// 5 x 7 pixel glyphs, '#' is ink.
struct Glyph {
    char c;
    std::array<const char*, 7> rows;
};

constexpr Glyph kFont[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
    {'*', {"     ", "# # #", " ### ", "#####", " ### ", "# # #", "     "}},
    {'$', {"  #  ", " ####", "# #  ", " ### ", "  # #", "#### ", "  #  "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'m', {"     ", "     ", "## # ", "# # #", "# # #", "# # #", "# # #"}},
    {' ', {"     ", "     ", "     ", "     ", "     ", "     ", "     "}},
};

const QColor kPaper(255, 255, 255);
const QColor kBackground(228, 230, 234);
const QColor kEdge(120, 120, 120);
const QColor kInk(20, 20, 20);
const QColor kGuide(0, 90, 200);
const QColor kMark(200, 30, 30);

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "make-guide-pictures: %s\n", message.c_str());
    std::exit(1);
}

const Glyph* FindGlyph(char c) {
    for (const Glyph& glyph : kFont) {
        if (glyph.c == c) return &glyph;
    }
    return nullptr;
}

int TextWidth(std::string_view text, int scale) { return text.empty() ? 0 : int(text.size()) * 6 * scale - scale; }

void Text(QPainter& painter, int left, int top, std::string_view text, int scale, const QColor& colour = kInk) {
    for (char c : text) {
        const Glyph* glyph = FindGlyph(c);
        if (glyph == nullptr) {
            std::fprintf(stderr, "make-guide-pictures: no glyph for '%c'\n", c);
            std::exit(1);
        }
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 5; ++x) {
                if (glyph->rows[y][x] == '#') painter.fillRect(left + x * scale, top + y * scale, scale, scale, colour);
            }
        }
        left += 6 * scale;
    }
}

void CentredText(QPainter& painter, int centre, int top, std::string_view text, int scale,
                 const QColor& colour = kInk) {
    Text(painter, centre - TextWidth(text, scale) / 2, top, text, scale, colour);
}

void Line(QPainter& painter, QPoint from, QPoint to, const QColor& colour, int width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(colour, width, style, Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(from, to);
    painter.setPen(Qt::NoPen);
}

// A filled arrow head at `tip`, pointing along (dx, dy), one of the four axes.
void ArrowHead(QPainter& painter, QPoint tip, int dx, int dy, const QColor& colour) {
    constexpr int kLength = 7;
    constexpr int kHalf = 4;
    QPolygon head;
    head << tip << tip - QPoint(dx * kLength, dy * kLength) + QPoint(dy * kHalf, dx * kHalf)
         << tip - QPoint(dx * kLength, dy * kLength) - QPoint(dy * kHalf, dx * kHalf);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(head);
    painter.setBrush(Qt::NoBrush);
}

// A dimension between two points on one axis, arrow heads at both ends.
void Dimension(QPainter& painter, QPoint from, QPoint to, const QColor& colour = kGuide) {
    Line(painter, from, to, colour, 1);
    const int dx = (to.x() > from.x()) - (to.x() < from.x());
    const int dy = (to.y() > from.y()) - (to.y() < from.y());
    ArrowHead(painter, to, dx, dy, colour);
    ArrowHead(painter, from, -dx, -dy, colour);
}

void Ring(QPainter& painter, QPoint centre, int radius, const QColor& colour, int width,
          Qt::PenStyle style = Qt::SolidLine) {
    painter.setPen(QPen(colour, width, style));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::NoPen);
}

void Disc(QPainter& painter, QPoint centre, int radius, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Qt::NoBrush);
}

QImage Canvas(int width, int height, const QColor& colour = kPaper) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// ---------------------------------------------------------------- our own print jobs, rendered

std::int64_t Mm(double mm) { return std::llround(mm * vprinter::kTicksPerInch / 25.4); }

struct Stored {
    std::uint8_t address;
    std::uint8_t value;
};

// Runs a job on a fresh virtual M700 and renders its first page at `dpi`,
// only `area` of it when one is given. `stored` goes into the printer's
// EEPROM first; the stored first dot and top margin move the print as they
// move the real mechanism. A job that fails or a stream the printer finds a
// fault in ends the tool: a picture must never show a broken print.
vprinter::RgbImage RenderJob(const char* what, const PrinterJob& job, int dpi, vprinter::SheetArea area = {},
                             std::initializer_list<Stored> stored = {}) {
    constexpr const char* kPort = "USB001";
    vprinter::ScratchDirectory state("guide-pictures");
    VirtualClock clock;
    vprinter::VirtualPrinter printer(clock, {{kPort, vprinter::Model::M700}}, state.Path());
    printer.KeepRasterData(true);
    printer.KeepTray(false);
    for (const Stored& cell : stored) printer.Unit(kPort).eeprom[cell.address] = cell.value;
    printer.Save(kPort);
    UnattendedScreen screen;
    AdjustContext context(printer, screen, clock);
    if (ConnectPrinter(context, 0, vprinter::PortNumberOfName(kPort), 0) != ConnectOutcome::Connected) {
        Fail(std::string(what) + ": the virtual printer did not connect");
    }
    printer.ClearLog();
    if (job(context) != result::kSuccess) Fail(std::string(what) + ": the job failed");
    printer.FinishStream();
    if (!printer.StreamErrors().empty()) {
        Fail(std::string(what) + ": the printer found a fault: " + printer.StreamErrors().front().message);
    }
    vprinter::RenderOptions options;
    options.dpi = dpi;
    options.area = area;
    const auto& eeprom = printer.Unit(kPort).eeprom;
    options.firstDot = static_cast<std::int8_t>(eeprom[vprinter::eeprom_address::kFirstDot]);
    options.topMargin = static_cast<std::int8_t>(eeprom[vprinter::eeprom_address::kTopMargin]);
    auto pages = vprinter::RenderPages(printer.Commands(), options);
    if (pages.empty()) Fail(std::string(what) + ": the job put no page out");
    return std::move(pages.front().image);
}

// Ink, not paper and not the grey boxes the renderer draws for captions.
bool Dark(const vprinter::Rgb& colour) { return colour.r < 64 && colour.g < 64 && colour.b < 64; }

// A part of a render, shrunk by whole factors: every picture pixel is the
// integer mean of its fx x fy block, so the result is the same on every
// machine (no smooth transform of a toolkit in the way).
vprinter::RgbImage Shrink(const vprinter::RgbImage& image, QRect part, int fx, int fy) {
    vprinter::RgbImage out(part.width() / fx, part.height() / fy);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < fy; ++dy) {
                for (int dx = 0; dx < fx; ++dx) {
                    const vprinter::Rgb c = image.At(part.left() + x * fx + dx, part.top() + y * fy + dy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            }
            const int n = fx * fy;
            out.Set(x, y, {std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n)});
        }
    }
    return out;
}

// Copies a render (or a part of it) into a picture at `at`.
void Paste(QImage& picture, QPoint at, const vprinter::RgbImage& image, QRect part = {}) {
    if (part.isNull()) part = QRect(0, 0, image.width, image.height);
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            if (!picture.rect().contains(p)) continue;
            const vprinter::Rgb c = image.At(part.left() + x, part.top() + y);
            picture.setPixel(p, qRgb(c.r, c.g, c.b));
        }
    }
}

// The columns of the render where a row's dark runs of at least `minimum`
// pixels begin.
std::vector<int> RunStarts(const vprinter::RgbImage& image, int y, int minimum) {
    std::vector<int> starts;
    for (int x = 0; x < image.width;) {
        if (!Dark(image.At(x, y))) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < image.width && Dark(image.At(x, y))) ++x;
        if (x - start >= minimum) starts.push_back(start);
    }
    return starts;
}

// The first and last rows with ink between columns `left` and `right`.
std::pair<int, int> InkRows(const vprinter::RgbImage& image, int left, int right) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = left; x < right; ++x) {
            if (Dark(image.At(x, y))) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    if (first < 0) Fail("a render holds no ink where a pattern was expected");
    return {first, last};
}

// The first and last columns with ink.
std::pair<int, int> InkColumns(const vprinter::RgbImage& image) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width; ++x) {
        for (int y = 0; y < image.height; ++y) {
            if (Dark(image.At(x, y))) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    if (first < 0) Fail("a render holds no ink where a pattern was expected");
    return {first, last};
}

// Head angular: the five marks of the pattern at 2880 dpi, where a step of
// 3/2880 inch is three pixels. The upper half of each mark is the reference,
// the lower half the test print; only the right value gives one straight
// line. Each column keeps the render's width pixel for pixel (the offsets
// must stay readable) and is shrunk in height only.
constexpr int kHdAngColumn = 84;      // picture pixels per mark column
constexpr int kHdAngBarMargin = 12;   // render pixels left of the reference bar kept in a column
constexpr int kHdAngMarksTop = 8;
constexpr int kHdAngMarksHeight = 132;

QImage HdAngular() {
    // The marks lie 78 to 123 mm from the left edge, 19 to 60 mm down.
    const vprinter::RgbImage render =
        RenderJob("head angular", HeadAngularPrintButtonJob, 2880, {Mm(78), Mm(19), Mm(45), Mm(41)});
    const auto [top, bottom] = InkRows(render, 0, render.width);
    // Each reference mark is two bars: the left ones place the columns.
    const std::vector<int> bars = RunStarts(render, top + 4, 20);
    if (bars.size() != 10) Fail("head angular: the reference row shows " + std::to_string(bars.size()) + " bars, not 10");
    const int span = bottom - top + 1;
    const int fy = (span + kHdAngMarksHeight - 1) / kHdAngMarksHeight;

    QImage image = Canvas(420, 176);
    for (int m = 0; m < 5; ++m) {
        const QRect part(bars[2 * m] - kHdAngBarMargin, top, kHdAngColumn, span / fy * fy);
        Paste(image, QPoint(m * kHdAngColumn, kHdAngMarksTop), Shrink(render, part, 1, fy));
    }
    QPainter painter(&image);
    // The columns are cut out of one sheet: a thin line shows where.
    for (int m = 1; m < 5; ++m) painter.fillRect(m * kHdAngColumn, 0, 1, 142, kBackground);
    const char* labels[] = {"NG", "-3", "0", "3", "NG"};
    for (int m = 0; m < 5; ++m) {
        const int centre = m * kHdAngColumn + kHdAngColumn / 2;
        CentredText(painter, centre, 150, labels[m], 2, m == 0 || m == 4 ? kEdge : kInk);
    }
    // The straight one.
    painter.setPen(QPen(kMark, 2));
    painter.drawRect(QRect(2 * kHdAngColumn + 3, 3, kHdAngColumn - 6, 168));
    return image;
}
// Bi-D: each column is printed going (top half) and coming back (bottom
// half); the gap between the halves is smallest at the right value.
void BidMarks(QPainter& painter, int left, int spacing, int top, int halfHeight, int first, int last, int best,
              int gapPerStep) {
    for (int value = first; value <= last; ++value) {
        const int x = left + (value - first) * spacing;
        const int shift = (value - best) * gapPerStep;
        for (int line = 0; line < 3; ++line) {
            painter.fillRect(x - 7 + line * 6, top, 2, halfHeight, kInk);
            painter.fillRect(x - 7 + line * 6 + shift, top + halfHeight, 2, halfHeight, kInk);
        }
    }
}

QImage Bid() {
    QImage image = Canvas(440, 184);
    QPainter painter(&image);
    BidMarks(painter, 22, 33, 14, 56, -6, 6, 0, 2);
    for (int value = -6; value <= 6; ++value) {
        const int x = 22 + (value + 6) * 33;
        painter.fillRect(x, 132, 1, 6, kEdge);
        CentredText(painter, x + (value < 0 ? -3 : 0), 146, std::to_string(value), 2);
    }
    Ring(painter, QPoint(220, 70), 22, kMark, 2);
    return image;
}

// A whole page rendered at a low resolution (the renderer inks every pixel a
// dot touches, so single-dot lines stay visible), laid on the grey surround
// with its edge drawn.
QRect WholePage(QImage& image, QPoint at, const vprinter::RgbImage& page) {
    Paste(image, at, page);
    QPainter painter(&image);
    const QRect sheet(at, QSize(page.width, page.height));
    painter.setPen(QPen(kEdge, 1));
    painter.drawRect(sheet.adjusted(-1, -1, 0, 0));
    return sheet;
}

// The PW sensor pattern as printed, with four example read values: the top
// and bottom values off the text scales, left and right off the big digits.
QImage PwSensor() {
    QImage image = Canvas(420, 236, kBackground);
    const QRect sheet = WholePage(image, QPoint(140, 18), RenderJob("PW sensor", PwSensorPatternJob, 17));
    QPainter painter(&image);
    CentredText(painter, sheet.center().x(), 2, "TOP 2", 2, kGuide);
    CentredText(painter, sheet.center().x(), 221, "BOTTOM -1", 2, kGuide);
    Text(painter, 14, sheet.center().y() - 7, "LEFT 5", 2, kGuide);
    Text(painter, 310, sheet.center().y() - 7, "RIGHT 3", 2, kGuide);
    ArrowHead(painter, QPoint(sheet.left() - 6, sheet.center().y()), 1, 0, kGuide);
    ArrowHead(painter, QPoint(sheet.right() + 8, sheet.center().y()), -1, 0, kGuide);
    return image;
}

// Three cases side by side, three renders of the first dot (or top margin)
// pattern at 560 dpi with three stored values: the line at 3 mm from the
// edge, too near the edge (enter a higher value), too far (a lower one).
// The printed line starts 48/360 inch from the left edge and 1/1440 inch
// further per first dot step: -22 puts it at 3.0 mm, -79 and 35 1 mm
// nearer and further. The top margin line lies 42/360 inch down plus
// 1/720 inch per step: 1 puts it at 3.0 mm, -27 and 29 1 mm off.
constexpr int kMarginDpi = 560;

QImage MarginCases(bool fromTop) {
    QImage image = Canvas(508, 196, kBackground);
    constexpr int kCase = 169;
    const int target = int(std::lround(3.0 / 25.4 * kMarginDpi));  // 3 mm in pixels
    const std::int8_t firstDot[] = {-22, -79, 35};
    const std::int8_t topMargin[] = {1, -27, 29};
    for (int i = 0; i < 3; ++i) {
        const int x0 = i * kCase;
        const QRect sheet = fromTop ? QRect(x0 + 12, 24, kCase - 24, 172) : QRect(x0 + 24, 0, kCase - 24, 196);
        vprinter::RgbImage render;
        int line = 0;  // where the printed line lies, in pixels from the edge
        if (fromTop) {
            // From 1 mm in from the left edge, so that the line's left end shows.
            const std::uint8_t value = std::uint8_t(topMargin[i]);
            render = RenderJob("top margin", TopMarginPrintButtonJob, kMarginDpi,
                               {Mm(1.0), 0, Mm(sheet.width() * 25.4 / kMarginDpi), Mm(sheet.height() * 25.4 / kMarginDpi)},
                               {{vprinter::eeprom_address::kTopMargin, value}});
            line = InkRows(render, render.width / 2, render.width / 2 + 1).first;
        } else {
            const std::uint8_t value = std::uint8_t(firstDot[i]);
            render = RenderJob("first dot", FirstDotPattern, kMarginDpi,
                               {0, Mm(1.0), Mm(sheet.width() * 25.4 / kMarginDpi), Mm(sheet.height() * 25.4 / kMarginDpi)},
                               {{vprinter::eeprom_address::kFirstDot, value}});
            // The line is a column of single dots 1/120 inch apart.
            line = InkColumns(render).first;
        }
        Paste(image, sheet.topLeft(), render);
        QPainter painter(&image);
        const int edge = fromTop ? sheet.top() : sheet.left();
        if (fromTop) {
            Line(painter, QPoint(sheet.left(), edge), QPoint(sheet.right(), edge), kEdge, 2);
            Line(painter, QPoint(sheet.left(), edge + target), QPoint(sheet.right(), edge + target), kGuide, 1,
                 Qt::DashLine);
            Dimension(painter, QPoint(sheet.left() + 10, edge + 1), QPoint(sheet.left() + 10, edge + target - 1));
            if (i == 0) Text(painter, sheet.left() + 70, edge + target + 12, "3.0mm", 2, kGuide);
            if (i > 0) {
                const int dy = i == 1 ? 1 : -1;
                const int x = sheet.right() - 14;
                Line(painter, QPoint(x, edge + line + dy * 6), QPoint(x, edge + target - dy * 8), kMark, 2);
                ArrowHead(painter, QPoint(x, edge + target - dy * 2), 0, dy, kMark);
            }
        } else {
            Line(painter, QPoint(edge, sheet.top()), QPoint(edge, sheet.bottom()), kEdge, 2);
            Line(painter, QPoint(edge + target, sheet.top()), QPoint(edge + target, sheet.bottom()), kGuide, 1,
                 Qt::DashLine);
            Dimension(painter, QPoint(edge + 1, sheet.top() + 12), QPoint(edge + target - 1, sheet.top() + 12));
            if (i == 0) CentredText(painter, edge + target / 2, sheet.top() + 20, "3mm", 2, kGuide);
            if (i > 0) {
                const int dx = i == 1 ? 1 : -1;
                const int y = sheet.bottom() - 14;
                Line(painter, QPoint(edge + line + dx * 6, y), QPoint(edge + target - dx * 8, y), kMark, 2);
                ArrowHead(painter, QPoint(edge + target - dx * 2, y), dx, 0, kMark);
            }
        }
    }
    return image;
}

// The A4 normal paper print (the inspection sheet) as printed; the four
// margins are read between the sheet's edges and the PW sensor markers.
QImage A4Normal() {
    QImage image = Canvas(420, 236, kBackground);
    const QRect sheet = WholePage(image, QPoint(136, 12), RenderJob("A4 normal paper", G0SCheckJob, 18));
    QPainter painter(&image);
    Text(painter, sheet.right() + 12, sheet.top() + 2, "TOP", 2, kGuide);
    Text(painter, sheet.right() + 12, sheet.bottom() - 14, "BOTTOM", 2, kGuide);
    Text(painter, sheet.left() - 12 - TextWidth("LEFT", 2), sheet.center().y() - 7, "LEFT", 2, kGuide);
    Text(painter, sheet.right() + 12, sheet.center().y() - 7, "RIGHT", 2, kGuide);
    ArrowHead(painter, QPoint(sheet.left() - 4, sheet.center().y()), 1, 0, kGuide);
    ArrowHead(painter, QPoint(sheet.right() + 6, sheet.center().y()), -1, 0, kGuide);
    return image;
}
// The three marks of the A4 sheets around the stored value X; the middle
// one is the best when the adjustment is right.
QImage A4Bid() {
    QImage image = Canvas(280, 112);
    QPainter painter(&image);
    BidMarks(painter, 60, 80, 10, 34, -1, 1, 0, 4);
    CentredText(painter, 140, 86, "X", 2);
    Ring(painter, QPoint(140, 44), 22, kMark, 2);
    return image;
}

// The head angular check of the A4 sheet at 2880 dpi: the first mark of each
// of its three columns, printed at X, X+3 and X-3 (3/2880 inch apart). The
// sheet takes its base from the stored head angular value, and a value other
// than -3, 0 or 3 puts the X-3 column 253/2880 inch away; the render is made
// with 0 stored, so the three columns show what the labels say.
QImage A4HeadAngular() {
    const vprinter::RgbImage render =
        RenderJob("A4 head angular", A4PrintButtonJob, 2880, {Mm(100), Mm(18), Mm(56), Mm(39)},
                  {{vprinter::eeprom_address::kHeadAngular, 0}});
    const auto [top, bottom] = InkRows(render, 0, render.width);
    // Two marks per column, each of two bars.
    const std::vector<int> bars = RunStarts(render, top + 4, 20);
    if (bars.size() != 12) Fail("A4 head angular: the reference row shows " + std::to_string(bars.size()) + " bars, not 12");
    constexpr int kColumn = 93;
    constexpr int kHeight = 70;
    const int span = bottom - top + 1;
    const int fy = (span + kHeight - 1) / kHeight;
    QImage image = Canvas(280, 100);
    for (int c = 0; c < 3; ++c) {
        const QRect part(bars[4 * c] - 6, top, kColumn, span / fy * fy);
        Paste(image, QPoint(c * kColumn, 4), Shrink(render, part, 1, fy));
    }
    QPainter painter(&image);
    for (int c = 1; c < 3; ++c) painter.fillRect(c * kColumn, 0, 1, 76, kBackground);
    const char* labels[] = {"X", "X+3", "X-3"};
    for (int c = 0; c < 3; ++c) CentredText(painter, c * kColumn + kColumn / 2, 82, labels[c], 2);
    painter.setPen(QPen(kMark, 2));
    painter.drawRect(QRect(3, 1, kColumn - 6, 97));
    return image;
}

// The A4 check sheet down to its accumulated pitch line, at 26 dpi: the top
// line 3 mm below the edge and the pitch line far down, with the length
// between them the second page asks for.
QImage A4PitchLine() {
    QImage image = Canvas(240, 298, kBackground);
    const vprinter::RgbImage page = RenderJob("A4 pitch line", A4PrintButtonJob, 26);
    const QRect sheet(20, 20, 220, 278);
    Paste(image, sheet.topLeft(), page, QRect(0, 0, sheet.width(), sheet.height()));
    // The top line and the pitch line both run across the sheet.
    const int column = page.width / 2;
    const auto [topLine, pitchLine] = InkRows(page, column, column + 1);
    QPainter painter(&image);
    Line(painter, sheet.topLeft(), QPoint(sheet.right(), sheet.top()), kEdge, 2);
    Line(painter, sheet.topLeft(), QPoint(sheet.left(), sheet.bottom()), kEdge, 2);
    // The length runs through the gap between the captions and the marks;
    // the labels sit on a patch of paper so the print under them cannot hide them.
    const int x = sheet.left() + 104;
    Dimension(painter, QPoint(x, sheet.top() + topLine + 3), QPoint(x, sheet.top() + pitchLine - 3));
    const auto label = [&](int left, int top, std::string_view text) {
        painter.fillRect(left - 2, top - 2, TextWidth(text, 1) + 4, 11, kPaper);
        Text(painter, left, top, text, 1, kGuide);
    };
    label(x + 6, sheet.top() + topLine + 6, "TOP LINE");
    label(x + 6, sheet.top() + pitchLine - 14, "PITCH LINE");
    return image;
}

// The CD-R print: our CD-R2.prn job rendered, its circle found in the render
// and the disc and its hole (15 mm across) drawn around that centre.
struct CdrCircle {
    double centreX;  // in pixels of the render
    double centreY;
};

CdrCircle FindCircle(const vprinter::RgbImage& page) {
    int left = page.width, right = -1, top = page.height, bottom = -1;
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            if (!Dark(page.At(x, y))) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) Fail("CD-R: no circle in the render");
    return {(left + right + 1) / 2.0, (top + bottom + 1) / 2.0};
}

// Ink laid over what is drawn already: each channel multiplied by the ink's
// (integer arithmetic, the same everywhere).
void Overprint(QImage& picture, QPoint at, const vprinter::RgbImage& image) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const QPoint p = at + QPoint(x, y);
            if (!picture.rect().contains(p)) continue;
            const vprinter::Rgb c = image.At(x, y);
            const QRgb under = picture.pixel(p);
            picture.setPixel(p, qRgb(qRed(under) * c.r / 255, qGreen(under) * c.g / 255, qBlue(under) * c.b / 255));
        }
    }
}

constexpr double kDiscRadiusMm = 60.0;
constexpr double kHoleRadiusMm = 7.5;

QImage CdrDisc() {
    constexpr int kDpi = 44;  // the 120 mm disc in 208 pixels
    const vprinter::RgbImage page = RenderJob("CD-R", CdrPrintJob, kDpi);
    const CdrCircle circle = FindCircle(page);
    QImage image = Canvas(240, 222, kBackground);
    const QPoint centre(120, 111);
    const auto px = [](double mm) { return int(std::lround(mm / 25.4 * kDpi)); };
    {
        QPainter painter(&image);
        Disc(painter, centre, px(kDiscRadiusMm), QColor(250, 250, 250));
        Ring(painter, centre, px(kDiscRadiusMm), kEdge, 1);
        Disc(painter, centre, px(kHoleRadiusMm), kBackground);
        Ring(painter, centre, px(kHoleRadiusMm), kEdge, 1);
    }
    // Only the part of the page on the disc: the caption lies off the disc.
    const int side = px(12.0) * 2;
    const QRect part(int(circle.centreX) - side / 2, int(circle.centreY) - side / 2, side, side);
    vprinter::RgbImage crop(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) crop.Set(x, y, page.At(part.left() + x, part.top() + y));
    }
    Overprint(image, centre - QPoint(side / 2, side / 2), crop);
    QPainter painter(&image);
    // The part the other picture enlarges.
    painter.setPen(QPen(kGuide, 1, Qt::DashLine));
    painter.drawRect(QRect(centre + QPoint(px(kHoleRadiusMm) - 4, -6), QSize(12, 12)));
    return image;
}

// The right-hand rim of the hole at 1800 dpi: the printed circle about
// 0.5 mm outside the hole, and the 1 mm limit it must stay within.
QImage CdrHole() {
    constexpr int kFindDpi = 100;
    constexpr int kDpi = 1800;
    const CdrCircle found = FindCircle(RenderJob("CD-R", CdrPrintJob, kFindDpi));
    const std::int64_t centreX = std::llround(found.centreX * vprinter::kTicksPerInch / kFindDpi);
    const std::int64_t centreY = std::llround(found.centreY * vprinter::kTicksPerInch / kFindDpi);
    constexpr int kWidth = 240;
    constexpr int kHeight = 222;
    const auto ticks = [](int pixels) { return std::int64_t(pixels) * vprinter::kTicksPerInch / kDpi; };
    // The view: the hole's rim 60 pixels in from the left.
    const std::int64_t left = centreX + Mm(kHoleRadiusMm) - ticks(60);
    const vprinter::RgbImage render = RenderJob("CD-R", CdrPrintJob, kDpi,
                                                {left, centreY - ticks(kHeight / 2), ticks(kWidth), ticks(kHeight)});
    // The ring's middle on the centre row, from the render itself.
    const int row = kHeight / 2;
    const auto starts = RunStarts(render, row, 1);
    if (starts.empty()) Fail("CD-R: the circle is not in the enlarged view");
    int end = starts.front();
    while (end < render.width && Dark(render.At(end, row))) ++end;
    const int ring = (starts.front() + end) / 2;
    const auto px = [](double mm) { return int(std::lround(mm / 25.4 * kDpi)); };
    const int rimRadius = px(kHoleRadiusMm + 0.5);        // the ring's radius, 8 mm
    const QPoint centre(ring - rimRadius, row);           // far off to the left
    const int hole = ring - px(0.5);                      // the rim on the centre row

    QImage image = Canvas(kWidth, kHeight, QColor(250, 250, 250));
    {
        QPainter painter(&image);
        Disc(painter, centre, px(kHoleRadiusMm), kBackground);
        Ring(painter, centre, px(kHoleRadiusMm), kEdge, 1);
        Ring(painter, centre, px(kHoleRadiusMm + 1.0), kGuide, 1, Qt::DashLine);
    }
    Overprint(image, QPoint(0, 0), render);
    QPainter painter(&image);
    Dimension(painter, QPoint(hole + 1, row - 40), QPoint(ring - 1, row - 40), kMark);
    Dimension(painter, QPoint(hole + 1, row + 40), QPoint(hole + px(1.0) - 1, row + 40));
    // The labels right of the 1 mm limit, clear of the printed ring.
    Text(painter, hole + px(1.0) + 10, row - 47, "0.5mm", 2, kMark);
    Text(painter, hole + px(1.0) + 10, row + 33, "1mm", 2, kGuide);
    return image;
}
// The head ID label on the print head, with an example ID of our own whose
// check character is computed as the program checks it.
std::string ExampleHeadId() {
    const std::string body = "1A2B3CK7M2P5UC";
    head_id::Values values{0x1A, 0x2B, 0x3C};
    for (std::size_t i = 0; i < 7; ++i) values[head_id::kFirstBody + i] = std::uint8_t(head_id::BodyValue(body[6 + i]));
    values[head_id::kGradeIndex] = std::uint8_t(head_id::GradeValue(body[13]));
    return body + head_id::CheckCharacter(head_id::CheckDigit(values));
}

QImage HeadIdLabel() {
    QImage image = Canvas(360, 150, kBackground);
    QPainter painter(&image);
    // The head: its body, the nozzle plate underneath, the ink inlets on top.
    painter.fillRect(QRect(40, 30, 280, 96), QColor(70, 74, 80));
    painter.fillRect(QRect(60, 126, 240, 10), QColor(150, 150, 156));
    for (int i = 0; i < 6; ++i) painter.fillRect(QRect(64 + i * 40, 18, 20, 12), QColor(100, 104, 110));
    // The label: a bar code and the ID under it.
    const QRect label(62, 44, 236, 70);
    painter.fillRect(label, kPaper);
    const std::string id = ExampleHeadId();
    int x = label.left() + 14;
    for (char c : id) {
        for (int bit = 0; bit < 6 && x < label.right() - 14; ++bit) {
            const int width = ((c >> bit) & 1) ? 3 : 1;
            painter.fillRect(x, label.top() + 8, width, 30, kInk);
            x += width + 2;
        }
    }
    CentredText(painter, label.center().x(), label.top() + 48, id, 2);
    return image;
}

// ---------------------------------------------------------------- step buttons

// The first dot panel's five step buttons ("To the edge of left", "To the
// left four points at a time", "Centering", "To the right four points at a
// time", "To the edge of right"): 16 x 16 pixel bitmaps, transparent around
// the ink, drawn without antialiasing so that they stay crisp on a button.
enum class Step { LeftEdge, LeftFour, Centre, RightFour, RightEdge };

QImage StepButton(Step step) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    // A triangle pointing left or right, its tip at x = tip.
    auto triangle = [&painter](int tip, bool left) {
        const int base = left ? tip + 5 : tip - 5;
        const QPoint points[] = {{tip, 8}, {base, 3}, {base, 13}};
        painter.drawPolygon(points, 3);
    };
    switch (step) {
    case Step::LeftEdge:
        painter.drawRect(2, 3, 2, 10);
        triangle(5, true);
        triangle(10, true);
        break;
    case Step::LeftFour:
        triangle(3, true);
        triangle(8, true);
        break;
    case Step::Centre:
        painter.drawRect(7, 2, 2, 12);
        triangle(1 + 5, false);
        triangle(14 - 5, true);
        break;
    case Step::RightFour:
        triangle(12, false);
        triangle(7, false);
        break;
    case Step::RightEdge:
        painter.drawRect(12, 3, 2, 10);
        triangle(10, false);
        triangle(5, false);
        break;
    }
    return image;
}

// The top margin panel's five step buttons ("To the edge of top", "To the top
// six points at a time", "Centering", "To the bottom six points at a time",
// "To the edge of bottom"): the same bitmaps turned a quarter round, so that
// what points left points up. A quarter turn moves whole pixels and stays crisp.
QImage StepButtonUpright(Step step) { return StepButton(step).transformed(QTransform().rotate(90)); }

bool WritePng(const QImage& image, const QDir& out, const char* name) {
    const QString path = out.filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "make-guide-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool WriteJpeg(const QImage& picture, const QDir& out, const char* name) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);  // a compressor error ends the tool
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 92, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QString path = out.filePath(QString::fromLatin1(name));
    std::FILE* file = std::fopen(qPrintable(path), "wb");
    bool written = file != nullptr && std::fwrite(buffer, 1, size, file) == size;
    if (file != nullptr) written = std::fclose(file) == 0 && written;
    std::free(buffer);
    if (!written) {
        std::fprintf(stderr, "make-guide-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-guide-pictures OUTDIR\n");
        return 2;
    }
    QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "make-guide-pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    struct Picture {
        const char* file;
        std::function<QImage()> draw;
    };
    const Picture pictures[] = {
        {"hd-angular.png", HdAngular},
        {"bid.png", Bid},
        {"pw-sensor.png", PwSensor},
        {"first-dot.png", [] { return MarginCases(false); }},
        {"top-margin.png", [] { return MarginCases(true); }},
        {"a4-normal.png", A4Normal},
        {"a4-bid.png", A4Bid},
        {"a4-head-angular.png", A4HeadAngular},
        {"a4-pitch-line.png", A4PitchLine},
        {"cdr-disc.png", CdrDisc},
        {"cdr-hole.png", CdrHole},
        {"step-left-edge.png", [] { return StepButton(Step::LeftEdge); }},
        {"step-left-four.png", [] { return StepButton(Step::LeftFour); }},
        {"step-centre.png", [] { return StepButton(Step::Centre); }},
        {"step-right-four.png", [] { return StepButton(Step::RightFour); }},
        {"step-right-edge.png", [] { return StepButton(Step::RightEdge); }},
        {"step-top-edge.png", [] { return StepButtonUpright(Step::LeftEdge); }},
        {"step-top-six.png", [] { return StepButtonUpright(Step::LeftFour); }},
        {"step-centre-upright.png", [] { return StepButtonUpright(Step::Centre); }},
        {"step-bottom-six.png", [] { return StepButtonUpright(Step::RightFour); }},
        {"step-bottom-edge.png", [] { return StepButtonUpright(Step::RightEdge); }},
    };
    bool written = true;
    try {
        for (const Picture& picture : pictures) written = WritePng(picture.draw(), out, picture.file) && written;
    } catch (const std::exception& error) {
        Fail(error.what());
    }
    written = WriteJpeg(HeadIdLabel(), out, "head-id-label.jpg") && written;
    return written ? 0 : 1;
}
