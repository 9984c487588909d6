/*
 * Turns a manager's object tree into text lines, one per object, and is used to compare two
 * drawings by structure rather than by file bytes. tree() starts two depth-first walks, one from
 * the root drawing and one from the definitions. object() writes each object's line before its
 * children, so a parent always comes before its spans and members, and it indents two spaces per
 * level. Which parts a line gets depends on the object classes the object derives from, tested one
 * by one with dynamic_cast. cell() and gradient() give the tokens those lines are built from.
 */
#pragma once
// A canonical text of a drawing's object tree: every object with its kind,
// id, class, value cells, stroke, gradients, events, spans and children,
// one line each. Two drawings hold the same tree when their dumps are equal.
// Numbers are given to 1/100, the precision drawings are written with.

#include "QvGDIManager.h"

#include <QStringList>

#include <cmath>

namespace svgdump {

// Rounds to hundredths, so 3.14159 gives "3.14". A result of -0.0, as from -0.001, compares equal
// to 0 and is printed as plain "0", never "-0". Twelve significant digits keep values such as
// 1234.5 out of exponent form.
inline QString number(float value) {
    const double rounded = std::nearbyint(double(value) * 100) / 100;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'g', 12);
}

// A value that holds a formula prints as '=' and its expression whatever its type, so a formula
// and the number it last gave never look alike.
inline QString cell(const TQvGDIValue* value) {
    if (const TQvGDIFormula* formula = value->Formula())
        return u'=' + formula->FExpr;
    switch (value->VType()) {
    case qgvtFloat: return number(value->GetAsFloat());
    // Whether a colour was given at all decides whether it is painted.
    case qgvtColor: return value->Assigned() ? value->GetAsString() : QStringLiteral("unset");
    default: return value->GetAsString();
    }
}

// Absent gradients still take a place in the line as "-", so the tokens after them stay aligned.
// Any kind other than linear prints as "radial". The geometry cells, the six matrix numbers and
// one offset:colour:opacity token per stop follow, in stored order.
inline QString gradient(const TQvGDIGradient* g) {
    if (!g)
        return QStringLiteral("-");
    QStringList parts{g->Kind() == qggkLinear ? QStringLiteral("linear") : QStringLiteral("radial"),
                      g->FBoundingBoxUnits ? QStringLiteral("bbox") : QStringLiteral("user"),
                      QString::number(g->FSpread)};
    if (const auto* l = dynamic_cast<const TQvGDILinearGradient*>(g))
        for (const auto* c : {l->FX1.get(), l->FY1.get(), l->FX2.get(), l->FY2.get()})
            parts << cell(c);
    if (const auto* r = dynamic_cast<const TQvGDIRadialGradient*>(g))
        for (const auto* c : {r->FCX.get(), r->FCY.get(), r->FR_.get(), r->FFX.get(), r->FFY.get(),
                              r->FFR.get()})
            parts << cell(c);
    // The matrix numbers go through number() as well, so rounding noise in a transform does not
    // make two trees differ.
    if (g->FTransform) {
        const QTransform m = g->FTransform->Matrix();
        for (double v : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()})
            parts << number(float(v));
    }
    for (const auto& stop : g->FStops)
        parts << cell(stop->FOffset.get()) + u':' + cell(stop->FColor.get()) + u':' +
                     cell(stop->FOpacity.get());
    return u'[' + parts.join(u' ') + u']';
}

// For a group only the visible flag is written. Its values, stroke and fill are skipped by the
// !group tests below, because its members already carry them.
inline void object(QStringList& out, const TQvGDIObject& o, int depth) {
    QStringList parts{QString(depth * 2, u' ') + QLatin1StringView(QvGDIObjectTypeName[o.Type_()]),
                      QStringLiteral("id=") + o.Id(), QStringLiteral("class=") + o.FCSSClass};
    // A group's own paint and font are not kept in a file: its members
    // carry what they took from it.
    const bool group = o.Type_() == qgotGroup;
    if (group)
        parts << cell(o.FVisible);
    // The !group part of the condition means no iteration at all for a group.
    for (size_t i = 0; i < o.ValueCount() && !group; ++i)
        parts << cell(o.Value(i));
    if (const auto* s = dynamic_cast<const TQvGDIStrokeObject*>(&o); s && !group) {
        const TQvGDIStroke& stroke = s->FStroke;
        // A stroke of none paints as one never given.
        const bool painted = stroke.IsSet() && stroke.FColor->GetAsColor() != qgcNone;
        // An unset stroke and a stroke coloured none both print as "stroke=none", while width,
        // opacity and gradient are still printed.
        parts << QStringLiteral("stroke=") + (painted ? cell(stroke.FColor.get()) : QStringLiteral("none")) << cell(stroke.FWidth.get())
              << cell(stroke.FOpacity.get()) << gradient(stroke.FGradient.get());
        if (const TQvGDIStrokeLine* line = stroke.FLine.get())
            for (const auto* c : {line->FDashes.get(), line->FOffset.get(), line->FStartCap.get(),
                                  line->FJoin.get(), line->FMiterLimit.get()})
                parts << cell(c);
    }
    if (const auto* f = dynamic_cast<const TQvGDIFillObject*>(&o); f && !group)
        parts << QStringLiteral("fill=") + gradient(f->FFill.FGradient.get());
    if (const TQvGDIMouseEvents* e = o.FMouseEvents.get())
        parts << QStringLiteral("events=") + QStringList{e->FOnMouseDown, e->FOnMouseUp, e->FOnMouseOver,
                                          e->FOnMouseOut}.join(u'|');
    if (const auto* v = dynamic_cast<const TQvGDIViewBoxObject*>(&o))
        for (const TQvGDIValueRect* r : {v->FCoords.get(), v->FViewBox.get()})
            if (r)
                parts << QStringLiteral("rect=") + QStringList{cell(r->FX.get()), cell(r->FY.get()),
                                                cell(r->FWidth.get()), cell(r->FHeight.get())}
                                        .join(u',');
    if (const auto* use = dynamic_cast<const TQvGDIUseObject*>(&o))
        parts << QStringLiteral("ref=") + use->FRefId;
    if (const auto* image = dynamic_cast<const TQvGDIImageObject*>(&o))
        parts << QStringLiteral("bitmap=%1x%2")
                     .arg(image->HasBitmap() ? image->FBMP->Width() : 0)
                     .arg(image->HasBitmap() ? image->FBMP->Height() : 0);
    // The object's own line is added before the recursion, which gives the parent-first order.
    out << parts.join(u' ');
    if (const auto* text = dynamic_cast<const TQvGDITextBaseObject*>(&o))
        for (size_t i = 0; i < text->SpanCount(); ++i)
            object(out, *text->Span(i), depth + 1);
    if (const auto* group = dynamic_cast<const TQvGDIGroupBaseObject*>(&o))
        for (size_t i = 0; i < group->Count(); ++i)
            object(out, *group->GetItems(i), depth + 1);
}

// Root and definitions both start at depth 0, so the definitions' line is not indented under the
// drawing.
inline QStringList tree(const TQvGDIManager& manager) {
    QStringList out;
    object(out, *manager.RootSVG(), 0);
    object(out, *manager.Defs(), 0);
    return out;
}

} // namespace svgdump
