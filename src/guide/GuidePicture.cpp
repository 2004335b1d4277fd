/*
 * Turns a guide picture's file name into a pixmap, choosing the decoder by the name's extension.
 */
#include "guide/GuidePicture.h"

#include <QImage>

#include "guide/JpegPicture.h"

namespace dazeze::guide {

QPixmap LoadGuidePicture(const QString& file) {
    const QString path = QString::fromLatin1(kPictureRoot) + file;
    // Only a .jpg name, in any letter case, goes to LoadJpeg; every other name is read as PNG.
    if (file.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive)) {
        const std::optional<QImage> image = LoadJpeg(path);
        return image ? QPixmap::fromImage(*image) : QPixmap();
    }
    QImage image;
    if (!image.load(path, "PNG")) return QPixmap();
    return QPixmap::fromImage(image);
}

}  // namespace dazeze::guide
