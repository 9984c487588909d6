#pragma once
// Transform lists ("translate(10,20) rotate(45)") of gradients and objects,
// applied in order, and their 2-D affine matrix.

#include "QvGDITypes.h"

#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

enum TQvGDIMatrixType : uint8_t {
    qgmtTranslate,
    qgmtScale,
    qgmtRotate,
    qgmtSkewX,
    qgmtSkewY,
    qgmtMatrix,
};
extern const char* const QvGDIMatrixTypeName[6];

class TQvGDITransformItem {
  public:
    explicit TQvGDITransformItem(TQvGDIMatrixType type) : FType(type) {}
    virtual ~TQvGDITransformItem() = default;
    virtual std::unique_ptr<TQvGDITransformItem> Clone() const = 0;
    // This step alone, as a matrix for points in row-vector form.
    virtual QTransform Matrix() const = 0;

    TQvGDIMatrixType FType;
    TQvGDIBaseObject* FOwner = nullptr;
    int FTag = 0;
};

class TQvGDITransformRotate : public TQvGDITransformItem {
  public:
    TQvGDITransformRotate() : TQvGDITransformItem(qgmtRotate) {}
    std::unique_ptr<TQvGDITransformItem> Clone() const override;
    QTransform Matrix() const override;
    float FAngle = 0, FPivX = 0, FPivY = 0;
};

class TQvGDITransformTranslate : public TQvGDITransformItem {
  public:
    TQvGDITransformTranslate() : TQvGDITransformItem(qgmtTranslate) {}
    std::unique_ptr<TQvGDITransformItem> Clone() const override;
    QTransform Matrix() const override;
    float FX = 0, FY = 0;
};

class TQvGDITransformScale : public TQvGDITransformItem {
  public:
    TQvGDITransformScale() : TQvGDITransformItem(qgmtScale) {}
    std::unique_ptr<TQvGDITransformItem> Clone() const override;
    QTransform Matrix() const override;
    float FScaleX = 1, FScaleY = 1;
};

class TQvGDITransformSkew : public TQvGDITransformItem {
  public:
    explicit TQvGDITransformSkew(TQvGDIMatrixType type) : TQvGDITransformItem(type) {}
    std::unique_ptr<TQvGDITransformItem> Clone() const override;
    QTransform Matrix() const override;
    float FAngle = 0;
};

class TQvGDITransformSkewX : public TQvGDITransformSkew {
  public:
    TQvGDITransformSkewX() : TQvGDITransformSkew(qgmtSkewX) {}
};

class TQvGDITransformSkewY : public TQvGDITransformSkew {
  public:
    TQvGDITransformSkewY() : TQvGDITransformSkew(qgmtSkewY) {}
};

class TQvGDITransformMatrix : public TQvGDITransformItem {
  public:
    TQvGDITransformMatrix() : TQvGDITransformItem(qgmtMatrix) {}
    std::unique_ptr<TQvGDITransformItem> Clone() const override;
    QTransform Matrix() const override;
    float Fm11 = 1, Fm12 = 0, Fm21 = 0, Fm22 = 1, Fm31 = 0, Fm32 = 0;
};

class TQvGDITransforms {
  public:
    explicit TQvGDITransforms(TQvGDIBaseObject* owner = nullptr) : FOwner(owner) {}
    TQvGDITransforms(const TQvGDITransforms& other);
    TQvGDITransforms& operator=(const TQvGDITransforms& other);

    // Reads a transform list text and appends its steps. Unknown functions
    // and wrong argument counts are reported through the owner's manager
    // and dropped; the rest of the list is read.
    void Add(const QString& text);
    void Add(std::unique_ptr<TQvGDITransformItem> item);
    void Clear() { FItems.clear(); }
    size_t Count() const { return FItems.size(); }
    TQvGDITransformItem* GetItems(size_t index) const { return FItems.at(index).get(); }
    // The whole list as one matrix (first step outermost, as in SVG).
    QTransform Matrix() const;

    TQvGDIBaseObject* FOwner;

  private:
    void Report(const QString& text) const;
    std::vector<std::unique_ptr<TQvGDITransformItem>> FItems;
};
