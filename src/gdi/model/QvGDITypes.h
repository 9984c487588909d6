#pragma once
// Enumerations and constants shared by the whole graphics kit: value types,
// option flags, enumeration kinds, object kinds, units and colour markers.
// The numeric values are stable: they are stored, compared and written.

#include <QString>

#include <cstdint>
#include <stdexcept>

class TQvGDIObject;
class TQvGDIBaseObject;
class TQvGDIValue;
class TQvGDIManager;
class TQvGDIBaseManager;
class TQvGDIGroupBaseObject;

// The kit reports its own faults ("__TODO__", "Values size missmatch", ...)
// with this exception; the text is the program's message.
class EQvGDIError : public std::runtime_error {
  public:
    explicit EQvGDIError(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

  private:
    QString FMessage;
};

enum TQvGDIValueType : uint8_t {
    qgvtBoolean = 0,
    qgvtInteger = 1,
    qgvtFloat = 2,
    qgvtEnum = 3,
    qgvtString = 4,
    qgvtAnsiString = 5,
    qgvtColor = 6,
    qgvtAnimate = 7,
    qgvtTransform = 8,
    qgvtFilename = 9,
    qgvtObjectName = 10,
    qgvtGDIObject = 11,
    qgvtObjStringList = 12,
    qgvtObjFloatList = 13,
    qgvtObjTransform = 14,
};

// Option bits of a value cell.
enum : uint8_t {
    qgvoAssigned = 0x01,
    qgvoDisabled = 0x04,
    qgvoCanNotAnimate = 0x08,
    qgvoValPercent = 0x10,
    qgvoAnimateInline = 0x20,
    qgvoNotOwnsObject = 0x40,
    // A compiled formula reads this cell; its going away must unbind it.
    qgvoFormulaRef = 0x80,
};

enum TQvGDIValueEnumType : uint8_t {
    qgvetGeometryBox = 0,
    qgvetLineCap = 1,
    qgvetLineJoin = 2,
    qgvetAlign = 3,
    qgvetVertAlign = 4,
    qgvetOutOfScale = 5,
    qgvetLayoutAlign = 6,
    qgvetChartSerieKind = 7,
    qgvetChartSerieMarkerType = 8,
    qgvetRotateText = 9,
    qgvetGridLines = 10,
    qgvetCtrlState = 11,
    qgvetUnknown = 12,
};

enum TQvGDIGeometryBox : uint8_t { qggbUser, qggbBounding, qggbFill, qggbStroke, qggbView };
enum TQvGDILineCap : uint8_t { qglcFlat, qglcSquare, qglcRound, qglcTriangle };
enum TQvGDILineJoin : uint8_t { qgljMiter, qgljBevel, qgljRound, qgljMiterOrBevel };
enum TQvGDIAlign : uint8_t { qgaLeading, qgaCenter, qgaTrailing };
enum TQvGDIVertAlign : uint8_t { qgvaLeading, qgvaBaseline, qgvaCenter, qgvaTrailing };
enum TQvGDIOutOfScale : uint8_t { qgosMove, qgosClamp, qgosHide };
enum TQvGDILayoutAlign : uint8_t {
    qglaNone,
    qglaLeft,
    qglaTop,
    qglaRight,
    qglaBottom,
    qglaCenter,
    qglaClient,
    qglaContent,
    qglaFit,
};
enum TQvGDICtrlState : uint8_t { qgcosNormal, qgcosDisabled, qgcosFocused, qgcosClicked };

// 32-bit colour: $RRGGBB in the low 24 bits; two reserved markers.
using TQvGDIColor = uint32_t;
constexpr TQvGDIColor qgcNone = 0xFF000000u;      // nothing is painted
constexpr TQvGDIColor qgcNotAColor = 0xF0000000u; // parsing failed

enum TQvGDIObjectType : uint8_t {
    qgotNone = 0,
    qgotSvg = 1,
    qgotUse = 2,
    qgotGroup = 3,
    qgotClipRect = 4,
    qgotClipPath = 5,
    qgotBrush = 6,
    qgotLine = 7,
    qgotRect = 8,
    qgotRoundRect = 9,
    qgotEllipse = 10,
    qgotTestDebug = 11,
    qgotCircle = 12,
    qgotArc = 13,
    qgotPolyline = 14,
    qgotPolygon = 15,
    qgotPath = 16,
    qgotText = 17,
    qgotZeroText = 18,
    qgotTextSpan = 19,
    qgotTextPath = 20,
    qgotImage = 21,
    qgotMarkerDef = 22,
    qgotSymbol = 23,
    qgotPattern = 24,
    qgotView = 25,
    qgotRoundGauge = 26,
    qgotLinearGauge = 27,
    qgotScrollGauge = 28,
    qgotChart = 29,
    qgotCell = 30,
    qgotRow = 31,
    qgotGrid = 32,
    qgotLayout = 33,
    qgotBitmapGroup = 34,
    qgotControl = 35,
    qgotTextRect = 36,
    qgotTFT = 37,
    qgotCtrl_Start = 38,
    qgotCtrlButton = 39,
    qgotCtrlCheckBox = 40,
    qgotCtrlEdit = 41,
    qgotCtrlSpinEdit = 42,
    qgotCtrlListBox = 43,
    qgotCtrlVListBox = 44,
    qgotCtrlSpinSelect = 45,
    qgotCtrlSpinKeyboard = 46,
    qgotCtrlBarCode = 47,
    qgotCtrl_End = 48,
    qgotTemp = 49,
};
constexpr int qgotCount = 50;

// Display name of each kind; generated ids are built from it.
extern const char* const QvGDIObjectTypeName[qgotCount];

// Kinds whose objects hold children that path lookup descends into.
bool QvGDIIsContainerType(TQvGDIObjectType type);
// The kit's self-painted widgets (kinds 39 to 47).
inline bool QvGDIIsCtrlType(TQvGDIObjectType type) {
    return type >= qgotCtrlButton && type <= qgotCtrlBarCode;
}

enum TQvGDIValueUnit : uint8_t {
    qgvuDefault,
    qgvuPercent,
    qgvuPx,
    qgvuIn,
    qgvuCm,
    qgvuMm,
    qgvuPt,
    qgvuPc,
    qgvuEm,
    qgvuEx,
    qgvuCh,
    qgvuRem,
    qgvuVw,
    qgvuVh,
    qgvuVMin,
    qgvuVMax,
    qgvuDeg,
    qgvuRad,
    qgvuGrad,
    qgvuTurn,
    qgvuS,
    qgvuMs,
    qgvuMin,
    qgvuH,
    qgvuUnknown,
};
constexpr int qgvuCount = qgvuUnknown + 1;
extern const char* const QvGDIValueUnitNames[qgvuCount];
