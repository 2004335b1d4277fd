// The committed guide pictures are exactly what make-guide-pictures draws:
// a drawing changed without regenerating resources/guide fails here.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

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
    ASSERT_EQ(drawn.size(), 12);
    EXPECT_EQ(committed.entryList(QDir::Files, QDir::Name), drawn) << "no picture missing, none left over";
    for (const QString& name : drawn) {
        SCOPED_TRACE(name.toStdString());
        const QString mine = committed.filePath(name);
        const QString theirs = QDir(fresh.path()).filePath(name);
        if (name.endsWith(QStringLiteral(".png"))) {
            // Pixels, not bytes: the PNG compressor may differ between builds.
            const QImage a = QImage(mine).convertToFormat(QImage::Format_RGB32);
            const QImage b = QImage(theirs).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(b.isNull());
            EXPECT_EQ(a, b) << "regenerate with make-guide-pictures resources/guide";
        } else {
            const QByteArray b = Bytes(theirs);
            ASSERT_FALSE(b.isEmpty());
            EXPECT_EQ(Bytes(mine), b) << "regenerate with make-guide-pictures resources/guide";
        }
    }
}

}  // namespace
}  // namespace dazeze
