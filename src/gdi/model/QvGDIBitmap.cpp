/*
 * Holds one QImage. Every loader replaces it with the decoded image, or with an empty image when
 * decoding fails. At most 64 MiB is read.
 */
#include "QvGDIBitmap.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {

// Image files larger than this are not read (a drawing's pictures are
// logos and icons).
constexpr qint64 kMaxImageFileBytes = 64ll * 1024 * 1024;

} // namespace

bool TQvGDIBitmap::LoadFromData(const QByteArray& data) {
    QImage image;
    if (!data.isEmpty())
        image.loadFromData(data);
    FBitmap = image;
    return !image.isNull();
}

bool TQvGDIBitmap::LoadFromFile(const QString& filename) {
    QFile file(filename);
    // The size is checked before opening; a file that cannot be opened also clears the bitmap.
    if (file.size() > kMaxImageFileBytes || !file.open(QIODevice::ReadOnly)) {
        Clear();
        return false;
    }
    return LoadFromStream(file);
}

bool TQvGDIBitmap::LoadFromStream(QIODevice& stream) {
    // At most the limit is read, so a longer stream is cut short before decoding.
    return LoadFromData(stream.read(kMaxImageFileBytes));
}

bool TQvGDIBitmap::SaveToStream(QIODevice& stream) const { return FBitmap.save(&stream, "PNG"); }

void TQvGDIBitmap::SetSize(int width, int height) {
    // A zero or negative side clears the bitmap. Otherwise the old content is discarded and the
    // new image starts fully transparent.
    if (width <= 0 || height <= 0) {
        Clear();
        return;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    FBitmap = image;
}
