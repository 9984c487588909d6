/*
 * Gradients can be copied only through the copy constructor or Clone, since assignment is deleted
 * and every cell is held by a unique_ptr. The kind is fixed at construction and read through
 * Kind(), which tells callers whether to treat the object as the linear or the radial subclass.
 */
#pragma once
// Gradient records that a stroke or brush can own: stops, spread, units,
// an optional transform, and the linear or radial geometry.

#include "QvGDITransforms.h"
#include "QvGDIValue.h"

#include <QString>

#include <memory>
#include <vector>

// Copying a stop clones all three of its cells instead of sharing them.
class TQvGDIGradientStop {
  public:
    TQvGDIGradientStop();
    TQvGDIGradientStop(const TQvGDIGradientStop& other);

    std::unique_ptr<TQvGDIValue> FColor;   // colour, default black
    std::unique_ptr<TQvGDIValue> FOpacity; // float 1
    std::unique_ptr<TQvGDIValue> FOffset;  // float 0 .. 1
};

enum TQvGDIGradientSpread : uint8_t { qggsPad = 0, qggsReflect = 1, qggsRepeat = 2 };
enum TQvGDIGradientKind : uint8_t { qggkLinear, qggkRadial };

class TQvGDIGradient {
  public:
    explicit TQvGDIGradient(TQvGDIGradientKind kind) : FKind(kind) {}
    TQvGDIGradient(const TQvGDIGradient& other);
    virtual ~TQvGDIGradient() = default;
    // Deleted because the members are unique_ptrs; use Clone or the copy constructor instead.
    TQvGDIGradient& operator=(const TQvGDIGradient&) = delete;

    virtual std::unique_ptr<TQvGDIGradient> Clone() const = 0;
    TQvGDIGradientKind Kind() const { return FKind; }
    TQvGDIGradientStop* AddStop(TQvGDIColor color, float opacity, float offset);
    // Multiplies every stop's opacity by AOpacity.
    void MultOpapcity(float opacity);

    // Not owned by the gradient; copies point at the same object.
    TQvGDIBaseObject* FOwner = nullptr;
    QString FId;
    std::vector<std::unique_ptr<TQvGDIGradientStop>> FStops;
    TQvGDIGradientSpread FSpread = qggsPad;
    bool FBoundingBoxUnits = true;
    std::unique_ptr<TQvGDITransforms> FTransform;

  private:
    // Private and set only by the constructor, so a subclass's kind cannot change after
    // construction.
    TQvGDIGradientKind FKind;
};

class TQvGDILinearGradient : public TQvGDIGradient {
  public:
    TQvGDILinearGradient();
    TQvGDILinearGradient(const TQvGDILinearGradient& other);
    std::unique_ptr<TQvGDIGradient> Clone() const override;

    std::unique_ptr<TQvGDIValue> FX1, FY1, FX2, FY2; // 0, 0, 1, 0
};

class TQvGDIRadialGradient : public TQvGDIGradient {
  public:
    TQvGDIRadialGradient();
    TQvGDIRadialGradient(const TQvGDIRadialGradient& other);
    std::unique_ptr<TQvGDIGradient> Clone() const override;

    std::unique_ptr<TQvGDIValue> FCX, FCY, FR_, FFX, FFY, FFR; // .5 .5 .5 .5 .5 0
};
