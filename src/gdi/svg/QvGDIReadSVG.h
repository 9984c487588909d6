#pragma once
// TQvGDIReadSVG reads an SVG drawing (with the kit's qv: extension
// elements) into the object tree of a TQvGDIManager. Faults in the input
// are reported through the manager's Error and reading goes on; the
// elements the kit does not support ("style", "textPath", ...) throw
// EQvGDIError("__TODO__").

#include "QvGDIManager.h"
#include "XPGDocSVG.h"

#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

enum TQvGDIReadSVGOption : uint8_t { qgrsoDeleteEmptyTexts = 0x01 };

class TQvGDIReadSVG : public TXPGDocSVG {
  public:
    TQvGDIReadSVG(TQvGDIManager* manager, float ppiX = 96, float ppiY = 96);
    ~TQvGDIReadSVG() override;

    // Relative image references are looked up beside the file.
    void LoadFromFile(const QString& filename);
    // With AGroup, the content is appended to that container and the
    // outermost svg element contributes no attributes.
    void LoadFromStream(QIODevice& stream, TQvGDIGroupObject* group = nullptr);
    void LoadFromBytes(const QByteArray& data, TQvGDIGroupObject* group = nullptr);
    // A drawing of the program's resources, by name without regard to case.
    void LoadFromResource(const QString& name);
    // Folder for relative image references when reading from a stream.
    void SetSvgDir(const QString& dir) { FSvgDir = dir; }

    uint8_t FOptions = qgrsoDeleteEmptyTexts;
    const QString& CSSFile() const { return FCSSFile; }
    const QString& Description() const { return FDescription; }
    bool HasQvNamespace() const { return FHasQvNamespace; }
    bool HasTransforms() const { return FHasTransforms; }

  protected:
    TSVGBegin HandleBeginObject(TQvXmlNode& node, TSVGObject& object) override;
    void HandleEndObject(TQvXmlNode& node, TSVGObject& object) override;
    void ReportError(const QString& text) override;

  private:
    struct RefFixup {
        TQvGDIObject* FObject;
        QString FRef;
    };
    struct GradFixup {
        TQvGDIObject* FObject;
        bool FStroke;
        QString FId;
        float FOpacity;
    };
    struct GradientSource {
        std::unique_ptr<TQvGDIGradient> FGradient;
        QString FHRef;       // gradient this one takes missing parts from
        QSet<int> FGiven;    // attribute types written on the element
    };

    void Reset();
    TQvGDIGroupBaseObject* CurrentGroup() const;
    template <class T> T* AddObject(std::unique_ptr<T> object);
    void PushGroup(TQvGDIGroupBaseObject* group) { FGroups.push_back(group); }

    // Attribute steps shared by the element handlers.
    void ReadCommon(TQvGDIObject& object, const TSVGObject& svg);
    void ReadStroke(TQvGDIStrokeObject& object, const TSVGObject& svg);
    void ReadFill(TQvGDIFillObject& object, const TSVGObject& svg);
    void ReadAnchors(TQvGDIRectBaseObject& object, const TSVGObject& svg);
    void ReadFont(TQvGDIFont& font, const TSVGObject& svg);
    void ReadFillObject(TQvGDIFillObject& object, const TSVGObject& svg);
    void ReadRect(TQvGDIRectBaseObject& object, const TSVGObject& svg);
    // A plain number into a float cell when the attribute is present (an
    // "=" text becomes the cell's expression); not a number gives ADef.
    bool ReadNumber(TQvGDIValue* cell, const TSVGObject& svg, TSVGAttributeType attr,
                    float def = 0);
    bool ReadExpression(TQvGDIValue* cell, const QString& text);

    void BeginSvg(TSVGObject& svg);
    void BeginRect(TSVGObject& svg);
    void BeginPoly(TSVGObject& svg, bool polygon);
    void BeginText(TSVGObject& svg, bool span);
    void ReadTextAttributes(TQvGDITextBaseObject& text, const TSVGObject& svg);
    void EndText();
    void BeginImage(TSVGObject& svg);
    void BeginControl(TSVGObject& svg);
    void BeginBarCode(TSVGObject& svg);
    void BeginCheckBox(TSVGObject& svg);
    TSVGBegin BeginGradient(TSVGObject& svg);
    void BeginStop(TSVGObject& svg);
    void AttachGradient(TQvGDIFillObject& object, bool stroke, const QString& id, float opacity);
    void ResolveGradients();
    void ResolveReferences();
    void ForgetObject(const TQvGDIObject* object);

    TQvGDIManager* FManager;
    float FPPIX, FPPIY;
    QString FCSSFile;
    std::vector<TQvGDIObject*> FObjects; // per open element, nullptr when none
    std::vector<TQvGDIGroupBaseObject*> FGroups;
    int FDefs = 0;
    std::vector<RefFixup> FRefFixup;
    std::vector<GradFixup> FGradFixup;
    QHash<QString, std::shared_ptr<GradientSource>> FGradients;
    GradientSource* FCurrGradient = nullptr;
    std::vector<TQvGDITextBaseObject*> FTextSpans; // open text and spans
    QString FDescription;
    QString FSvgDir;
    bool FHasQvNamespace = false;
    bool FHasVersion = false;
    bool FHasTransforms = false;
    bool FSeenRoot = false;
    TQvGDIGroupObject* FOnlyObjects = nullptr;
};
