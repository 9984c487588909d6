/*
 * Builds a drawing object tree inside a TQvGDIManager from SVG text, turning each supported
 * element into a manager object and its presentation attributes into that object's values.
 * LoadFromBytes resets the per-load state, reads the document and then resolves references, all
 * inside one BeginUpdate/EndUpdate pair. HandleBeginObject and HandleEndObject are paired per
 * element: FGroups is the stack of groups that receive new objects, FObjects keeps one entry for
 * each element that pushed one, and FTextSpans holds the open text and spans. References that may
 * point forward are queued in FRefFixup for use elements and FGradFixup for gradient paints.
 * Gradient queues are retried at the end of every defs element and once more after reading, and
 * use references are resolved only after reading.
 */
#include "QvGDIReadSVG.h"

#include "QvGDIAttributeText.h"
#include "QvGDIColor.h"
#include "QvGDIEnumNames.h"
#include "QvGDINumbers.h"
#include "QvGDIResource.h"
#include "QvGDITextNormalize.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <functional>

namespace {

// "url(#id)" -> "id"; empty when the text is not such a reference.
QString urlId(const QString& text) {
    // Example: "url('#g1')" gives inner "'#g1'", unquoted "#g1", result "g1"; "url(g1)" has no '#'
    // and gives an empty string.
    const QString t = text.trimmed();
    if (!t.startsWith(u"url(") || !t.endsWith(u')'))
        return QString();
    // Drops the four characters "url(" and the closing parenthesis.
    QString inner = t.mid(4, t.size() - 5).trimmed();
    // Quotes are removed only when both ends carry the same quote sign; a mismatched pair stays,
    // so the text does not start with '#' and the result is empty.
    if (inner.size() >= 2 && (inner.front() == u'\'' || inner.front() == u'"') &&
        inner.back() == inner.front())
        inner = inner.mid(1, inner.size() - 2);
    return inner.startsWith(u'#') ? inner.mid(1) : QString();
}

// Gradient coordinates and stop offsets may be given in percent.
float fractionOrNumber(const QString& text, float def) {
    QString t = text.trimmed();
    // Example: "50%" becomes 0.5 and "0.3" stays 0.3; text that is not a number, with or without
    // the sign, gives def.
    const bool percent = t.endsWith(u'%');
    if (percent)
        t.chop(1);
    float v;
    if (!QvGDIStrToFloat(t, v))
        return def;
    return percent ? v / 100 : v;
}

// Rectangles round their corners for a radius that is present and not a
// tiny non-zero number; texts that are not numbers count, as zero.
bool radiusCounts(const TSVGObject& svg, TSVGAttributeType attr, float& radius) {
    const QString text = svg.AttributeValue(attr);
    radius = 0;
    if (text.isEmpty())
        return false;
    float v;
    if (!QvGDIStrToFloat(text, v))
        return true;
    radius = v;
    // Example: "0" and "4" count, "0.00005" does not; radius is 0 in the first and last cases.
    return !(std::fabs(v) > 0 && std::fabs(v) < 0.0001f);
}

// Only base64 PNG, JPEG and BMP data count; payload is everything after the prefix, still encoded.
bool isDataImage(const QString& ref, QString& payload) {
    static const char* const prefixes[] = {"data:image/png;base64,", "data:image/jpeg;base64,",
                                           "data:image/bmp;base64,"};
    for (const char* prefix : prefixes) {
        const QLatin1StringView p(prefix);
        if (ref.startsWith(p)) {
            payload = ref.mid(p.size());
            return true;
        }
    }
    return false;
}

} // namespace

// The pixel densities convert physical lengths to user units: the X value for widths, the Y value
// for heights and font sizes.
TQvGDIReadSVG::TQvGDIReadSVG(TQvGDIManager* manager, float ppiX, float ppiY)
    : FManager(manager), FPPIX(ppiX), FPPIY(ppiY) {}

TQvGDIReadSVG::~TQvGDIReadSVG() = default;

void TQvGDIReadSVG::ReportError(const QString& text) { FManager->Error(text); }

// Clears everything one load collects, so one reader can load several documents; a null
// FOnlyObjects sends top-level objects to the manager's root SVG.
void TQvGDIReadSVG::Reset() {
    FObjects.clear();
    FGroups.clear();
    FDefs = 0;
    FRefFixup.clear();
    FGradFixup.clear();
    FGradients.clear();
    FCurrGradient = nullptr;
    FTextSpans.clear();
    FHasVersion = false;
    FOnlyObjects = nullptr;
}

// ---- loading ---------------------------------------------------------------------

void TQvGDIReadSVG::LoadFromFile(const QString& filename) {
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly))
        throw EQvGDIError(QStringLiteral("Cannot open file %1").arg(filename));
    // Relative image references in BeginImage are resolved against this directory.
    FSvgDir = QFileInfo(filename).absolutePath();
    LoadFromStream(file);
}

void TQvGDIReadSVG::LoadFromResource(const QString& name) {
    // An empty path is the only sign that the resource is missing.
    const QString path = QvGDIFindResource(name);
    if (path.isEmpty())
        throw EQvGDIError(QStringLiteral("Resource %1 not found").arg(name));
    LoadFromFile(path);
}

void TQvGDIReadSVG::LoadFromStream(QIODevice& stream, TQvGDIGroupObject* group) {
    LoadFromBytes(stream.readAll(), group);
}

void TQvGDIReadSVG::LoadFromBytes(const QByteArray& data, TQvGDIGroupObject* group) {
    // Reset comes first so queued references from an earlier load cannot be applied to objects of
    // this one.
    Reset();
    FManager->BeginUpdate();
    // The update ends also when an unsupported element stops reading, so
    // the manager keeps repainting what was read.
    struct EndUpdateOnExit {
        TQvGDIManager* manager;
        ~EndUpdateOnExit() { manager->EndUpdate(); }
    } endUpdate{FManager};
    // When a target group is given, everything read goes into it: FOnlyObjects makes CurrentGroup
    // fall back to it and the outermost svg does not touch the manager's root.
    if (group) {
        FOnlyObjects = group;
        PushGroup(group);
    }
    ReadDocument(data);
    ResolveReferences();
    // With a target group the group pushed above stays at the bottom, so one entry is normal; the
    // outermost svg pushes it a second time and its end pops that copy. Any more entries are
    // elements that never closed.
    const size_t expected = group ? 1 : 0;
    if (FGroups.size() > expected)
        ReportError(QStringLiteral("Unbalanced group stack"));
    FGroups.clear();
}

TQvGDIGroupBaseObject* TQvGDIReadSVG::CurrentGroup() const {
    // The innermost open group wins; without one the target group, and without that the manager's
    // root SVG.
    if (!FGroups.empty())
        return FGroups.back();
    return FOnlyObjects ? static_cast<TQvGDIGroupBaseObject*>(FOnlyObjects)
                        : FManager->RootSVG();
}

template <class T> T* TQvGDIReadSVG::AddObject(std::unique_ptr<T> object) {
    // The unique_ptr is moved into the current group's AddNew and the pointer it returns is what
    // callers keep.
    return CurrentGroup()->AddNew(std::move(object));
}

// ---- element handlers ---------------------------------------------------------------

TXPGDocSVG::TSVGBegin TQvGDIReadSVG::HandleBeginObject(TQvXmlNode&, TSVGObject& svg) {
    // Taken before any push, so an element's object becomes a child of the group that was current
    // when the element opened.
    TQvGDIGroupBaseObject* group = CurrentGroup();
    switch (svg.FType) {
    case sotSVG:
        BeginSvg(svg);
        return sbContinue;
    case sotGroup: {
        // A group is filled and given its font before it is pushed, so its own attributes are read
        // in the parent's context and only its children land inside it.
        auto* g = AddObject(std::make_unique<TQvGDIGroupObject>(FManager, group));
        ReadFillObject(*g, svg);
        ReadFont(g->FFont, svg);
        PushGroup(g);
        FObjects.push_back(g);
        return sbContinue;
    }
    case sotDefs:
        // Children of defs go to the manager's Defs group; FDefs counts how deeply defs are
        // nested, and the null entry keeps FObjects in step because defs has no object of its own.
        PushGroup(FManager->Defs());
        ++FDefs;
        FObjects.push_back(nullptr);
        return sbContinue;
    case sotRect:
        BeginRect(svg);
        return sbContinue;
    case sotLine: {
        auto* line = AddObject(std::make_unique<TQvGDILineObject>(FManager, group));
        ReadFillObject(*line, svg);
        ReadNumber(line->FX, svg, satX1);
        ReadNumber(line->FY, svg, satY1);
        ReadNumber(line->FX2, svg, satX2);
        ReadNumber(line->FY2, svg, satY2);
        FObjects.push_back(line);
        return sbContinue;
    }
    case sotPolygon:
    case sotPolyline:
        BeginPoly(svg, svg.FType == sotPolygon);
        return sbContinue;
    case sotCircle: {
        auto* circle = AddObject(std::make_unique<TQvGDICircleObject>(FManager, group));
        ReadFillObject(*circle, svg);
        ReadNumber(circle->FX, svg, satCx);
        ReadNumber(circle->FY, svg, satCy);
        ReadNumber(circle->FR, svg, satR);
        FObjects.push_back(circle);
        return sbContinue;
    }
    case sotEllipse: {
        auto* ellipse = AddObject(std::make_unique<TQvGDIEllipseObject>(FManager, group));
        ReadFillObject(*ellipse, svg);
        // Plain numbers only, no expressions; a missing attribute counts as 0.
        const auto number = [&](TSVGAttributeType a) {
            return QvGDIStrToFloatDef(svg.AttributeValue(a), 0);
        };
        const float cx = number(satCx), cy = number(satCy), rx = number(satRx),
                    ry = number(satRy);
        // Stored as a bounding box: cx 50, cy 40, rx 20, ry 10 give corners (30,30) and (70,50).
        ellipse->FX->SetAsFloat(cx - rx);
        ellipse->FY->SetAsFloat(cy - ry);
        ellipse->FX2->SetAsFloat(cx + rx);
        ellipse->FY2->SetAsFloat(cy + ry);
        FObjects.push_back(ellipse);
        return sbContinue;
    }
    case sotText:
    case sotTSpan:
        // A tspan needs an open text or span to attach to, so one outside them is skipped with its
        // content.
        if (svg.FType == sotTSpan && FTextSpans.empty())
            return sbSkipContent; // a span outside any text
        BeginText(svg, svg.FType == sotTSpan);
        return sbContinue;
    case sotImage:
        BeginImage(svg);
        return sbContinue;
    case sotQvControl:
        BeginControl(svg);
        return sbContinue;
    case sotQvCtrlBarCode:
        BeginBarCode(svg);
        return sbContinue;
    case sotQvCtrlCheckBox:
        BeginCheckBox(svg);
        return sbContinue;
    case sotUse: {
        auto* use = AddObject(std::make_unique<TQvGDIUseObject>(FManager, group));
        // href wins over xlink:href; the target may come later in the document, so only the text
        // is queued and ResolveReferences looks it up at the end.
        const QString ref = svg.HasAttribute(satHref) ? svg.AttributeValue(satHref)
                                                      : svg.AttributeValue(satXlinkHref);
        if (!ref.isEmpty())
            FRefFixup.push_back({use, ref});
        ReadRect(*use, svg);
        FObjects.push_back(use);
        return sbContinue;
    }
    case sotLinearGradient:
    case sotRadialGradient:
        // BeginGradient itself pushes to FObjects and decides whether stops inside are read.
        return BeginGradient(svg);
    case sotStop:
        BeginStop(svg);
        FObjects.push_back(nullptr);
        return sbContinue;
    case sotA:
        // Its children are read as if it were not there.
        FObjects.push_back(nullptr);
        return sbContinue;
    case sotLink:
        // Only the stylesheet's reference is kept; its content is not read here.
        if (svg.AttributeValue(satType) == u"text/css")
            FCSSFile = svg.AttributeValue(satHref);
        return sbSkipContent;
    case sotDesc:
        // Keeps the description text.
        FDescription = svg.FText;
        return sbSkipContent;
    case sotStyle:
    case sotTextPath:
    case sotQvRoundedRect:
    case sotTestDebug:
        throw EQvGDIError(QStringLiteral("__TODO__"));
    default:
        // Ignored elements, and the kit objects drawings here never use.
        return sbSkipContent;
    }
}

void TQvGDIReadSVG::HandleEndObject(TQvXmlNode&, TSVGObject& svg) {
    switch (svg.FType) {
    // Every svg element pushes a group in BeginSvg, so its end pops one.
    case sotSVG:
    case sotGroup:
        if (!FGroups.empty())
            FGroups.pop_back();
        break;
    case sotDefs:
        // The pop removes the Defs group pushed at the start of this defs element.
        if (!FGroups.empty())
            FGroups.pop_back();
        --FDefs;
        // Gradients defined so far get their inherited settings now, and paints waiting for them
        // are attached; gradients resolved here lose their href, so later paints attach
        // immediately.
        ResolveGradients();
        break;
    case sotText:
        EndText();
        break;
    case sotTSpan:
        // Only the span is popped here; the text below it is popped by EndText, which needs it on
        // top.
        if (!FTextSpans.empty())
            FTextSpans.pop_back();
        break;
    case sotLinearGradient:
    case sotRadialGradient:
        // Later stop elements that are not inside a gradient are then ignored by BeginStop.
        FCurrGradient = nullptr;
        break;
    default:
        break;
    }
    // Pops the entry pushed when this element opened.
    if (!FObjects.empty())
        FObjects.pop_back();
}

void TQvGDIReadSVG::BeginSvg(TSVGObject& svg) {
    // The element counts as outermost when no svg element is found in FObjStack.
    bool outermost = true;
    for (TSVGObject* open : FObjStack)
        if (open->FType == sotSVG)
            outermost = false;
    // Loading into a target group ignores the outermost svg's attributes; pushing the group again
    // gives the element's end something to pop.
    if (outermost && FOnlyObjects) {
        PushGroup(FOnlyObjects);
        FObjects.push_back(nullptr);
        return;
    }
    TQvGDISvgObject* root = FManager->RootSVG();
    // The outermost svg describes the manager's root itself; a nested svg becomes a new svg object
    // in the current group.
    if (outermost) {
        if (svg.HasOwnAttribute(satXmlnsQv))
            FHasQvNamespace = true;
        if (svg.HasOwnAttribute(satVersion)) {
            root->FVersion = svg.AttributeValue(satVersion);
            // FHasVersion later allows EndText to merge a lone span into its text.
            FHasVersion = true;
        }
    } else {
        root = AddObject(std::make_unique<TQvGDISvgObject>(FManager, CurrentGroup()));
    }
    const float fontSize = FManager->RootSVG()->FFontSize->GetAsFloat();
    // Only own width and height count; a length that cannot be parsed becomes 100 user units. The
    // root font size is passed along to QvGDILengthToUser.
    const auto size = [&](TSVGAttributeType attr, float& out) {
        if (!svg.HasOwnAttribute(attr))
            return false;
        TQvGDILength length;
        out = QvGDIParseLength(svg.AttributeValue(attr), length)
                  ? QvGDILengthToUser(length, attr == satWidth ? FPPIX : FPPIY, fontSize)
                  : 100.0f;
        return true;
    };
    float width = 100, height = 100;
    const bool hasWidth = size(satWidth, width);
    const bool hasHeight = size(satHeight, height);
    if (hasWidth)
        root->FOrigWidth = width;
    if (hasHeight)
        root->FOrigHeight = height;
    // Coordinates are added only when both width and height are given; x and y default to 0.
    if (hasWidth && hasHeight) {
        TQvGDIValueRect* coords = root->AddCoords();
        coords->FX->SetAsFloat(QvGDIStrToFloatDef(svg.AttributeValue(satX), 0));
        coords->FY->SetAsFloat(QvGDIStrToFloatDef(svg.AttributeValue(satY), 0));
        coords->FWidth->SetAsFloat(width);
        coords->FHeight->SetAsFloat(height);
    }
    if (svg.HasOwnAttribute(satViewBox)) {
        std::vector<float> box;
        QvGDIParseNumberList(svg.AttributeValue(satViewBox), box, 4);
        // A viewBox that does not give exactly four numbers adds nothing.
        if (box.size() == 4) {
            TQvGDIValueRect* view = root->AddViewBox();
            view->FX->SetAsFloat(box[0]);
            view->FY->SetAsFloat(box[1]);
            view->FWidth->SetAsFloat(box[2]);
            view->FHeight->SetAsFloat(box[3]);
        }
    }
    // The svg object is read like a filled shape and then pushed as the group for its children.
    ReadFillObject(*root, svg);
    PushGroup(root);
    FObjects.push_back(root);
}

void TQvGDIReadSVG::BeginRect(TSVGObject& svg) {
    float rx, ry;
    const bool rxCounts = radiusCounts(svg, satRx, rx);
    const bool ryCounts = radiusCounts(svg, satRy, ry);
    TQvGDIRectBaseObject* rect;
    // Any counting radius makes a rounded rectangle with equal radii: rx 3 and ry 8 give 8 for
    // both, rx 5 alone gives 5, and rx "0" gives a rounded rectangle of radius 0.
    if (rxCounts || ryCounts) {
        auto* round = AddObject(std::make_unique<TQvGDIRoundRectObject>(FManager, CurrentGroup()));
        const float radius = std::max(rx, ry);
        round->FRX->SetAsFloat(radius);
        round->FRY->SetAsFloat(radius);
        rect = round;
    } else {
        rect = AddObject(std::make_unique<TQvGDIRectObject>(FManager, CurrentGroup()));
    }
    ReadRect(*rect, svg);
    FObjects.push_back(rect);
}

void TQvGDIReadSVG::BeginPoly(TSVGObject& svg, bool polygon) {
    TQvGDIPolyCoordObject* poly;
    if (polygon)
        poly = AddObject(std::make_unique<TQvGDIPolygonObject>(FManager, CurrentGroup()));
    else
        poly = AddObject(std::make_unique<TQvGDIPolylineObject>(FManager, CurrentGroup()));
    std::vector<float> numbers;
    // The point limit counts pairs, so the list may hold twice as many numbers.
    const size_t most = 2 * TQvGDIPolyCoordObject::MaxPoints;
    // One number more than allowed is parsed so that an overflow can be detected and reported,
    // then the list is cut to the limit.
    QvGDIParseNumberList(svg.AttributeValue(satPoints), numbers, most + 1);
    if (numbers.size() > most) {
        ReportError(QStringLiteral("Too many points in %1").arg(QLatin1StringView(SVGElementName(svg.FType))));
        numbers.resize(most);
    }
    poly->SetPoints(numbers);
    // A polygon is a full fill object; a polyline gets only common attributes and stroke, so any
    // fill attribute on it is ignored.
    if (polygon) {
        ReadFillObject(*poly, svg);
        // Only "evenodd" switches on alternate filling; any other value leaves the default.
        if (svg.AttributeValue(satFillRule) == u"evenodd")
            static_cast<TQvGDIPolygonObject*>(poly)->FAlternateFill->SetAsBoolean(true);
    } else {
        ReadCommon(*poly, svg);
        ReadStroke(*poly, svg);
    }
    FObjects.push_back(poly);
}

void TQvGDIReadSVG::BeginText(TSVGObject& svg, bool span) {
    TQvGDITextBaseObject* text;
    // A span attaches to the innermost open text or span, so nested tspans become children of
    // their span.
    if (span)
        text = FTextSpans.back()->Add();
    else
        text = AddObject(std::make_unique<TQvGDITextObject>(FManager, CurrentGroup()));
    text->FText->SetAsString(QvGDINormalizeText(svg.FRawText));
    ReadTextAttributes(*text, svg);
    // Pushed to FTextSpans so that spans inside attach to it; EndText or the tspan end pops it
    // again.
    FTextSpans.push_back(text);
    FObjects.push_back(text);
}

void TQvGDIReadSVG::ReadTextAttributes(TQvGDITextBaseObject& text, const TSVGObject& svg) {
    ReadFillObject(text, svg);
    ReadNumber(text.FX, svg, satX);
    ReadNumber(text.FY, svg, satY);
    ReadNumber(text.FDX, svg, satDx);
    ReadNumber(text.FDY, svg, satDy);
    TQvGDIAlign align;
    // text-anchor takes precedence over text-align; a name neither lookup knows leaves the
    // alignment as it was.
    if (svg.HasAttribute(satTextAnchor)) {
        if (QvGDIAnchorFromName(svg.AttributeValue(satTextAnchor), align))
            text.FHAlign->SetEnumAlign(align);
    } else if (svg.HasAttribute(satTextAlign)) {
        if (QvGDITextAlignFromName(svg.AttributeValue(satTextAlign), align))
            text.FHAlign->SetEnumAlign(align);
    }
    if (TQvGDIVertAlign vertical; QvGDIVertAlignFromName(svg.AttributeValue(satVerticalAlign), vertical))
        text.FVAlign->SetEnumVertAlign(vertical);
    ReadFont(text.FFont, svg);
}

void TQvGDIReadSVG::EndText() {
    if (FTextSpans.empty())
        return;
    // After its spans closed, the top of FTextSpans is the text itself; the cast is null only when
    // that top is a span, and then nothing else is done after the pop.
    auto* text = dynamic_cast<TQvGDITextObject*>(FTextSpans.back());
    FTextSpans.pop_back();
    if (!text)
        return;
    if ((FOptions & qgrsoDeleteEmptyTexts) && text->GetPlainText().isEmpty()) {
        // Queued references are dropped before the delete so the final resolution never touches
        // the freed text or its spans.
        ForgetObject(text);
        FManager->Delete(text);
        return;
    }
    // A lone span without children merges into its text, unless the text
    // shows characters of its own that the span's would replace.
    if (FHasVersion && text->SpanCount() == 1 && text->Span(0)->SpanCount() == 0 &&
        text->FText->GetAsString().trimmed().isEmpty()) {
        TQvGDITextSpanObject* span = text->Span(0);
        text->AssignConditional(*span);
        ForgetObject(span);
        text->RemoveSpan(span);
    }
    // Spans without their own y take their parent's; the recursion runs after the parent is set,
    // so text y 20 passes 20 through every nested level.
    std::function<void(TQvGDITextBaseObject&)> inheritY = [&](TQvGDITextBaseObject& parent) {
        for (size_t i = 0; i < parent.SpanCount(); ++i) {
            TQvGDITextSpanObject& span = *parent.Span(i);
            if (!span.FY->Assigned())
                span.FY->SetAsFloat(parent.FY->GetAsFloat());
            inheritY(span);
        }
    };
    inheritY(*text);
}

void TQvGDIReadSVG::BeginImage(TSVGObject& svg) {
    auto* image = AddObject(std::make_unique<TQvGDIImageObject>(FManager, CurrentGroup()));
    // Pushed before anything is read, so a throw from the attribute steps below still leaves this
    // entry to pop.
    FObjects.push_back(image);
    ReadCommon(*image, svg);
    // Unlike use, xlink:href wins over href here.
    const QString ref = svg.HasAttribute(satXlinkHref) ? svg.AttributeValue(satXlinkHref)
                                                       : svg.AttributeValue(satHref);
    QString payload;
    if (isDataImage(ref, payload)) {
        // An empty payload that fails to decode is not reported; ref.left keeps the message short
        // for long inline data.
        if (!image->Bitmap()->LoadFromData(QByteArray::fromBase64(payload.toLatin1())) &&
            !payload.isEmpty())
            ReportError(QStringLiteral("Invalid image data: %1").arg(ref.left(40)));
    } else if (!ref.isEmpty() && !ref.startsWith(u"data:")) {
        QString path = ref;
        // The callback may rewrite the reference into a local path; otherwise the reference itself
        // is tried as a path.
        if (FManager->OnURLToFile)
            FManager->OnURLToFile(ref, path);
        if (QFileInfo(path).isRelative() && !FSvgDir.isEmpty())
            path = QDir(FSvgDir).filePath(path);
        if (QFileInfo(path).isFile()) {
            image->Bitmap()->LoadFromFile(path);
        } else if (FManager->OnLoadImage) {
            QBuffer buffer;
            buffer.open(QIODevice::ReadWrite);
            FManager->OnLoadImage(ref, buffer);
            image->Bitmap()->LoadFromData(buffer.data());
        }
    }
    // The original reference is kept, not the resolved path.
    image->FFilename->SetAsString(ref);
    ReadNumber(image->FX, svg, satX);
    ReadNumber(image->FY, svg, satY);
    const bool has = image->HasBitmap();
    // Width and height fall back to the loaded bitmap's size, or 100 when no bitmap was loaded.
    if (!ReadNumber(image->FWidth, svg, satWidth))
        image->FWidth->SetAsFloat(has ? image->Bitmap()->Width() : 100);
    if (!ReadNumber(image->FHeight, svg, satHeight))
        image->FHeight->SetAsFloat(has ? image->Bitmap()->Height() : 100);
    ReadNumber(image->FOpacity, svg, satOpacity);
}

void TQvGDIReadSVG::BeginControl(TSVGObject& svg) {
    auto* control = AddObject(std::make_unique<TQvGDIControlObject>(FManager, CurrentGroup()));
    ReadRect(*control, svg);
    ReadFont(control->FFont, svg);
    // value and values go to two different cells of the control.
    if (svg.HasOwnAttribute(satValue))
        control->FControl->SetAsString(svg.AttributeValue(satValue));
    if (svg.HasOwnAttribute(satValues))
        control->FCtrlValue->SetAsString(svg.AttributeValue(satValues));
    FObjects.push_back(control);
}

void TQvGDIReadSVG::BeginBarCode(TSVGObject& svg) {
    auto* code = AddObject(std::make_unique<TQvGDICtrlBarCodeObject>(FManager, CurrentGroup()));
    ReadRect(*code, svg);
    if (svg.HasAttribute(satQvCtrlState))
        code->FState->SetEnumAsString(svg.AttributeValue(satQvCtrlState));
    // A value starting with '=' becomes an expression; anything else is stored as text.
    if (svg.HasOwnAttribute(satValue) && !ReadExpression(code->FValue, svg.AttributeValue(satValue)))
        code->FValue->SetAsString(svg.AttributeValue(satValue));
    if (svg.HasOwnAttribute(satType)) {
        // Starts at 0 so a type that QvGDIStrToInt rejects is not taken from an unset variable.
        int32_t type = 0;
        QvGDIStrToInt(svg.AttributeValue(satType), type);
        code->FBCType->SetAsInteger(type);
    }
    // The colour is set before ReadFont, which does not touch FColor, so it survives.
    if (svg.HasAttribute(satQvFontColor) &&
        !ReadExpression(code->FFont.FColor, svg.AttributeValue(satQvFontColor)))
        code->FFont.FColor->SetAsColor(QvGDIStrToColor(svg.AttributeValue(satQvFontColor)));
    ReadFont(code->FFont, svg);
    FObjects.push_back(code);
}

void TQvGDIReadSVG::BeginCheckBox(TSVGObject& svg) {
    auto* box = AddObject(std::make_unique<TQvGDICtrlCheckBoxObject>(FManager, CurrentGroup()));
    ReadRect(*box, svg);
    if (svg.HasAttribute(satQvCtrlState))
        box->FState->SetEnumAsString(svg.AttributeValue(satQvCtrlState));
    if (svg.HasOwnAttribute(satQvChecked))
        box->FChecked->SetAsBoolean(svg.AttributeValue(satQvChecked) == u"true");
    if (svg.HasAttribute(satQvFontColor))
        box->FFont.FColor->SetAsColor(QvGDIStrToColor(svg.AttributeValue(satQvFontColor)));
    ReadFont(box->FFont, svg);
    FObjects.push_back(box);
}

// ---- gradients ------------------------------------------------------------------------

TXPGDocSVG::TSVGBegin TQvGDIReadSVG::BeginGradient(TSVGObject& svg) {
    // Nothing can refer to a gradient without an id, and a repeated id keeps the first definition;
    // both are skipped together with their stops.
    const QString id = svg.AttributeValue(satId);
    // Nothing can refer to a gradient without id; a known id keeps the
    // first definition.
    if (id.isEmpty() || FGradients.contains(id))
        return sbSkipContent;
    auto source = std::make_shared<GradientSource>();
    // Records which attributes were given so that ResolveGradients copies only the missing ones
    // from a referenced gradient.
    for (TSVGAttributeType attr : svg.GetAttributes())
        source->FGiven.insert(attr);
    const auto number = [&](TSVGAttributeType attr, float def) {
        return fractionOrNumber(svg.AttributeValue(attr), def);
    };
    // Defaults span the box left to right: x1 0, y1 0, x2 1, y2 0; percent values are fractions,
    // so x2 "50%" gives 0.5.
    if (svg.FType == sotLinearGradient) {
        auto g = std::make_unique<TQvGDILinearGradient>();
        g->FX1->SetAsFloat(number(satX1, 0));
        g->FY1->SetAsFloat(number(satY1, 0));
        g->FX2->SetAsFloat(number(satX2, 1));
        g->FY2->SetAsFloat(number(satY2, 0));
        source->FGradient = std::move(g);
    } else {
        auto g = std::make_unique<TQvGDIRadialGradient>();
        g->FCX->SetAsFloat(number(satCx, 0.5f));
        g->FCY->SetAsFloat(number(satCy, 0.5f));
        g->FR_->SetAsFloat(number(satR, 0.5f));
        // The focus defaults to the centre read just above, and fr to 0.
        g->FFX->SetAsFloat(number(satFx, g->FCX->GetAsFloat()));
        g->FFY->SetAsFloat(number(satFy, g->FCY->GetAsFloat()));
        g->FFR->SetAsFloat(number(satFr, 0));
        source->FGradient = std::move(g);
    }
    TQvGDIGradient& g = *source->FGradient;
    g.FId = id;
    // Bounding-box units apply unless userSpaceOnUse is given exactly.
    g.FBoundingBoxUnits = svg.AttributeValue(satGradientUnits) != u"userSpaceOnUse";
    const QString spread = svg.AttributeValue(satSpreadMethod);
    // Anything but reflect or repeat, including a missing value, gives pad.
    g.FSpread = spread == u"reflect" ? qggsReflect : spread == u"repeat" ? qggsRepeat : qggsPad;
    if (svg.HasOwnAttribute(satGradientTransform)) {
        g.FTransform = std::make_unique<TQvGDITransforms>(FManager->RootSVG());
        g.FTransform->Add(svg.AttributeValue(satGradientTransform));
        FHasTransforms = true;
    }
    QString href = svg.HasOwnAttribute(satHref) ? svg.AttributeValue(satHref)
                                                : svg.AttributeValue(satXlinkHref);
    // Only local references starting with '#' are kept for inheritance.
    if (href.startsWith(u'#'))
        source->FHRef = href.mid(1);
    FGradients.insert(id, source);
    // Subsequent stop elements are added to this gradient until its end clears the pointer.
    FCurrGradient = source.get();
    FObjects.push_back(nullptr);
    return sbContinue;
}

void TQvGDIReadSVG::BeginStop(TSVGObject& svg) {
    if (!FCurrGradient)
        return;
    // Offsets are clamped to 0..1: "150%" gives 1.5 and then 1; a missing offset gives 0.
    const float offset = std::clamp(fractionOrNumber(svg.AttributeValue(satOffset), 0), 0.0f, 1.0f);
    TQvGDIParsedColor color;
    // Without a stop-color the stop keeps colour 0.
    color.FColor = 0;
    if (svg.HasAttribute(satStopColor))
        QvGDIParseColor(svg.AttributeValue(satStopColor), color);
    // Example: stop-opacity 0.5 with a colour alpha of 0.5 gives 0.25.
    const float opacity = fractionOrNumber(svg.AttributeValue(satStopOpacity), 1) * color.FOpacity;
    FCurrGradient->FGradient->AddStop(color.FColor, opacity, offset);
}

void TQvGDIReadSVG::AttachGradient(TQvGDIFillObject& object, bool stroke, const QString& id,
                                   float opacity) {
    const auto it = FGradients.constFind(id);
    // An unknown id, or a gradient still waiting to inherit from another, is queued and retried in
    // ResolveGradients.
    if (it == FGradients.constEnd() || !it.value()->FHRef.isEmpty()) {
        FGradFixup.push_back({&object, stroke, id, opacity});
        return;
    }
    // Each object gets its own copy, owned by that object, so changes to one paint do not reach
    // others or the definition.
    std::unique_ptr<TQvGDIGradient> copy = it.value()->FGradient->Clone();
    copy->FOwner = &object;
    if (stroke) {
        object.FStroke.FGradient = std::move(copy);
    } else {
        // Only fill gradients take the fill opacity; stroke gradients are always attached with 1.
        copy->MultOpapcity(opacity);
        object.FFill.FGradient = std::move(copy);
    }
}

void TQvGDIReadSVG::ResolveGradients() {
    // Gradients take missing stops and settings from the one they name;
    // chains are followed a bounded number of steps (cycles end there).
    for (auto it = FGradients.begin(); it != FGradients.end(); ++it) {
        GradientSource& source = *it.value();
        QString next = source.FHRef;
        // At most 16 links are followed, and a self reference stops at once, so reference cycles
        // cannot loop forever.
        for (int step = 0; step < 16 && !next.isEmpty(); ++step) {
            const auto base = FGradients.constFind(next);
            if (base == FGradients.constEnd() || base.value().get() == &source)
                break;
            const TQvGDIGradient& from = *base.value()->FGradient;
            TQvGDIGradient& to = *source.FGradient;
            // Stops are copied only while the gradient has none, so they come from the nearest
            // gradient in the chain that has stops.
            if (to.FStops.empty())
                for (const auto& stop : from.FStops)
                    to.FStops.push_back(std::make_unique<TQvGDIGradientStop>(*stop));
            // Settings the gradient gave itself are never overwritten by inheritance.
            if (!source.FGiven.contains(satGradientUnits))
                to.FBoundingBoxUnits = from.FBoundingBoxUnits;
            if (!source.FGiven.contains(satSpreadMethod))
                to.FSpread = from.FSpread;
            if (!to.FTransform && from.FTransform)
                to.FTransform = std::make_unique<TQvGDITransforms>(*from.FTransform);
            next = base.value()->FHRef;
        }
        // Clearing href marks the gradient as complete for AttachGradient.
        source.FHRef.clear();
    }
    std::vector<GradFixup> pending;
    // The queue is swapped out first because AttachGradient queues again anything that still
    // cannot be attached.
    pending.swap(FGradFixup);
    for (const GradFixup& fix : pending)
        if (auto* object = dynamic_cast<TQvGDIFillObject*>(fix.FObject))
            AttachGradient(*object, fix.FStroke, fix.FId, fix.FOpacity);
}

void TQvGDIReadSVG::ResolveReferences() {
    // One last pass for gradients outside defs; anything still queued afterwards names an unknown
    // gradient and is reported.
    ResolveGradients();
    for (const GradFixup& fix : FGradFixup)
        ReportError(QStringLiteral("Can not find object: #%1").arg(fix.FId));
    FGradFixup.clear();
    for (const RefFixup& fix : FRefFixup) {
        // This reference is skipped and never reported.
        if (fix.FRef == u"#__owner")
            continue;
        // Both "#id" and a bare "id" are accepted.
        const QString id = fix.FRef.startsWith(u'#') ? fix.FRef.mid(1) : fix.FRef;
        TQvGDIObject* target = FManager->Find(id);
        auto* use = dynamic_cast<TQvGDIUseObject*>(fix.FObject);
        // The use object stores the target's id as the manager reports it, not the reference text.
        if (target && use)
            use->FRefId = target->Id();
        else
            ReportError(QStringLiteral("Can not find object: %1").arg(fix.FRef));
    }
    FRefFixup.clear();
}

void TQvGDIReadSVG::ForgetObject(const TQvGDIObject* object) {
    // The object and every span nested below it, at any depth, are collected.
    std::vector<const TQvGDIObject*> gone{object};
    std::function<void(const TQvGDIObject*)> collect = [&](const TQvGDIObject* o) {
        if (const auto* text = dynamic_cast<const TQvGDITextBaseObject*>(o))
            for (size_t i = 0; i < text->SpanCount(); ++i) {
                gone.push_back(text->Span(i));
                collect(text->Span(i));
            }
    };
    collect(object);
    const auto isGone = [&](const TQvGDIObject* o) {
        return std::find(gone.begin(), gone.end(), o) != gone.end();
    };
    // Removes every queued reference held by a collected object so nothing later uses a removed
    // object.
    std::erase_if(FRefFixup, [&](const RefFixup& f) { return isGone(f.FObject); });
    std::erase_if(FGradFixup, [&](const GradFixup& f) { return isGone(f.FObject); });
}

// ---- attribute steps -------------------------------------------------------------------

bool TQvGDIReadSVG::ReadExpression(TQvGDIValue* cell, const QString& text) {
    // Example: "=width/2" stores the expression "width/2" and returns true; anything without a
    // leading '=' returns false so the caller stores a literal.
    if (!text.startsWith(u'='))
        return false;
    cell->SetExpression(text.mid(1));
    return true;
}

bool TQvGDIReadSVG::ReadNumber(TQvGDIValue* cell, const TSVGObject& svg, TSVGAttributeType attr,
                               float def) {
    const QString text = svg.AttributeValue(attr);
    // Returns false for an empty or missing attribute so callers can apply their own fallback, as
    // BeginImage does for width and height.
    if (text.isEmpty())
        return false;
    // Numbers can only go into float cells; another type throws.
    if (cell->VType() != qgvtFloat)
        throw EQvGDIError(QStringLiteral("Invalid value type"));
    if (!ReadExpression(cell, text))
        cell->SetAsFloat(QvGDIStrToFloatDef(text, def));
    return true;
}

void TQvGDIReadSVG::ReadCommon(TQvGDIObject& object, const TSVGObject& svg) {
    if (svg.HasOwnAttribute(satId))
        object.SetId(svg.AttributeValue(satId));
    if (svg.HasOwnAttribute(satClass))
        object.FCSSClass = svg.AttributeValue(satClass);
    // Layout aliases are renamed before the lookup: "contents" to "client", "fitleft" to "left",
    // "fitright" to "right"; unknown names leave the layout unchanged.
    if (svg.HasAttribute(satQvAlignLayout)) {
        QString name = svg.AttributeValue(satQvAlignLayout);
        if (name == u"contents")
            name = QStringLiteral("client");
        else if (name == u"fitleft")
            name = QStringLiteral("left");
        else if (name == u"fitright")
            name = QStringLiteral("right");
        int align;
        if (QvGDIEnumFromName(qgvetLayoutAlign, name, align))
            object.FAlign = TQvGDILayoutAlign(align);
    }
    const QString visibility = svg.AttributeValue(satVisibility);
    // Visibility may be an expression, "hidden" or "visible"; any other value leaves the cell
    // unchanged.
    if (!ReadExpression(object.FVisible, visibility)) {
        if (visibility == u"hidden")
            object.FVisible->SetAsBoolean(false);
        else if (visibility == u"visible")
            object.FVisible->SetAsBoolean(true);
    }
    if (svg.HasOwnAttribute(satFilter)) {
        const QString text = svg.AttributeValue(satFilter);
        // A filter that is not a url reference gives an empty id, so it is reported like an
        // unknown one.
        const auto effect = FManager->Effects().value(urlId(text));
        if (effect)
            object.AddEffect(effect);
        else
            ReportError(QStringLiteral("Unknown filter url: %1").arg(text));
    }
    const std::pair<TSVGAttributeType, QString TQvGDIMouseEvents::*> events[] = {
        {satOnmouseover, &TQvGDIMouseEvents::FOnMouseOver},
        {satOnmouseout, &TQvGDIMouseEvents::FOnMouseOut},
        {satOnmousedown, &TQvGDIMouseEvents::FOnMouseDown},
        {satOnmouseup, &TQvGDIMouseEvents::FOnMouseUp}};
    // The table maps each attribute to a member of the mouse events, so AddMouseEvents is reached
    // only when at least one handler attribute is present.
    for (const auto& [attr, field] : events)
        if (svg.HasOwnAttribute(attr))
            object.AddMouseEvents()->*field = svg.AttributeValue(attr);
    // Checked last, so display none hides the object even when visibility says visible.
    if (svg.AttributeValue(satDisplay) == u"none")
        object.FVisible->SetAsBoolean(false);
}

void TQvGDIReadSVG::ReadStroke(TQvGDIStrokeObject& object, const TSVGObject& svg) {
    TQvGDIStroke& stroke = object.FStroke;
    const QString text = svg.AttributeValue(satStroke);
    if (text == u"none") {
        stroke.FColor->SetAsColor(qgcNone);
    } else if (!text.isEmpty()) {
        float rgbaOpacity = 1;
        if (ReadExpression(stroke.FColor.get(), text)) {
        } else if (const QString id = urlId(text); !id.isEmpty()) {
            // A stroke gradient attaches only to objects that are fill objects; on any other it is
            // dropped.
            if (auto* fill = dynamic_cast<TQvGDIFillObject*>(&object))
                AttachGradient(*fill, true, id, 1);
        } else {
            TQvGDIParsedColor color;
            QvGDIParseColor(text, color);
            // Marked as set even when the text is not a colour.
            stroke.FColor->SetAsColor(color.FColor);
            rgbaOpacity = color.FOpacity;
        }
        ReadNumber(stroke.FOpacity.get(), svg, satStrokeOpacity);
        // Example: stroke-opacity 0.5 with an rgba alpha of 0.4 stores 0.2.
        if (rgbaOpacity != 1)
            stroke.FOpacity->SetAsFloat(stroke.FOpacity->GetAsFloat() * rgbaOpacity);
        // A width that is not a number becomes 1.
        ReadNumber(stroke.FWidth.get(), svg, satStrokeWidth, 1);
    }
    const QString dashes = svg.AttributeValue(satStrokeDasharray);
    if (!dashes.isEmpty() && dashes != u"none") {
        std::vector<float> list;
        // The parse limit is half the list's capacity so that doubling an odd list below still
        // fits.
        QvGDIParseNumberList(dashes, list, TQvGDIFloatList::MaxCount / 2);
        // An odd list is repeated once: "5 3 2" becomes "5 3 2 5 3 2", giving dash and gap pairs.
        if (list.size() % 2 == 1)
            list.insert(list.end(), list.begin(), list.end());
        TQvGDIFloatList dashList;
        dashList.SetItems(std::move(list));
        stroke.Line()->FDashes->SetFloatList(dashList);
        // The dash offset is read only together with a dash list.
        ReadNumber(stroke.Line()->FOffset.get(), svg, satStrokeDashoffset);
    }
    const bool cap = svg.HasAttribute(satStrokeLinecap);
    const bool join = svg.HasAttribute(satStrokeLinejoin);
    const bool miter = svg.HasAttribute(satStrokeMiterlimit);
    if (cap || join || miter) {
        TQvGDIStrokeLine* line = stroke.Line();
        // One linecap value sets the start, end and dash caps alike.
        if (cap) {
            const QString name = svg.AttributeValue(satStrokeLinecap);
            line->FStartCap->SetEnumAsString(name);
            line->FEndCap->SetEnumAsString(name);
            line->FDashCap->SetEnumAsString(name);
        }
        if (join)
            line->FJoin->SetEnumAsString(svg.AttributeValue(satStrokeLinejoin));
        // A miter limit that is not a number becomes 4.
        ReadNumber(line->FMiterLimit.get(), svg, satStrokeMiterlimit, 4);
    }
}

void TQvGDIReadSVG::ReadFill(TQvGDIFillObject& object, const TSVGObject& svg) {
    TQvGDIBrush& fill = object.FFill;
    // opacity takes precedence over fill-opacity.
    const TSVGAttributeType opacityAttr = svg.HasAttribute(satOpacity)       ? satOpacity
                                          : svg.HasAttribute(satFillOpacity) ? satFillOpacity
                                                                             : satNone;
    float opacity = 1;
    if (opacityAttr != satNone) {
        const QString text = svg.AttributeValue(opacityAttr);
        if (!ReadExpression(fill.FOpacity, text)) {
            // Unparsable text gives 0; a value within 0.00001 of 1 is not stored, leaving the cell
            // unset.
            opacity = QvGDIStrToFloatDef(text, 0);
            if (std::fabs(opacity - 1) > 0.00001f)
                fill.FOpacity->SetAsFloat(opacity);
        }
    }
    const QString text = svg.AttributeValue(satFill);
    // Opacity is stored before this check, so it applies even without a fill colour.
    if (text.isEmpty() || ReadExpression(fill.FColor, text))
        return;
    if (const QString id = urlId(text); !id.isEmpty()) {
        // The fill opacity goes into the gradient copy instead of the fill's own opacity.
        AttachGradient(object, false, id, opacity);
    } else if (text == u"none") {
        fill.FColor->SetAsColor(qgcNone);
    } else {
        TQvGDIParsedColor color;
        QvGDIParseColor(text, color);
        fill.FColor->SetAsColor(color.FColor);
        if (color.FOpacity != 1)
            fill.FOpacity->SetAsFloat(fill.FOpacity->GetAsFloat() * color.FOpacity);
    }
}

void TQvGDIReadSVG::ReadAnchors(TQvGDIRectBaseObject& object, const TSVGObject& svg) {
    const std::pair<TSVGAttributeType, TQvGDIValue*> anchors[] = {
        {satQvAnchorLeft, object.FAnchors.FLeft},
        {satQvAnchorTop, object.FAnchors.FTop},
        {satQvAnchorRight, object.FAnchors.FRight},
        {satQvAnchorBottom, object.FAnchors.FBottom}};
    // Only the exact text "true" sets an anchor; any other present value clears it.
    for (const auto& [attr, cell] : anchors)
        if (svg.HasAttribute(attr))
            cell->SetAsBoolean(svg.AttributeValue(attr) == u"true");
}

void TQvGDIReadSVG::ReadFillObject(TQvGDIFillObject& object, const TSVGObject& svg) {
    // Stroke is read before fill, so any gradient for each is attached or queued in that order.
    ReadCommon(object, svg);
    ReadStroke(object, svg);
    ReadFill(object, svg);
}

void TQvGDIReadSVG::ReadRect(TQvGDIRectBaseObject& object, const TSVGObject& svg) {
    // Geometry is read last; a missing x, y, width or height leaves the cell untouched.
    ReadFillObject(object, svg);
    ReadAnchors(object, svg);
    ReadNumber(object.FX, svg, satX);
    ReadNumber(object.FY, svg, satY);
    ReadNumber(object.FWidth, svg, satWidth);
    ReadNumber(object.FHeight, svg, satHeight);
}

void TQvGDIReadSVG::ReadFont(TQvGDIFont& font, const TSVGObject& svg) {
    const QString size = svg.AttributeValue(satFontSize);
    if (!size.isEmpty() && !ReadExpression(font.FSize, size)) {
        TQvGDILength length;
        // Lengths use the Y density and the root font size; the percent flag records that the size
        // was given in percent.
        if (QvGDIParseLength(size, length)) {
            const float root = FManager->RootSVG()->FFontSize->GetAsFloat();
            font.FSize->SetAsFloat(QvGDILengthToUser(length, FPPIY, root));
            font.FSize->SetFlag(qgvoValPercent, length.FUnit == qgvuPercent);
        } else {
            // A size that cannot be parsed is stored as 0.
            font.FSize->SetAsFloat(0);
        }
    }
    const QString family = svg.AttributeValue(satFontFamily);
    if (!family.isEmpty() && !ReadExpression(font.FName, family))
        font.FName->SetAsString(QvGDIUnquoted(family));
    if (svg.HasAttribute(satFontWeight)) {
        const QString weight = svg.AttributeValue(satFontWeight);
        font.FBold->SetAsBoolean(QvGDIIsBoldWeight(weight));
    }
    if (svg.HasAttribute(satFontStyle))
        font.FItalic->SetAsBoolean(svg.AttributeValue(satFontStyle) == u"italic");
}
