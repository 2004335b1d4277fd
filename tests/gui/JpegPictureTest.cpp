// Our libjpeg decoder: the head ID label picture we ship decodes to its size
// and colours; damaged or foreign data gives no picture and no crash.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <cstdlib>

#include "guide/GuidePicture.h"
#include "guide/JpegPicture.h"

namespace dazeze {
namespace {

QByteArray ShippedJpeg() {
    QFile file(QStringLiteral(":/guide/head-id-label.jpg"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// JPEG is lossy: a flat area comes back within a few steps of its colour.
void ExpectNear(QRgb pixel, int red, int green, int blue) {
    EXPECT_NEAR(qRed(pixel), red, 6);
    EXPECT_NEAR(qGreen(pixel), green, 6);
    EXPECT_NEAR(qBlue(pixel), blue, 6);
}

TEST(JpegPictureTest, DecodesTheShippedHeadIdLabel) {
    const QByteArray bytes = ShippedJpeg();
    ASSERT_FALSE(bytes.isEmpty()) << "the head ID label is built in as a resource";
    const std::optional<QImage> image = guide::DecodeJpeg(bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), QSize(360, 150));
    ExpectNear(image->pixel(4, 4), 228, 230, 234);     // the surround
    ExpectNear(image->pixel(48, 100), 70, 74, 80);     // the head's body
    ExpectNear(image->pixel(180, 50), 255, 255, 255);  // the label above its bar code
    // The loader the panels use goes through the same decoder.
    EXPECT_EQ(guide::LoadGuidePicture(QStringLiteral("head-id-label.jpg")).size(), QSize(360, 150));
}

TEST(JpegPictureTest, RefusesDamagedOrForeignData) {
    const QByteArray shipped = ShippedJpeg();
    ASSERT_GT(shipped.size(), 1000);
    QByteArray garbage(4096, '\0');
    std::srand(7);
    for (char& byte : garbage) byte = char(std::rand() & 0xFF);
    QByteArray markerThenGarbage = QByteArray("\xFF\xD8", 2) + garbage;
    QByteArray noSize = shipped;
    // The frame header's height and width: a picture of no size.
    const qsizetype frame = noSize.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    for (int i = 5; i < 9; ++i) noSize[frame + i] = '\0';
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"nothing", QByteArray()},
        {"start marker only", shipped.left(2)},
        {"cut inside the header", shipped.left(100)},
        {"cut in the middle", shipped.left(shipped.size() / 2)},
        {"end marker missing", shipped.left(shipped.size() - 2)},
        {"random bytes", garbage},
        {"start marker and random bytes", markerThenGarbage},
        {"zero width and height", noSize},
        {"a PNG", [] {
             QFile file(QStringLiteral(":/guide/bid.png"));
             return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(guide::DecodeJpeg(c.bytes).has_value()) << c.what;
    }
    EXPECT_FALSE(guide::LoadJpeg(QStringLiteral("/nonexistent/head-id-label.jpg")).has_value());
    EXPECT_TRUE(guide::LoadGuidePicture(QStringLiteral("no-such-picture.jpg")).isNull());
}

}  // namespace
}  // namespace dazeze
