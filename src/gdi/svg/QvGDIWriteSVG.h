#pragma once
// TQvGDIWriteSVG writes the object tree of a TQvGDIManager as an SVG file
// with the kit's qv: extension elements, in the layout the kit has always
// written (CR line ends, two blanks per level, attributes in a fixed order)
// and in a form TQvGDIReadSVG reads back into the same objects. One writer
// serves one save at a time; every save numbers its gradients afresh.

#include "QvGDIManager.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>

#include <optional>

class TQvGDIWriteSVG {
  public:
    // The vendor namespace the reader recognises the kit's files by.
    static constexpr const char* QvNamespace = "urn:lastnota:qv";

    explicit TQvGDIWriteSVG(TQvGDIManager* manager);

    // Replaces the file only when the whole drawing was written; throws
    // EQvGDIError with the reason otherwise and leaves the old file as it was.
    void SaveToFile(const QString& filename);
    // Writes at the device's position; throws EQvGDIError when the device
    // does not take every byte.
    void SaveToStream(QIODevice& stream);
    // The file's bytes.
    QByteArray SaveToBytes();

    int Decimals() const { return FDecimals; }
    void SetDecimals(int decimals) { FDecimals = decimals; }
    bool EmbeddedImages() const { return FEmbeddedImages; }
    // Images as BMP data in the file instead of their references.
    void SetEmbeddedImages(bool embedded) { FEmbeddedImages = embedded; }
    const QString& CSSFile() const { return FCSSFile; }
    // A style sheet to link; empty for none.
    void SetCSSFile(const QString& name) { FCSSFile = name; }
    // Only these objects are written, in this order.
    void SetSelections(const TQvGDIObjectList& objects) { FSelections = objects; }
    void ClearSelections() { FSelections.reset(); }

  private:
    // Element forms; each takes the attributes collected so far.
    void Indent(int level);
    void Empty(int level, const char* name);
    void Start(int level, const char* name);
    void End(int level, const char* name);
    void WithText(int level, const char* name, const QString& text);

    // Attributes of the element being built.
    void Attr(const char* name, QStringView text);
    void AttrRaw(const char* name, const char* text);
    void AttrNumber(const char* name, double value);
    void AttrFormula(const char* name, const TQvGDIValue* cell);
    void AttrValue(const char* name, const TQvGDIValue* cell);
    // The cell's number, or its formula, unless it holds ADefault.
    void AttrFloatUnless(const char* name, const TQvGDIValue* cell, float def);
    void AttrColor(const char* name, const TQvGDIValue* cell, bool writeNone);
    void AttrGradient(const char* name, const TQvGDIGradient* gradient);

    void AttrCommon(const TQvGDIObject& object);
    void AttrStroke(const TQvGDIStrokeObject& object);
    void AttrFill(const TQvGDIFillObject& object);
    void AttrPaint(const TQvGDIFillObject& object);
    // AInherited: the font a reader would take unstated values from.
    void AttrFont(const TQvGDIFont& font, const TQvGDIFont* inherited = nullptr);
    void AttrEvents(const TQvGDIObject& object);
    void AttrRect(const TQvGDIRectBaseObject& object, bool always);
    void AttrAnchors(const TQvGDIRectBaseObject& object);
    void AttrPoints(const TQvGDIPolyCoordObject& object);
    void AttrCtrlState(const TQvGDICtrlObject& object);
    void AttrImageRef(const TQvGDIImageObject& image);

    void WriteRoot(const TQvGDISvgObject& root, int level, bool outermost);
    void WriteDefs();
    void CollectGradients(const TQvGDIObject& object);
    // Stop opacities are written divided by AStopDivisor.
    void WriteGradient(const TQvGDIGradient& gradient, const QByteArray& id, float stopDivisor);
    void WriteGroup(const TQvGDIGroupBaseObject& group, int level);
    void WriteMember(const TQvGDIObject& object, int level);
    void WriteObject(const TQvGDIObject& object, int level);
    void WriteText(const TQvGDITextBaseObject& text, int level);
    // The element with the attributes collected, its text and its spans.
    void WriteInline(const char* name, const TQvGDITextBaseObject& text);
    void AttrTextCommon(const TQvGDITextBaseObject& text, bool span);

    TQvGDIManager* FManager;
    QByteArray FOut;
    QByteArray FAttrs;
    int FDecimals = 2;
    QHash<const TQvGDIGradient*, QByteArray> FDefs;
    // Gradients in the order written, each with its stop divisor.
    std::vector<std::pair<const TQvGDIGradient*, float>> FDefsOrder;
    int FDefsCount = 0;
    std::optional<TQvGDIObjectList> FSelections;
    bool FEmbeddedImages = false;
    QString FCSSFile;
};
