/*
 * Reads SVG bytes into the kit's DOM and walks its elements depth first. For each recognised
 * element it builds a TSVGObject on the stack, fills it from plain attributes and style
 * declarations, and calls the subclass's begin handler, then walks the children, then calls the
 * end handler. Text nodes go to HandleText. FObjStack holds the chain of open objects so handlers
 * can look upward, and each object exists only while its element is visited.
 */
#include "XPGDocSVG.h"

#include <QStringList>

#include <algorithm>

// An own value wins even when it is empty. Only an attribute never set on this element is looked
// up on ancestors, and only when SVGAttributeInherits accepts it.
QString TSVGObject::AttributeValue(TSVGAttributeType attr) const {
    for (const auto& [type, value] : FValues)
        if (type == attr)
            return value;
    if (FParent && SVGAttributeInherits(attr))
        return FParent->AttributeValue(attr);
    return QString();
}

// An attribute set to an empty string counts as absent here, whereas in AttributeValue the same
// empty value still stops the ancestor lookup.
bool TSVGObject::HasOwnAttribute(TSVGAttributeType attr) const {
    for (const auto& [type, value] : FValues)
        if (type == attr)
            return !value.isEmpty();
    return false;
}

bool TSVGObject::FromStyle(TSVGAttributeType attr) const {
    return std::find(FAttrStyle.begin(), FAttrStyle.end(), attr) != FAttrStyle.end();
}

// FAttributes keeps the order in which attributes were first set and lists each one once.
// FAttrStyle records only whether the latest assignment came from a style declaration. Example:
// style="fill:red" followed by fill="blue" leaves blue with FromStyle(fill) false.
void TSVGObject::SetAttribute(TSVGAttributeType attr, const QString& value, bool fromStyle) {
    auto it = std::find_if(FValues.begin(), FValues.end(),
                           [attr](const auto& entry) { return entry.first == attr; });
    if (it == FValues.end()) {
        FValues.emplace_back(attr, value);
        FAttributes.push_back(attr);
    } else {
        it->second = value;
    }
    const auto styled = std::find(FAttrStyle.begin(), FAttrStyle.end(), attr);
    if (fromStyle && styled == FAttrStyle.end())
        FAttrStyle.push_back(attr);
    else if (!fromStyle && styled != FAttrStyle.end())
        FAttrStyle.erase(styled);
}

// Identity, geometry, link, gradient, stop, event and qv: attributes stay with their element. Any
// type not listed here falls to default and inherits.
bool SVGAttributeInherits(TSVGAttributeType attr) {
    switch (attr) {
    case satId:
    case satClass:
    case satX:
    case satY:
    case satX1:
    case satY1:
    case satX2:
    case satY2:
    case satCx:
    case satCy:
    case satR:
    case satR1:
    case satR2:
    case satRx:
    case satRy:
    case satFx:
    case satFy:
    case satFr:
    case satWidth:
    case satHeight:
    case satDx:
    case satDy:
    case satPoints:
    case satD:
    case satHref:
    case satXlinkHref:
    case satViewBox:
    case satVersion:
    case satXmlns:
    case satXmlnsQv:
    case satTransform:
    case satGradientTransform:
    case satGradientUnits:
    case satSpreadMethod:
    case satOffset:
    case satStopColor:
    case satStopOpacity:
    case satValue:
    case satValues:
    case satType:
    case satFilter:
    case satClipPath:
    case satOnclick:
    case satOnmouseover:
    case satOnmouseout:
    case satOnmousedown:
    case satOnmouseup:
    case satOnmousemove:
    case satOnfocusin:
    case satOnfocusout:
    case satOnload:
    case satOnbegin:
    case satOnend:
    case satOnrepeat:
    case satQvName:
    case satQvLocalId:
    case satQvCaption:
    case satQvText:
    case satQvChecked:
    case satQvLabel:
    case satQvCtrlState:
        return false;
    default:
        return true;
    }
}

// The style attribute is split on ';' into name:value declarations, with both sides trimmed. A
// declaration without a colon or with an unknown name is dropped, as is any unknown plain
// attribute. Example: "fill: red ; ;stroke:blue" sets fill=red and stroke=blue, both marked as
// style.
void TXPGDocSVG::AssignAttributes(TQvXmlNode& node, TSVGObject& object) const {
    for (TQvXmlAttribute* attribute : node.AttributeList) {
        if (attribute->Name == u"style") {
            for (const QString& declaration : attribute->Value().split(u';')) {
                const qsizetype colon = declaration.indexOf(u':');
                if (colon < 0)
                    continue;
                const TSVGAttributeType type = SVGAttributeType(declaration.left(colon).trimmed());
                if (type != satNone)
                    object.SetAttribute(type, declaration.mid(colon + 1).trimmed(), true);
            }
            continue;
        }
        const TSVGAttributeType type = SVGAttributeType(attribute->Name);
        if (type != satNone)
            object.SetAttribute(type, attribute->Value(), false);
    }
}

void TXPGDocSVG::ReadDocument(const QByteArray& data) {
    // Reset per document so a new read can report a depth fault again.
    FDepthReported = false;
    try {
        FXML.LoadFromBytes(data);
    } catch (const EXmlError& e) {
        // The DOM keeps what it built before the fault; read that.
        ReportError(QString::fromUtf8(e.what()));
    }
    // The walk starts at depth 0 with no parent object, so top-level elements inherit nothing.
    Walk(*FXML.Root(), nullptr, 0);
}

void TXPGDocSVG::Walk(TQvXmlNode& parent, TSVGObject* parentObject, int depth) {
    for (TQvXmlNode* node : parent.ChildNodes) {
        if (node->NodeType == ntText) {
            HandleText(node->Text);
            continue;
        }
        if (node->NodeType != ntElement)
            continue;
        const TSVGObjectType type = SVGElementType(node->Name);
        if (type == sotNone)
            continue;
        // The depth check comes after the type check, so unrecognised elements are skipped with
        // their content at any depth. An element at MaxDepth is skipped with its whole subtree,
        // and only the first such skip in a document is reported.
        if (depth >= MaxDepth) {
            if (!FDepthReported)
                ReportError(QStringLiteral("Elements nested too deeply"));
            FDepthReported = true;
            continue;
        }
        // The object is destroyed at the end of this loop iteration.
        TSVGObject object(this, parentObject, type);
        AssignAttributes(*node, object);
        object.FRawText = node->Text;
        // FText keeps its whitespace only when the DOM preserves whitespace.
        object.FText = FXML.PreserveWhitespace() ? node->Text : node->Text.trimmed();
        const TSVGBegin begin = HandleBeginObject(*node, object);
        // Skipping the content also skips HandleEndObject and the FObjStack push for this element.
        if (begin == sbSkipContent)
            continue;
        FObjStack.push_back(&object);
        // Popping before rethrowing keeps FObjStack matching the open objects when an exception
        // leaves a nested walk or handler.
        try {
            Walk(*node, &object, depth + 1);
        } catch (...) {
            FObjStack.pop_back();
            throw;
        }
        HandleEndObject(*node, object);
        object.Clear();
        FObjStack.pop_back();
    }
}
