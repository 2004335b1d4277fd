#pragma once
// The guide pictures are built into the program as Qt resources under
// ":/guide/" (from resources/guide/). PNG files are read by Qt; the JPEG
// picture goes through our libjpeg decoder.

#include <QPixmap>
#include <QString>

namespace dazeze::guide {

inline constexpr const char* kPictureRoot = ":/guide/";

// The picture, or a null pixmap when it is missing or cannot be decoded.
QPixmap LoadGuidePicture(const QString& file);

}  // namespace dazeze::guide
