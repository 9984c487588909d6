#pragma once
// The sub-records graphic objects own: stroke (with its dash record),
// brush, font, font with colour, layout anchors, and the point, rectangle
// and matrix groupings of value cells.

#include "QvGDIBaseObject.h"
#include "QvGDIGradient.h"

#include <memory>
#include <vector>

// Base of stroke and brush: an optional gradient.
class TQvGDIGradientItem {
  public:
    std::unique_ptr<TQvGDIGradient> FGradient;
};

// Dashes, caps, join and miter limit; created when first needed.
class TQvGDIStrokeLine {
  public:
    explicit TQvGDIStrokeLine(TQvGDIBaseObject* owner);
    void Assign(const TQvGDIStrokeLine& source);
    // Standard patterns: 0 none, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    void SetPreset(int preset);

    TQvGDIBaseObject* FOwner;
    std::unique_ptr<TQvGDIValue> FDashes;   // float list, empty
    std::unique_ptr<TQvGDIValue> FOffset;   // float 0
    std::unique_ptr<TQvGDIValue> FStartCap; // line cap, square
    std::unique_ptr<TQvGDIValue> FEndCap;
    std::unique_ptr<TQvGDIValue> FDashCap;
    std::unique_ptr<TQvGDIValue> FJoin;       // line join, round
    std::unique_ptr<TQvGDIValue> FMiterLimit; // float 4
};

// The stroke owns its three cells itself (they are not in the object's
// value list, so positional copies do not reach them).
class TQvGDIStroke : public TQvGDIGradientItem {
  public:
    explicit TQvGDIStroke(TQvGDIBaseObject* owner);
    // Colour, width, opacity, dash record and gradient.
    void Assign(const TQvGDIStroke& source);
    // Only what the source has assigned.
    void AssignConditional(const TQvGDIStroke& source);
    // A stroke counts as set when its colour was written.
    bool IsSet() const { return FColor->Assigned(); }
    TQvGDIStrokeLine* Line(); // creates the dash record on first use
    uint32_t GetColorARGB() const;
    void SetColorARGB(uint32_t argb);

    TQvGDIBaseObject* FOwner;
    std::unique_ptr<TQvGDIValue> FColor;   // $FFFFFF
    std::unique_ptr<TQvGDIValue> FWidth;   // 1
    std::unique_ptr<TQvGDIValue> FOpacity; // 1
    std::unique_ptr<TQvGDIStrokeLine> FLine;
};

// Brush cells live in the object's value list.
class TQvGDIBrush : public TQvGDIGradientItem {
  public:
    explicit TQvGDIBrush(TQvGDIValues& values);
    void AssignGradient(const TQvGDIBrush& source);
    bool IsSet() const { return FColor->Assigned() || FGradient != nullptr; }
    uint32_t GetColorARGB() const;
    void SetColorARGB(uint32_t argb);

    TQvGDIValue* FColor;   // 0
    TQvGDIValue* FOpacity; // 1
};

class TQvGDIFont {
  public:
    explicit TQvGDIFont(TQvGDIValues& values);
    virtual ~TQvGDIFont() = default;
    // Copies the assigned cells of ASource into the unassigned ones here.
    void MergeConditional(const TQvGDIFont& source);

    TQvGDIValue* FName;   // "Arial"
    TQvGDIValue* FSize;   // 12
    TQvGDIValue* FBold;   // false
    TQvGDIValue* FItalic; // false
};

class TQvGDIFontColor : public TQvGDIFont {
  public:
    explicit TQvGDIFontColor(TQvGDIValues& values);
    TQvGDIValue* FColor; // 0
};

class TQvGDIAnchors {
  public:
    explicit TQvGDIAnchors(TQvGDIValues& values);
    TQvGDIValue* FLeft;   // true
    TQvGDIValue* FTop;    // true
    TQvGDIValue* FRight;  // false
    TQvGDIValue* FBottom; // false
};

struct TQvGDIValuePoint {
    TQvGDIValue* FX = nullptr;
    TQvGDIValue* FY = nullptr;
};
using TQvGDIValue2dPoint = TQvGDIValuePoint;

// A rectangle record that owns its cells (coordinate rectangle and view
// box of view-box groups).
class TQvGDIValueRect {
  public:
    TQvGDIValueRect(TQvGDIBaseObject* owner, float x, float y, float width, float height);
    void Assign(const TQvGDIValueRect& source);

    std::unique_ptr<TQvGDIValue> FX, FY, FWidth, FHeight;
    bool FFlip = false;
};

// Rows x columns of float cells in an object's value list.
class TQvGDIValueMatrix {
  public:
    TQvGDIValueMatrix(TQvGDIValues& values, int rows, int cols);
    TQvGDIValue* Cell(int row, int col) const { return FCells.at(size_t(row * FCols + col)); }
    int Rows() const { return FRows; }
    int Cols() const { return FCols; }

  private:
    int FRows, FCols;
    std::vector<TQvGDIValue*> FCells;
};
