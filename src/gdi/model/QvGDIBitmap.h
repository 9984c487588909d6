#pragma once
// The bitmap of image objects: one QImage, loaded from files or streams
// (PNG, JPEG, BMP and whatever else Qt's image readers know).

#include <QImage>
#include <QString>

class QIODevice;

class TQvGDIBitmap {
  public:
    TQvGDIBitmap() = default;
    void Clear() { FBitmap = QImage(); }
    void Assign(const TQvGDIBitmap& source) { FBitmap = source.FBitmap; }
    // False (and an empty bitmap) when the data is not an image.
    bool LoadFromFile(const QString& filename);
    bool LoadFromStream(QIODevice& stream);
    bool LoadFromData(const QByteArray& data);
    // PNG.
    bool SaveToStream(QIODevice& stream) const;
    void SetSize(int width, int height);
    int Width() const { return FBitmap.width(); }
    int Height() const { return FBitmap.height(); }
    bool IsEmpty() const { return FBitmap.isNull(); }
    const QImage& Bitmap() const { return FBitmap; }
    void SetBitmap(const QImage& image) { FBitmap = image; }

  private:
    QImage FBitmap;
};
