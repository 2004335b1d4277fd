// make-guide-pictures: draws the example pictures of the guidance windows and
// the head ID label picture of the head ID panel, as schematic drawings of
// our own patterns:
//
//   make-guide-pictures OUTDIR      (the committed ones: resources/guide)
//
// Everything is drawn without antialiasing and every letter comes from the
// small pixel font below, never from a system font, so that the pictures are
// the same on every machine and a test can compare the committed files with
// a fresh drawing. The PNG files are written by Qt; the head ID label is a
// JPEG written with libjpeg's compressor, since the panel decodes it with
// libjpeg.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <jpeglib.h>

#include "link/HeadIdCode.h"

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

// Head angular: the upper and lower half of each mark are printed by the two
// ends of the nozzle rows; only the right value gives one straight line.
void HeadAngularMarks(QPainter& painter, int left, int spacing, int top, int halfHeight, int first, int last,
                      int straight, int shiftPerStep) {
    for (int value = first; value <= last; ++value) {
        const int x = left + (value - first) * spacing;
        const int shift = (value - straight) * shiftPerStep;
        painter.fillRect(x - 1, top, 3, halfHeight, kInk);
        painter.fillRect(x - 1 + shift, top + halfHeight, 3, halfHeight, kInk);
    }
}

QImage HdAngular() {
    QImage image = Canvas(420, 176);
    QPainter painter(&image);
    HeadAngularMarks(painter, 30, 60, 16, 56, -3, 3, 0, 5);
    for (int value = -3; value <= 3; ++value) {
        const int x = 30 + (value + 3) * 60;
        painter.fillRect(x, 134, 1, 6, kEdge);
    }
    for (const int value : {-3, 0, 3}) CentredText(painter, 30 + (value + 3) * 60, 146, std::to_string(value), 2);
    Ring(painter, QPoint(210, 72), 22, kMark, 2);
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

// A sheet seen from above, in the middle of a grey surround.
QRect Sheet(QPainter& painter, const QRect& sheet) {
    painter.fillRect(sheet, kPaper);
    painter.setPen(QPen(kEdge, 1));
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::NoPen);
    return sheet;
}

QImage PwSensor() {
    QImage image = Canvas(420, 236, kBackground);
    QPainter painter(&image);
    const QRect sheet = Sheet(painter, QRect(140, 20, 150, 194));
    // The printed frame; each edge carries its scale, read where the frame
    // line meets the sheet's edge.
    const QRect frame = sheet.adjusted(14, 16, -14, -16);
    painter.setPen(QPen(kInk, 2));
    painter.drawRect(frame);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        painter.fillRect(frame.left() + 20 + i * 10, frame.top() - 6, 1, 6, kInk);
        painter.fillRect(frame.left() + 20 + i * 10, frame.bottom() + 1, 1, 6, kInk);
    }
    for (int i = 0; i < 14; ++i) {
        painter.fillRect(frame.left() - 6, frame.top() + 20 + i * 10, 6, 1, kInk);
        painter.fillRect(frame.right() + 1, frame.top() + 20 + i * 10, 6, 1, kInk);
    }
    CentredText(painter, sheet.center().x(), 2, "TOP 2", 2, kGuide);
    CentredText(painter, sheet.center().x(), 219, "BOTTOM -1", 2, kGuide);
    Text(painter, 14, sheet.center().y() - 7, "LEFT 5", 2, kGuide);
    Text(painter, 310, sheet.center().y() - 7, "RIGHT 3", 2, kGuide);
    ArrowHead(painter, QPoint(sheet.left() - 6, sheet.center().y()), 1, 0, kGuide);
    ArrowHead(painter, QPoint(sheet.right() + 8, sheet.center().y()), -1, 0, kGuide);
    return image;
}

// Three cases side by side: the printed line at the target, too near the
// edge (enter a higher value), too far from it (enter a lower value).
QImage MarginCases(bool fromTop, std::string_view target) {
    QImage image = Canvas(508, 196, kBackground);
    QPainter painter(&image);
    constexpr int kCase = 169;
    constexpr int kTarget = 60;
    const int offsets[] = {kTarget, 32, 92};
    for (int i = 0; i < 3; ++i) {
        const int x0 = i * kCase;
        const QRect sheet = fromTop ? QRect(x0 + 12, 24, kCase - 24, 168) : QRect(x0 + 24, 12, kCase - 36, 180);
        painter.fillRect(sheet, kPaper);
        const int edge = fromTop ? sheet.top() : sheet.left();
        if (fromTop) {
            Line(painter, QPoint(sheet.left(), edge), QPoint(sheet.right(), edge), kEdge, 2);
            Line(painter, QPoint(sheet.left(), edge + kTarget), QPoint(sheet.right(), edge + kTarget), kGuide, 1,
                 Qt::DashLine);
            painter.fillRect(sheet.left() + 20, edge + offsets[i] - 1, sheet.width() - 40, 3, kInk);
            Dimension(painter, QPoint(sheet.left() + 10, edge + 1), QPoint(sheet.left() + 10, edge + kTarget - 1));
            if (i == 0) Text(painter, sheet.left() + 24, edge + 24, target, 2, kGuide);
            if (i > 0) {
                const int dy = i == 1 ? 1 : -1;
                const int x = sheet.right() - 14;
                Line(painter, QPoint(x, edge + offsets[i] + dy * 6), QPoint(x, edge + kTarget - dy * 8), kMark, 2);
                ArrowHead(painter, QPoint(x, edge + kTarget - dy * 2), 0, dy, kMark);
            }
        } else {
            Line(painter, QPoint(edge, sheet.top()), QPoint(edge, sheet.bottom()), kEdge, 2);
            Line(painter, QPoint(edge + kTarget, sheet.top()), QPoint(edge + kTarget, sheet.bottom()), kGuide, 1,
                 Qt::DashLine);
            painter.fillRect(edge + offsets[i] - 1, sheet.top() + 40, 3, sheet.height() - 56, kInk);
            Dimension(painter, QPoint(edge + 1, sheet.top() + 12), QPoint(edge + kTarget - 1, sheet.top() + 12));
            if (i == 0) CentredText(painter, edge + kTarget / 2, sheet.top() + 20, target, 2, kGuide);
            if (i > 0) {
                const int dx = i == 1 ? 1 : -1;
                const int y = sheet.bottom() - 8;
                Line(painter, QPoint(edge + offsets[i] + dx * 6, y), QPoint(edge + kTarget - dx * 8, y), kMark, 2);
                ArrowHead(painter, QPoint(edge + kTarget - dx * 2, y), dx, 0, kMark);
            }
        }
    }
    return image;
}

QImage A4Normal() {
    QImage image = Canvas(420, 236, kBackground);
    QPainter painter(&image);
    const QRect sheet = Sheet(painter, QRect(134, 10, 152, 216));
    const QRect printed = sheet.adjusted(16, 18, -16, -18);
    // Beta blocks, a dot field and the text lines of the sheet.
    const QColor blocks[] = {QColor(0, 160, 220), QColor(220, 0, 140), QColor(240, 200, 0), kInk};
    for (int i = 0; i < 4; ++i) painter.fillRect(printed.left() + i * 30, printed.top(), 28, 40, blocks[i]);
    for (int y = printed.top() + 50; y < printed.top() + 110; y += 4) {
        for (int x = printed.left() + (y / 4 % 2) * 2; x < printed.right(); x += 4) painter.fillRect(x, y, 1, 1, kInk);
    }
    for (int y = printed.top() + 120; y < printed.bottom() - 4; y += 9) {
        painter.fillRect(printed.left(), y, printed.width() - (y % 5) * 10, 3, QColor(90, 90, 90));
    }
    painter.setPen(QPen(kInk, 1));
    painter.drawRect(printed);
    painter.setPen(Qt::NoPen);
    // The four margins between the sheet's edge and the print.
    Dimension(painter, QPoint(sheet.center().x() + 40, sheet.top() + 1), QPoint(sheet.center().x() + 40, printed.top() - 1));
    Dimension(painter, QPoint(sheet.center().x() + 40, printed.bottom() + 1),
              QPoint(sheet.center().x() + 40, sheet.bottom() - 1));
    Dimension(painter, QPoint(sheet.left() + 1, sheet.center().y()), QPoint(printed.left() - 1, sheet.center().y()));
    Dimension(painter, QPoint(printed.right() + 1, sheet.center().y()), QPoint(sheet.right() - 1, sheet.center().y()));
    Text(painter, sheet.right() + 12, sheet.top() + 2, "TOP", 2, kGuide);
    Text(painter, sheet.right() + 12, sheet.bottom() - 14, "BOTTOM", 2, kGuide);
    Text(painter, sheet.left() - 12 - TextWidth("LEFT", 2), sheet.center().y() - 7, "LEFT", 2, kGuide);
    Text(painter, sheet.right() + 12, sheet.center().y() - 7, "RIGHT", 2, kGuide);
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

QImage A4HeadAngular() {
    QImage image = Canvas(280, 100);
    QPainter painter(&image);
    HeadAngularMarks(painter, 60, 80, 8, 32, -1, 1, 0, 6);
    CentredText(painter, 140, 78, "X", 2);
    Ring(painter, QPoint(140, 40), 20, kMark, 2);
    return image;
}

// The top left of the sheet: the top line and the first dot line 3 mm from
// the edges, and the accumulated pitch line far down the sheet.
QImage A4PitchLine() {
    QImage image = Canvas(240, 298, kBackground);
    QPainter painter(&image);
    const QRect sheet(20, 20, 220, 278);
    painter.fillRect(sheet, kPaper);
    Line(painter, sheet.topLeft(), QPoint(sheet.right(), sheet.top()), kEdge, 2);
    Line(painter, sheet.topLeft(), QPoint(sheet.left(), sheet.bottom()), kEdge, 2);
    const int topLine = sheet.top() + 36;
    const int firstDot = sheet.left() + 36;
    const int pitchLine = sheet.bottom() - 30;
    painter.fillRect(firstDot, topLine - 1, sheet.right() - firstDot - 10, 3, kInk);
    painter.fillRect(firstDot - 1, topLine, 3, 70, kInk);
    painter.fillRect(firstDot, pitchLine - 1, sheet.right() - firstDot - 10, 3, kInk);
    Dimension(painter, QPoint(firstDot + 60, sheet.top() + 1), QPoint(firstDot + 60, topLine - 2));
    Text(painter, firstDot + 66, sheet.top() + 12, "3mm", 2, kGuide);
    Dimension(painter, QPoint(sheet.left() + 1, topLine + 50), QPoint(firstDot - 2, topLine + 50));
    Text(painter, sheet.left() + 2, topLine + 58, "3mm", 2, kGuide);
    Dimension(painter, QPoint(firstDot + 120, topLine + 2), QPoint(firstDot + 120, pitchLine - 2));
    return image;
}

// The dummy disc: the circle printed around its hole.
QImage CdrDisc() {
    QImage image = Canvas(240, 222, kBackground);
    QPainter painter(&image);
    const QPoint centre(120, 111);
    Disc(painter, centre, 104, QColor(250, 250, 250));
    Ring(painter, centre, 104, kEdge, 1);
    Disc(painter, centre, 18, kBackground);
    Ring(painter, centre, 18, kEdge, 1);
    Ring(painter, centre, 22, kInk, 2);
    // The part the other picture enlarges.
    painter.setPen(QPen(kGuide, 1, Qt::DashLine));
    painter.drawRect(QRect(centre - QPoint(32, 32), QSize(64, 64)));
    painter.setPen(Qt::NoPen);
    return image;
}

// The hole enlarged: the printed circle about 0.5 mm from the hole, and the
// 1 mm limit it must stay within.
QImage CdrHole() {
    QImage image = Canvas(240, 222, QColor(250, 250, 250));
    QPainter painter(&image);
    const QPoint centre(120, 104);
    constexpr int kHole = 50;
    constexpr int kPerMm = 36;
    Disc(painter, centre, kHole, kBackground);
    Ring(painter, centre, kHole, kEdge, 1);
    Ring(painter, centre, kHole + kPerMm, kGuide, 1, Qt::DashLine);
    Ring(painter, centre, kHole + kPerMm / 2, kInk, 3);
    Dimension(painter, QPoint(centre.x() + kHole + 1, centre.y()),
              QPoint(centre.x() + kHole + kPerMm / 2 - 2, centre.y()), kMark);
    Dimension(painter, QPoint(centre.x() - kHole - 1, centre.y()), QPoint(centre.x() - kHole - kPerMm + 1, centre.y()));
    Text(painter, 4, 196, "1mm", 2, kGuide);
    Text(painter, 150, 196, "0.5mm", 2, kMark);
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
        {"first-dot.png", [] { return MarginCases(false, "3mm"); }},
        {"top-margin.png", [] { return MarginCases(true, "3.0mm"); }},
        {"a4-normal.png", A4Normal},
        {"a4-bid.png", A4Bid},
        {"a4-head-angular.png", A4HeadAngular},
        {"a4-pitch-line.png", A4PitchLine},
        {"cdr-disc.png", CdrDisc},
        {"cdr-hole.png", CdrHole},
    };
    bool written = true;
    for (const Picture& picture : pictures) written = WritePng(picture.draw(), out, picture.file) && written;
    written = WriteJpeg(HeadIdLabel(), out, "head-id-label.jpg") && written;
    return written ? 0 : 1;
}
