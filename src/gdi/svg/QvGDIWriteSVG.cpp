/*
 * Serializes the manager's drawing tree into SVG bytes, including the kit's qv: elements and
 * attributes. SaveToBytes resets the per-run buffers and starts at the outermost root. There,
 * WriteDefs numbers every gradient in the definitions and the drawing before any content is
 * written, so every url() reference and every gradient in defs use the same id. Each element is
 * built in two steps: the Attr helpers append to FAttrs, then Empty, Start, WithText or
 * WriteInline put the tag and those attributes into FOut and clear FAttrs. Attributes must
 * therefore be collected just before their element. Values are mostly left out at their defaults
 * and written where reading back would give something else.
 */
#include "QvGDIWriteSVG.h"

#include "QvGDIColor.h"
#include "QvGDISVGOutput.h"

#include <QBuffer>
#include <QSaveFile>

#include <cmath>
#include <cstdio>

namespace {

// Floats closer than this to a default count as equal to it and are not written.
constexpr float Epsilon = 0.00001f;
// Every element line ends with a carriage return alone.
constexpr char LineEnd = '\r';
// Embedded image data is broken into lines of this many characters.
constexpr qsizetype ImageLine = 120;

bool differs(float value, float def) { return std::fabs(value - def) > Epsilon; }

// Start alignment gives nullptr, because it is SVG's default. Nothing is then written unless a
// span must override its text's alignment.
const char* alignName(TQvGDIAlign align) {
    switch (align) {
    case qgaCenter: return "middle";
    case qgaTrailing: return "end";
    default: return nullptr;
    }
}

// Every vertical alignment not listed here is written as "bottom".
const char* vertAlignName(TQvGDIVertAlign align) {
    switch (align) {
    case qgvaLeading: return "top";
    case qgvaBaseline: return "baseline";
    case qgvaCenter: return "middle";
    default: return "bottom";
    }
}

// A formula is written as its expression after "=", the form in which a reader takes the text as
// an expression.
QString textContent(const TQvGDITextBaseObject& text) {
    if (const TQvGDIFormula* formula = text.FText->Formula())
        return u'=' + formula->FExpr;
    return text.FText->GetAsString();
}

} // namespace

TQvGDIWriteSVG::TQvGDIWriteSVG(TQvGDIManager* manager) : FManager(manager) {}

// ---- saving ------------------------------------------------------------------------

void TQvGDIWriteSVG::SaveToFile(const QString& filename) {
    // The whole document is built in memory first. QSaveFile replaces the target only on commit,
    // so a failed save leaves the old file in place.
    const QByteArray bytes = SaveToBytes();
    QSaveFile file(filename);
    // A failed open, a short write or a failed commit throws EQvGDIError with the file's error
    // text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EQvGDIError(QStringLiteral("Cannot write file %1: %2").arg(filename, file.errorString()));
}

void TQvGDIWriteSVG::SaveToStream(QIODevice& stream) {
    const QByteArray bytes = SaveToBytes();
    // A short write throws, but bytes already taken by the stream stay there.
    if (stream.write(bytes) != bytes.size())
        throw EQvGDIError(QStringLiteral("Cannot write drawing: %1").arg(stream.errorString()));
}

QByteArray TQvGDIWriteSVG::SaveToBytes() {
    // The attribute buffer and the gradient tables are cleared on each run, so gradient ids start
    // again at Gradient1 on every save.
    FOut.clear();
    FOut.reserve(256 * 1024);
    FAttrs.clear();
    FDefs.clear();
    FDefsOrder.clear();
    FDefsCount = 0;
    FOut.append("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    FOut.append(LineEnd);
    // Level 0, outermost: the root gets namespace declarations instead of its own id, class and
    // visibility.
    WriteRoot(*FManager->RootSVG(), 0, true);
    QByteArray result;
    // The swap hands the built bytes over without copying and leaves FOut empty.
    result.swap(FOut);
    return result;
}

// ---- element forms --------------------------------------------------------------------

void TQvGDIWriteSVG::Indent(int level) { FOut.append(qsizetype(2 * level), ' '); }

// Writes a self-closing element with the attributes collected since the last tag, then clears them
// for the next element.
void TQvGDIWriteSVG::Empty(int level, const char* name) {
    Indent(level);
    FOut.append('<').append(name).append(FAttrs).append("/>").append(LineEnd);
    FAttrs.clear();
}

// The attributes go into the start tag; End takes none.
void TQvGDIWriteSVG::Start(int level, const char* name) {
    Indent(level);
    FOut.append('<').append(name).append(FAttrs).append('>').append(LineEnd);
    FAttrs.clear();
}

void TQvGDIWriteSVG::End(int level, const char* name) {
    Indent(level);
    FOut.append("</").append(name).append('>').append(LineEnd);
}

// The content sits on the same line as its tags, so no indentation or line end becomes part of the
// text.
void TQvGDIWriteSVG::WithText(int level, const char* name, const QString& text) {
    Indent(level);
    FOut.append('<').append(name).append(FAttrs).append('>');
    QvGDIAppendElementText(FOut, text);
    FOut.append("</").append(name).append('>').append(LineEnd);
    FAttrs.clear();
}

// ---- attributes -------------------------------------------------------------------------

void TQvGDIWriteSVG::Attr(const char* name, QStringView text) {
    // Escaped text: quotes, markup and any character outside printable ASCII become references.
    FAttrs.append(' ').append(name).append("=\"");
    QvGDIAppendAttributeText(FAttrs, text);
    FAttrs.append('"');
}

// Written as given, without escaping; used for keywords, numbers and ids that hold no quote or
// markup.
void TQvGDIWriteSVG::AttrRaw(const char* name, const char* text) {
    FAttrs.append(' ').append(name).append("=\"").append(text).append('"');
}

// Uses the writer's FDecimals, so the same value may differ in the file between settings.
void TQvGDIWriteSVG::AttrNumber(const char* name, double value) {
    FAttrs.append(' ').append(name).append("=\"");
    QvGDIAppendNiceNumber(FAttrs, value, FDecimals);
    FAttrs.append('"');
}

// Only for cells that have a formula, because the callers check Formula() first.
void TQvGDIWriteSVG::AttrFormula(const char* name, const TQvGDIValue* cell) {
    Attr(name, u'=' + cell->Formula()->FExpr);
}

// Each value type leaves out its default: false, 0, an empty text and a colour of none are not
// written. Any value type not listed throws EQvGDIError.
void TQvGDIWriteSVG::AttrValue(const char* name, const TQvGDIValue* cell) {
    if (cell->Formula()) {
        AttrFormula(name, cell);
        return;
    }
    switch (cell->VType()) {
    case qgvtBoolean:
        if (cell->GetAsBoolean())
            AttrRaw(name, "true");
        break;
    case qgvtInteger:
        if (const int32_t value = cell->GetAsInteger(); value != 0)
            AttrRaw(name, QByteArray::number(value).constData());
        break;
    case qgvtFloat:
        AttrFloatUnless(name, cell, 0);
        break;
    case qgvtString:
    case qgvtFilename:
    case qgvtObjectName:
    case qgvtObjStringList:
    case qgvtObjFloatList:
        if (const QString text = cell->GetAsString(); !text.isEmpty())
            Attr(name, text);
        break;
    case qgvtColor:
        AttrColor(name, cell, false);
        break;
    default:
        throw EQvGDIError(QStringLiteral("Unhandle value type"));
    }
}

// A formula is written whatever its value. A number is written only when it is more than Epsilon
// from def.
void TQvGDIWriteSVG::AttrFloatUnless(const char* name, const TQvGDIValue* cell, float def) {
    if (cell->Formula())
        AttrFormula(name, cell);
    else if (differs(cell->GetAsFloat(), def))
        AttrNumber(name, cell->GetAsFloat());
}

// A colour goes out as a keyword when QvGDIColorName knows one, otherwise as hex padded to six
// digits: 0x1a2b3c gives "#1a2b3c". None is written only when writeNone is set, and is left out
// otherwise.
void TQvGDIWriteSVG::AttrColor(const char* name, const TQvGDIValue* cell, bool writeNone) {
    if (cell->Formula()) {
        AttrFormula(name, cell);
        return;
    }
    const TQvGDIColor color = cell->GetAsColor();
    if (color == qgcNone) {
        if (writeNone)
            AttrRaw(name, "none");
    } else if (const char* keyword = QvGDIColorName(color)) {
        AttrRaw(name, keyword);
    } else {
        char hex[16];
        std::snprintf(hex, sizeof hex, "#%.6x", unsigned(color));
        AttrRaw(name, hex);
    }
}

// The id comes from FDefs, so CollectGradients must already have numbered the gradient during this
// run.
void TQvGDIWriteSVG::AttrGradient(const char* name, const TQvGDIGradient* gradient) {
    FAttrs.append(' ').append(name).append("=\"url(#").append(FDefs.value(gradient)).append(")\"");
}

// The id and class are written only when not empty.
void TQvGDIWriteSVG::AttrCommon(const TQvGDIObject& object) {
    if (!object.Id().isEmpty())
        Attr("id", object.Id());
    if (!object.FCSSClass.isEmpty())
        Attr("class", object.FCSSClass);
    // A hidden object must stay hidden when the file is read again.
    if (object.FVisible->Formula())
        AttrFormula("visibility", object.FVisible);
    else if (!object.Visible())
        AttrRaw("visibility", "hidden");
}

void TQvGDIWriteSVG::AttrStroke(const TQvGDIStrokeObject& object) {
    const TQvGDIStroke& stroke = object.FStroke;
    // Width, opacity and the line details are written only for a set stroke. A stroke gradient is
    // written in either case, and its url() takes the place of the stroke colour.
    if (stroke.IsSet()) {
        if (!stroke.FGradient)
            AttrColor("stroke", stroke.FColor.get(), false);
        // Width and opacity default to 1, and the miter limit defaults to 4.
        AttrFloatUnless("stroke-width", stroke.FWidth.get(), 1);
        AttrFloatUnless("stroke-opacity", stroke.FOpacity.get(), 1);
        if (const TQvGDIStrokeLine* line = stroke.FLine.get()) {
            AttrFloatUnless("stroke-miterlimit", line->FMiterLimit.get(), 4);
            AttrFloatUnless("stroke-dashoffset", line->FOffset.get(), 0);
            // Cap and join are written also at their SVG defaults: read
            // back, a dash record starts with square caps and round joins.
            // Square dashes are the exception: the painter draws them flat,
            // as SVG tools draw dashes without a cap, and the record read
            // back (the join is always written) has its square caps again.
            static const char* const caps[] = {"butt", "square", "round", "round"};
            static const char* const joins[] = {"miter", "bevel", "round", "miter-clip"};
            const TQvGDIValue* dashes = line->FDashes.get();
            // A dash formula counts as dashed even when its list is empty.
            const bool dashed = dashes->Formula() || dashes->GetFloatList().Count() > 0;
            // Masking with 3 keeps the index inside the four-entry tables; the fourth cap entry is
            // also "round".
            const int cap = line->FStartCap->GetEnumLineCap() & 3;
            if (!(dashed && cap == qglcSquare))
                AttrRaw("stroke-linecap", caps[cap]);
            AttrRaw("stroke-linejoin", joins[line->FJoin->GetEnumLineJoin() & 3]);
            // An empty dash list writes no attribute.
            AttrValue("stroke-dasharray", line->FDashes.get());
        }
    }
    if (stroke.FGradient)
        AttrGradient("stroke", stroke.FGradient.get());
}

void TQvGDIWriteSVG::AttrFill(const TQvGDIFillObject& object) {
    const TQvGDIBrush& fill = object.FFill;
    // The colour is left out when a gradient paints the fill. An assigned colour of none is
    // written as "none", so reading back gives no fill rather than SVG's default black.
    if (fill.FColor->Assigned() && !fill.FGradient)
        AttrColor("fill", fill.FColor, true);
    // Opacity is written only when assigned and different from 1.
    if (fill.FOpacity->Assigned())
        AttrFloatUnless("opacity", fill.FOpacity, 1);
    if (fill.FGradient)
        AttrGradient("fill", fill.FGradient.get());
}

void TQvGDIWriteSVG::AttrPaint(const TQvGDIFillObject& object) {
    AttrStroke(object);
    AttrFill(object);
}

// With inherited (a span's owner font), bold or italic that is off is written as "normal", but
// only where the owner has it on. Without an owner, off is never written.
void TQvGDIWriteSVG::AttrFont(const TQvGDIFont& font, const TQvGDIFont* inherited) {
    AttrValue("font-family", font.FName);
    AttrValue("font-size", font.FSize);
    const auto style = [&](const char* name, const TQvGDIValue* cell, const TQvGDIValue* from,
                           const char* on) {
        if (cell->Formula())
            AttrFormula(name, cell);
        else if (cell->GetAsBoolean())
            AttrRaw(name, on);
        else if (from && from->GetAsBoolean())
            AttrRaw(name, "normal");
    };
    style("font-weight", font.FBold, inherited ? inherited->FBold : nullptr, "bold");
    style("font-style", font.FItalic, inherited ? inherited->FItalic : nullptr, "italic");
}

// An object without a mouse events record writes nothing, and each empty handler text is skipped.
void TQvGDIWriteSVG::AttrEvents(const TQvGDIObject& object) {
    const TQvGDIMouseEvents* events = object.FMouseEvents.get();
    if (!events)
        return;
    const std::pair<const char*, const QString*> texts[] = {
        {"onmousedown", &events->FOnMouseDown},
        {"onmouseup", &events->FOnMouseUp},
        {"onmouseover", &events->FOnMouseOver},
        {"onmouseout", &events->FOnMouseOut}};
    for (const auto& [name, text] : texts)
        if (!text->isEmpty())
            Attr(name, *text);
}

// With always (bar codes and check boxes), every plain number is written, even 0. Without it, 0 is
// left out. A formula is written as such in both cases.
void TQvGDIWriteSVG::AttrRect(const TQvGDIRectBaseObject& object, bool always) {
    const std::pair<const char*, const TQvGDIValue*> cells[] = {
        {"x", object.FX}, {"y", object.FY}, {"width", object.FWidth}, {"height", object.FHeight}};
    for (const auto& [name, cell] : cells)
        if (always && !cell->Formula())
            AttrNumber(name, cell->GetAsFloat());
        else
            AttrFloatUnless(name, cell, 0);
}

// Each anchor is written only when it differs from on for left and top, and from off for right and
// bottom.
void TQvGDIWriteSVG::AttrAnchors(const TQvGDIRectBaseObject& object) {
    const TQvGDIAnchors& anchors = object.FAnchors;
    if (!anchors.FLeft->GetAsBoolean())
        AttrRaw("qv:anchorLeft", "false");
    if (!anchors.FTop->GetAsBoolean())
        AttrRaw("qv:anchorTop", "false");
    if (anchors.FRight->GetAsBoolean())
        AttrRaw("qv:anchorRight", "true");
    if (anchors.FBottom->GetAsBoolean())
        AttrRaw("qv:anchorBottom", "true");
}

// Each point is written as "x,y " with a trailing blank, for example points="0,0 10,5 ". An empty
// list gives points="".
void TQvGDIWriteSVG::AttrPoints(const TQvGDIPolyCoordObject& object) {
    FAttrs.append(" points=\"");
    for (const TQvGDIValuePoint& point : object.FCoords) {
        QvGDIAppendNiceNumber(FAttrs, point.FX->GetAsFloat(), FDecimals);
        FAttrs.append(',');
        QvGDIAppendNiceNumber(FAttrs, point.FY->GetAsFloat(), FDecimals);
        FAttrs.append(' ');
    }
    FAttrs.append('"');
}

void TQvGDIWriteSVG::AttrCtrlState(const TQvGDICtrlObject& object) {
    // By name: the reader knows the states by their names only.
    Attr("qv:ctrlState", object.FState->GetEnumAsString());
}

// With FEmbeddedImages and a loaded bitmap, the image is saved as BMP, base64-encoded into a data
// URI, and broken into lines joined by a "&#13;" reference, because a literal line break in an
// attribute is read back as a blank. Otherwise the file name cell is written, and nothing at all
// when it is empty.
void TQvGDIWriteSVG::AttrImageRef(const TQvGDIImageObject& image) {
    if (FEmbeddedImages && image.HasBitmap()) {
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        image.FBMP->Bitmap().save(&buffer, "BMP");
        const QByteArray base64 = bmp.toBase64();
        FAttrs.append(" href=\"data:image/bmp;base64,");
        // For example, 300 base64 characters give lines starting at 0, 120 and 240, with two
        // references between them.
        for (qsizetype at = 0; at < base64.size(); at += ImageLine) {
            if (at > 0)
                FAttrs.append("&#13;");
            FAttrs.append(base64.mid(at, ImageLine));
        }
        FAttrs.append('"');
        return;
    }
    AttrValue("href", image.FFilename);
}

// ---- document structure -----------------------------------------------------------------

void TQvGDIWriteSVG::WriteRoot(const TQvGDISvgObject& root, int level, bool outermost) {
    // The outermost svg declares the SVG and qv namespaces. A nested svg writes its id, class and
    // visibility instead.
    if (outermost) {
        AttrRaw("xmlns", "http://www.w3.org/2000/svg");
        AttrRaw("xmlns:qv", QvNamespace);
    } else {
        AttrCommon(root);
    }
    // Only assigned coordinates are written, each as a plain number, even 0.
    if (const TQvGDIValueRect* coords = root.FCoords.get()) {
        const std::pair<const char*, const TQvGDIValue*> cells[] = {
            {"x", coords->FX.get()},
            {"y", coords->FY.get()},
            {"width", coords->FWidth.get()},
            {"height", coords->FHeight.get()}};
        for (const auto& [name, cell] : cells)
            if (cell->Assigned())
                AttrNumber(name, cell->GetAsFloat());
    }
    // viewBox is written as four numbers separated by blanks: "x y width height".
    if (const TQvGDIValueRect* box = root.FViewBox.get()) {
        FAttrs.append(" viewBox=\"");
        QvGDIAppendNiceNumber(FAttrs, box->FX->GetAsFloat(), FDecimals);
        for (const TQvGDIValue* cell : {box->FY.get(), box->FWidth.get(), box->FHeight.get()}) {
            FAttrs.append(' ');
            QvGDIAppendNiceNumber(FAttrs, cell->GetAsFloat(), FDecimals);
        }
        FAttrs.append('"');
    }
    // The start tag consumes all the attributes collected above.
    Start(level, "svg");
    if (outermost) {
        // A stylesheet is referenced by an XHTML link element as the first child of the outermost
        // svg.
        if (!FCSSFile.isEmpty()) {
            AttrRaw("xmlns", "http://www.w3.org/1999/xhtml");
            AttrRaw("rel", "stylesheet");
            Attr("href", FCSSFile);
            AttrRaw("type", "text/css");
            Empty(1, "link");
        }
        // defs comes before any content and appears only in the outermost root.
        WriteDefs();
    }
    // A nested root's gradients are numbered and written with the outer
    // root's, since the search below the outer root reaches them.
    if (outermost && FSelections) {
        for (const TQvGDIObject* object : *FSelections) {
            if (object->Type_() == qgotGroup) {
                Attr("id", object->Id());
                Start(0, "g");
                WriteGroup(static_cast<const TQvGDIGroupBaseObject&>(*object), 1);
                End(0, "g");
            } else {
                WriteMember(*object, 0);
            }
        }
    } else {
        WriteGroup(root, level + 1);
    }
    End(level, "svg");
}

// Gradients are numbered in the order first met: the definitions first, then the drawing in tree
// order. The defs element holds the definition objects first and then every numbered gradient.
void TQvGDIWriteSVG::WriteDefs() {
    // Objects among the definitions may be painted with gradients too:
    // their references must resolve like everyone else's.
    CollectGradients(*FManager->Defs());
    CollectGradients(*FManager->RootSVG());
    Start(1, "defs");
    WriteGroup(*FManager->Defs(), 1);
    for (const auto& [gradient, stopDivisor] : FDefsOrder)
        WriteGradient(*gradient, FDefs.value(gradient), stopDivisor);
    End(1, "defs");
}

// Recurses through text spans and group members. Each gradient is numbered once (Gradient1,
// Gradient2, ...), and the stop divisor kept is that of the first object met that uses it.
void TQvGDIWriteSVG::CollectGradients(const TQvGDIObject& object) {
    if (const auto* paint = dynamic_cast<const TQvGDIFillObject*>(&object)) {
        // The reader multiplies a fill gradient's stops by the object's
        // opacity, which is written as well: the stops go out without it.
        const TQvGDIValue* opacity = paint->FFill.FOpacity;
        // The divisor is the fill opacity when assigned and above Epsilon, otherwise 1, so a zero
        // opacity never divides. For example, fill opacity 0.5 and a stop opacity of 0.4 give
        // stop-opacity 0.8 in the file.
        const float divisor = opacity->Assigned() && opacity->GetAsFloat() > Epsilon
                                  ? opacity->GetAsFloat()
                                  : 1;
        const std::pair<const TQvGDIGradient*, float> gradients[] = {
            {paint->FStroke.FGradient.get(), 1}, {paint->FFill.FGradient.get(), divisor}};
        for (const auto& [gradient, stopDivisor] : gradients) {
            if (!gradient || FDefs.contains(gradient))
                continue;
            // The pre-increment makes the first id Gradient1.
            FDefs.insert(gradient, "Gradient" + QByteArray::number(++FDefsCount));
            FDefsOrder.push_back({gradient, stopDivisor});
        }
    }
    if (const auto* text = dynamic_cast<const TQvGDITextBaseObject*>(&object))
        for (size_t i = 0; i < text->SpanCount(); ++i)
            CollectGradients(*text->Span(i));
    if (const auto* group = dynamic_cast<const TQvGDIGroupBaseObject*>(&object))
        for (size_t i = 0; i < group->Count(); ++i)
            CollectGradients(*group->GetItems(i));
}

void TQvGDIWriteSVG::WriteGradient(const TQvGDIGradient& gradient, const QByteArray& id,
                                   float stopDivisor) {
    AttrRaw("id", id.constData());
    // Bounding-box units are SVG's default, so only user-space units are stated.
    if (!gradient.FBoundingBoxUnits)
        AttrRaw("gradientUnits", "userSpaceOnUse");
    if (gradient.FSpread == qggsReflect)
        AttrRaw("spreadMethod", "reflect");
    else if (gradient.FSpread == qggsRepeat)
        AttrRaw("spreadMethod", "repeat");
    // Coordinates are written also when 0: the reader's defaults for a
    // missing one are not 0 everywhere (x2 is 1, a centre is 0.5).
    const char* element;
    // Every kind other than linear is written as a radial gradient.
    if (gradient.Kind() == qggkLinear) {
        const auto& linear = static_cast<const TQvGDILinearGradient&>(gradient);
        AttrNumber("x1", linear.FX1->GetAsFloat());
        AttrNumber("y1", linear.FY1->GetAsFloat());
        AttrNumber("x2", linear.FX2->GetAsFloat());
        AttrNumber("y2", linear.FY2->GetAsFloat());
        element = "linearGradient";
    } else {
        const auto& radial = static_cast<const TQvGDIRadialGradient&>(gradient);
        AttrNumber("cx", radial.FCX->GetAsFloat());
        AttrNumber("cy", radial.FCY->GetAsFloat());
        AttrNumber("r", radial.FR_->GetAsFloat());
        // A missing focus falls on the centre when read.
        if (differs(radial.FFX->GetAsFloat(), radial.FCX->GetAsFloat()))
            AttrNumber("fx", radial.FFX->GetAsFloat());
        if (differs(radial.FFY->GetAsFloat(), radial.FCY->GetAsFloat()))
            AttrNumber("fy", radial.FFY->GetAsFloat());
        AttrFloatUnless("fr", radial.FFR.get(), 0);
        element = "radialGradient";
    }
    // A transform is written only when it has steps. %.9g keeps more digits than a float holds.
    if (gradient.FTransform && gradient.FTransform->Count() > 0) {
        // As one matrix at full precision, so the gradient keeps its place.
        const QTransform m = gradient.FTransform->Matrix();
        char text[160];
        std::snprintf(text, sizeof text, "matrix(%.9g %.9g %.9g %.9g %.9g %.9g)", m.m11(),
                      m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
        AttrRaw("gradientTransform", text);
    }
    // A gradient sits at level 2 inside defs and its stops at level 3.
    Start(2, element);
    for (const auto& stop : gradient.FStops) {
        AttrNumber("offset", stop->FOffset->GetAsFloat());
        AttrColor("stop-color", stop->FColor.get(), false);
        // A stop's opacity is divided by the divisor, and a result of 1 is left out: 0.5 / 0.5 = 1
        // writes no stop-opacity. A formula is written as it stands, undivided.
        if (stop->FOpacity->Formula())
            AttrFormula("stop-opacity", stop->FOpacity.get());
        else if (const float opacity = stop->FOpacity->GetAsFloat() / stopDivisor; differs(opacity, 1))
            AttrNumber("stop-opacity", opacity);
        Empty(3, "stop");
    }
    End(2, element);
}

// Members are written at the given level, in the group's order.
void TQvGDIWriteSVG::WriteGroup(const TQvGDIGroupBaseObject& group, int level) {
    for (size_t i = 0; i < group.Count(); ++i)
        WriteMember(*group.GetItems(i), level);
}

// Separates nested svg roots and groups, which have children, from the leaf objects.
void TQvGDIWriteSVG::WriteMember(const TQvGDIObject& object, int level) {
    switch (object.Type_()) {
    case qgotSvg:
        WriteRoot(static_cast<const TQvGDISvgObject&>(object), level, false);
        return;
    case qgotGroup:
        // Paint is not written for a group: its members carry what they
        // took from it, and a member's stroke of none is written as no
        // stroke, which would take the group's again.
        AttrCommon(object);
        Start(level, "g");
        WriteGroup(static_cast<const TQvGDIGroupBaseObject&>(object), level + 1);
        End(level, "g");
        return;
    default:
        WriteObject(object, level);
    }
}

// A leaf is indented one step deeper than level, so inside a group it ends up two steps deeper
// than the g tag.
void TQvGDIWriteSVG::WriteObject(const TQvGDIObject& object, int level) {
    const int at = level + 1;
    switch (object.Type_()) {
    case qgotLine: {
        const auto& line = static_cast<const TQvGDILineObject&>(object);
        AttrCommon(line);
        // Coordinates go through AttrValue, so a 0 coordinate is left out.
        AttrValue("x1", line.FX);
        AttrValue("y1", line.FY);
        AttrValue("x2", line.FX2);
        AttrValue("y2", line.FY2);
        AttrPaint(line);
        Empty(at, "line");
        return;
    }
    case qgotRect: {
        const auto& rect = static_cast<const TQvGDIRectObject&>(object);
        AttrCommon(rect);
        // Without always, a 0 position or size is left out.
        AttrRect(rect, false);
        AttrAnchors(rect);
        AttrPaint(rect);
        AttrEvents(rect);
        Empty(at, "rect");
        return;
    }
    case qgotRoundRect: {
        const auto& rect = static_cast<const TQvGDIRoundRectObject&>(object);
        AttrCommon(rect);
        AttrValue("x", rect.FX);
        AttrValue("y", rect.FY);
        AttrValue("rx", rect.FRX);
        AttrValue("ry", rect.FRY);
        AttrValue("width", rect.FWidth);
        AttrValue("height", rect.FHeight);
        AttrAnchors(rect); // the reader takes them from any rectangle
        AttrPaint(rect);
        AttrEvents(rect);
        Empty(at, "rect");
        return;
    }
    // An ellipse is stored as a box from (FX, FY) to (FX2, FY2) and written as centre and radii. A
    // box from 10,20 to 30,60 gives cx 20, cy 40, rx 10 and ry 20.
    case qgotEllipse: {
        const auto& ellipse = static_cast<const TQvGDIEllipseObject&>(object);
        AttrCommon(ellipse);
        const float rx = (ellipse.FX2->GetAsFloat() - ellipse.FX->GetAsFloat()) / 2;
        const float ry = (ellipse.FY2->GetAsFloat() - ellipse.FY->GetAsFloat()) / 2;
        AttrNumber("cx", ellipse.FX->GetAsFloat() + rx);
        AttrNumber("cy", ellipse.FY->GetAsFloat() + ry);
        AttrNumber("rx", rx);
        AttrNumber("ry", ry);
        AttrPaint(ellipse);
        AttrEvents(ellipse);
        Empty(at, "ellipse");
        return;
    }
    case qgotCircle: {
        const auto& circle = static_cast<const TQvGDICircleObject&>(object);
        AttrCommon(circle);
        AttrValue("cx", circle.FX);
        AttrValue("cy", circle.FY);
        AttrValue("r", circle.FR);
        AttrPaint(circle);
        AttrEvents(circle);
        Empty(at, "circle");
        return;
    }
    case qgotPolyline: {
        const auto& poly = static_cast<const TQvGDIPolylineObject&>(object);
        AttrCommon(poly);
        AttrPoints(poly);
        AttrStroke(poly);
        // The kit never fills a polyline; other SVG tools fill it black
        // unless told.
        AttrRaw("fill", "none");
        Empty(at, "polyline");
        return;
    }
    case qgotPolygon: {
        const auto& poly = static_cast<const TQvGDIPolygonObject&>(object);
        AttrCommon(poly);
        AttrPoints(poly);
        AttrPaint(poly);
        AttrEvents(poly);
        // Alternate fill becomes evenodd; nonzero, SVG's default, is not written.
        if (poly.FAlternateFill->GetAsBoolean())
            AttrRaw("fill-rule", "evenodd");
        Empty(at, "polygon");
        return;
    }
    case qgotText:
        WriteText(static_cast<const TQvGDITextBaseObject&>(object), level);
        return;
    case qgotImage: {
        const auto& image = static_cast<const TQvGDIImageObject&>(object);
        AttrCommon(image);
        AttrRect(image, false);
        AttrFloatUnless("opacity", image.FOpacity, 1);
        AttrImageRef(image);
        AttrEvents(image);
        Empty(at, "image");
        return;
    }
    // A use whose reference does not resolve writes nothing at all, not even its id.
    case qgotUse: {
        const auto& use = static_cast<const TQvGDIUseObject&>(object);
        const TQvGDIObject* target = use.Reference();
        if (!target)
            return;
        AttrCommon(use);
        AttrValue("x", use.FX);
        AttrValue("y", use.FY);
        // The target is referred to by "#" and its id.
        Attr("href", u'#' + target->Id());
        AttrPaint(use);
        Empty(at, "use");
        return;
    }
    case qgotControl: {
        const auto& control = static_cast<const TQvGDIControlObject&>(object);
        AttrCommon(control);
        AttrRect(control, false);
        AttrPaint(control);
        AttrFont(control.FFont);
        AttrEvents(control);
        // value holds the control cell and values the control value, each left out at its default.
        AttrValue("value", control.FControl);
        AttrValue("values", control.FCtrlValue);
        Empty(at, "qv:control");
        return;
    }
    case qgotCtrlBarCode: {
        const auto& code = static_cast<const TQvGDICtrlBarCodeObject&>(object);
        AttrCommon(code);
        AttrRect(code, true);
        AttrCtrlState(code);
        AttrFont(code.FFont);
        // The bar code's font colour is written as qv:fontColor, with "none" included.
        AttrColor("qv:fontColor", code.FFont.FColor, true);
        AttrValue("value", code.FValue);
        // Also 0: a missing type reads back as the reader's default symbology.
        if (code.FBCType->Formula())
            AttrFormula("type", code.FBCType);
        else
            AttrRaw("type", QByteArray::number(code.FBCType->GetAsInteger()).constData());
        AttrPaint(code);
        AttrEvents(code);
        Empty(at, "qv:ctrlBarCode");
        return;
    }
    case qgotCtrlCheckBox: {
        const auto& box = static_cast<const TQvGDICtrlCheckBoxObject&>(object);
        AttrCommon(box);
        AttrRect(box, true);
        AttrCtrlState(box);
        AttrValue("qv:checked", box.FChecked);
        AttrPaint(box);
        AttrEvents(box);
        Empty(at, "qv:ctrlCheckBox");
        return;
    }
    default:
        // Clip rectangles, clip paths, markers and symbols, and the kinds
        // this kit has no element for, are not written.
        return;
    }
}

// ---- texts --------------------------------------------------------------------------------

void TQvGDIWriteSVG::AttrTextCommon(const TQvGDITextBaseObject& text, bool span) {
    // Shared by a text and its spans. Only spans write dx and dy.
    AttrCommon(text);
    AttrValue("x", text.FX);
    AttrValue("y", text.FY);
    if (span) {
        AttrValue("dx", text.FDX);
        AttrValue("dy", text.FDY);
    }
    // A span takes over from its text what it does not state itself, so
    // it states the defaults where they differ from its text's.
    const TQvGDITextBaseObject* owner = span ? text.OwnerText() : nullptr;
    const TQvGDIAlign align = text.FHAlign->GetEnumAlign();
    // Centre and trailing alignment are always written. Start alignment is written only for a span
    // whose text is aligned otherwise: a span at start inside a centred text writes "start".
    if (const char* anchor = alignName(align))
        AttrRaw("text-anchor", anchor);
    else if (owner && owner->FHAlign->GetEnumAlign() != align)
        AttrRaw("text-anchor", "start");
    const TQvGDIVertAlign vertical = text.FVAlign->GetEnumVertAlign();
    // A text always states its vertical alignment. A span states it only when it is not baseline,
    // or when it differs from its text's.
    if (!span || vertical != qgvaBaseline ||
        (owner && owner->FVAlign->GetEnumVertAlign() != vertical))
        AttrRaw("vertical-align", vertAlignName(vertical));
    AttrPaint(text);
    AttrFont(text.FFont, owner ? &owner->FFont : nullptr);
}

void TQvGDIWriteSVG::WriteText(const TQvGDITextBaseObject& text, int level) {
    AttrTextCommon(text, false);
    // Without spans, a single element holds the attributes and the whole content.
    if (text.SpanCount() == 0) {
        WithText(text.FText->Formula() ? level + 1 : level + 2, "text", textContent(text));
        return;
    }
    // A text with spans stays on one line: blanks between the elements
    // would be words of the text to other SVG tools and a trailing blank
    // of its own words to the kit's reader.
    Indent(level + 1);
    WriteInline("text", text);
    FOut.append(LineEnd);
}

// Recursive: a span's own spans are nested inside its tspan. Each span's attributes are collected
// only after the parent's start tag has cleared FAttrs.
void TQvGDIWriteSVG::WriteInline(const char* name, const TQvGDITextBaseObject& text) {
    FOut.append('<').append(name).append(FAttrs).append('>');
    FAttrs.clear();
    // The element's own content comes before all of its spans.
    QvGDIAppendElementText(FOut, textContent(text));
    for (size_t i = 0; i < text.SpanCount(); ++i) {
        AttrTextCommon(*text.Span(i), true);
        WriteInline("tspan", *text.Span(i));
    }
    FOut.append("</").append(name).append('>');
}
