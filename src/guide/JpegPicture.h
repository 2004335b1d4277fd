#pragma once
// The one JPEG picture of the program is decoded with libjpeg itself. A file
// that libjpeg cannot read completely (corrupt, truncated, not a JPEG at all)
// gives no picture: the window then simply shows none.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace dazeze::guide {

// The decoded picture as 8-bit RGB, or nothing when libjpeg reports an error
// or a warning (a truncated file only warns, and would show a grey rest).
std::optional<QImage> DecodeJpeg(const QByteArray& bytes);

// The same for a file or a Qt resource path (":/guide/...").
std::optional<QImage> LoadJpeg(const QString& path);

}  // namespace dazeze::guide
