#pragma once
// The generic SVG layer: parses the XML with the kit's DOM, maps element
// and attribute names to numbers, resolves inline styles and walks the
// tree, calling a begin, text and end handler per recognised element.
// Elements whose names are not recognised are skipped with their content.

#include "QvGDISVGNames.h"

#include "QvXmlVerySimple.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class TXPGDocSVG;

// One element while it is being read. An element sees its own attributes
// and, for presentation attributes (fill, stroke, font, ...), those of its
// ancestors; identity and geometry (id, x, width, href, ...) are its own.
class TSVGObject {
  public:
    TSVGObject(TXPGDocSVG* owner, TSVGObject* parent, TSVGObjectType type)
        : FOwner(owner), FParent(parent), FType(type) {}

    QString AttributeValue(TSVGAttributeType attr) const;
    bool HasAttribute(TSVGAttributeType attr) const { return !AttributeValue(attr).isEmpty(); }
    // Only this element's own attributes.
    bool HasOwnAttribute(TSVGAttributeType attr) const;
    bool FromStyle(TSVGAttributeType attr) const;
    void Clear() { FValues.clear(); }
    // A later value for the same attribute replaces the earlier one.
    void SetAttribute(TSVGAttributeType attr, const QString& value, bool fromStyle);
    const std::vector<TSVGAttributeType>& GetAttributes() const { return FAttributes; }
    TSVGObject* Parent() const { return FParent; }

    TXPGDocSVG* FOwner;
    TSVGObject* FParent;
    TSVGObjectType FType;
    QString FRawText; // own character data as in the file
    QString FText;    // the same, trimmed
    std::vector<TSVGAttributeType> FAttributes;
    std::vector<TSVGAttributeType> FAttrStyle;

  private:
    std::vector<std::pair<TSVGAttributeType, QString>> FValues;
};

// True for attributes an element takes over from its ancestors.
bool SVGAttributeInherits(TSVGAttributeType attr);

class TXPGDocSVG {
  public:
    // Elements nested deeper are skipped (and reported).
    static constexpr int MaxDepth = 256;

    TXPGDocSVG() = default;
    virtual ~TXPGDocSVG() = default;
    TXPGDocSVG(const TXPGDocSVG&) = delete;
    TXPGDocSVG& operator=(const TXPGDocSVG&) = delete;

  protected:
    enum TSVGBegin { sbContinue, sbSkipContent };

    virtual TSVGBegin HandleBeginObject(TQvXmlNode& node, TSVGObject& object) = 0;
    virtual void HandleEndObject(TQvXmlNode& node, TSVGObject& object) = 0;
    virtual void HandleText(const QString&) {}
    virtual void ReportError(const QString& text) = 0;

    // Parses AData and walks every top-level node.
    void ReadDocument(const QByteArray& data);

    TQvXmlVerySimple FXML;
    std::vector<TSVGObject*> FObjStack;

  private:
    void Walk(TQvXmlNode& parent, TSVGObject* parentObject, int depth);
    void AssignAttributes(TQvXmlNode& node, TSVGObject& object) const;
    bool FDepthReported = false;
};
