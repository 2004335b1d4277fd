// The committed guide pictures are exactly what make-guide-pictures makes:
// a picture, job or renderer changed without regenerating resources/guide
// fails here. And the head angular picture shows the marks as the renderer
// puts them, not as someone drew them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "TestBench.h"
#include "print/DazezeAdjustPattern.h"
#include "virtual/PageRenderer.h"

namespace dazeze {
namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(GuidePicturesTest, CommittedPicturesAreWhatTheToolDraws) {
    QTemporaryDir fresh;
    ASSERT_TRUE(fresh.isValid());
    QProcess tool;
    tool.start(QStringLiteral(DAZEZE_GUIDE_PICTURES_TOOL), {fresh.path()});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QDir committed(QStringLiteral(DAZEZE_SOURCE_DIR "/resources/guide"));
    const QStringList drawn = QDir(fresh.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(drawn.size(), 22);
    EXPECT_EQ(committed.entryList(QDir::Files, QDir::Name), drawn) << "no picture missing, none left over";
    for (const QString& name : drawn) {
        SCOPED_TRACE(name.toStdString());
        const QString mine = committed.filePath(name);
        const QString theirs = QDir(fresh.path()).filePath(name);
        if (name.endsWith(QStringLiteral(".png"))) {
            // Pixels, not bytes: the PNG compressor may differ between builds.
            const QImage a = QImage(mine).convertToFormat(QImage::Format_ARGB32);
            const QImage b = QImage(theirs).convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(b.isNull());
            EXPECT_EQ(a, b) << "regenerate with make-guide-pictures resources/guide";
        } else {
            const QByteArray b = Bytes(theirs);
            ASSERT_FALSE(b.isEmpty());
            EXPECT_EQ(Bytes(mine), b) << "regenerate with make-guide-pictures resources/guide";
        }
    }
}

bool Dark(QRgb pixel) { return qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64; }

// Where each dark run of at least `minimum` pixels of a render row begins.
std::vector<int> BarStarts(const vprinter::RgbImage& image, int row, int minimum) {
    std::vector<int> starts;
    for (int x = 0; x < image.width;) {
        const vprinter::Rgb c = image.At(x, row);
        if (!(c.r < 64 && c.g < 64 && c.b < 64)) {
            ++x;
            continue;
        }
        const int start = x;
        for (; x < image.width; ++x) {
            const vprinter::Rgb d = image.At(x, row);
            if (!(d.r < 64 && d.g < 64 && d.b < 64)) break;
        }
        if (x - start >= minimum) starts.push_back(start);
    }
    return starts;
}

TEST(GuidePicturesTest, HeadAngularPictureShowsTheRenderedMarkOffsets) {
    // The pattern rendered here at 2880 dpi, independently of the tool: the
    // test half of each mark stands off its reference half by some pixels.
    test::TestBench bench;
    bench.printer.KeepTray(false);
    bench.Connect();
    ASSERT_EQ(HeadAngularPattern(bench.context), result::kSuccess);
    bench.printer.FinishStream();
    ASSERT_TRUE(bench.printer.StreamErrors().empty());
    vprinter::RenderOptions options;
    options.dpi = 2880;
    options.drawText = false;
    const auto mm = [](double v) { return static_cast<std::int64_t>(v * vprinter::kTicksPerInch / 25.4); };
    options.area = {mm(78), mm(19), mm(45), mm(41)};
    const auto pages = vprinter::RenderPages(bench.printer.Commands(), options);
    ASSERT_EQ(pages.size(), 1u);
    const vprinter::RgbImage& render = pages[0].image;
    // Rows through the reference half and through the test half; the rows
    // of a bar alternate between two widths, so each bar's leftmost start
    // over eight rows.
    auto leftmost = [&](int row) {
        std::vector<int> starts = BarStarts(render, row, 20);
        for (int y = row + 1; y < row + 8; ++y) {
            const std::vector<int> more = BarStarts(render, y, 20);
            if (more.size() != starts.size()) return std::vector<int>{};
            for (std::size_t i = 0; i < starts.size(); ++i) starts[i] = std::min(starts[i], more[i]);
        }
        return starts;
    };
    const std::vector<int> reference = leftmost(render.height / 4);
    const std::vector<int> test = leftmost(render.height * 3 / 4);
    ASSERT_EQ(reference.size(), 10u);
    ASSERT_EQ(test.size(), 10u);
    std::vector<int> rendered;
    for (int m = 0; m < 5; ++m) rendered.push_back(test[2 * m] - reference[2 * m]);
    EXPECT_EQ(rendered, (std::vector<int>{-6, -3, 0, 3, 6}));

    // The committed picture keeps the render's width pixel for pixel in five
    // columns of 84: its upper and lower halves stand off by the same amounts.
    const QImage picture(QStringLiteral(DAZEZE_SOURCE_DIR "/resources/guide/hd-angular.png"));
    ASSERT_EQ(picture.size(), QSize(420, 176));
    auto firstDark = [&](int column, int y) {
        for (int x = column * 84; x < column * 84 + 84; ++x) {
            if (Dark(picture.pixel(x, y))) return x;
        }
        return -1000;
    };
    std::vector<int> shown;
    for (int m = 0; m < 5; ++m) shown.push_back(firstDark(m, 134) - firstDark(m, 12));
    EXPECT_EQ(shown, rendered);
}

}  // namespace
}  // namespace dazeze

namespace dazeze {
namespace {

// The first dot and top margin panels' step buttons find their bitmaps among
// the program's resources: small, ink in the middle, transparent at the corners.
TEST(GuidePicturesTest, StepButtonBitmapsAreBuiltIn) {
    for (const char* name : {"step-left-edge", "step-left-four", "step-centre", "step-right-four", "step-right-edge",
                             "step-top-edge", "step-top-six", "step-centre-upright", "step-bottom-six",
                             "step-bottom-edge"}) {
        SCOPED_TRACE(name);
        const QImage bitmap(QStringLiteral(":/guide/%1.png").arg(QLatin1String(name)));
        ASSERT_FALSE(bitmap.isNull());
        EXPECT_EQ(bitmap.size(), QSize(16, 16));
        EXPECT_EQ(qAlpha(bitmap.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(bitmap.pixel(15, 15)), 0);
        int ink = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) ink += qAlpha(bitmap.pixel(x, y)) == 255;
        }
        EXPECT_GT(ink, 30);
    }
}

}  // namespace
}  // namespace dazeze
