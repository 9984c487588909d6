// lnota svg: reads a drawing with the kit's SVG reader and prints its object
// tree, so templates can be checked without the program; with --write it
// writes the drawing again with the kit's SVG writer.
#include "CliVerb.h"

#include "QvGDIManager.h"
#include "QvGDIReadSVG.h"
#include "QvGDIWriteSVG.h"

#include <QTextStream>

namespace {

// Up to seven significant digits in 'g' form: 12.5 prints "12.5" and 100000000 prints "1e+08".
QString number(const TQvGDIValue* value) { return QString::number(double(value->GetAsFloat()), 'g', 7); }

// Each pair becomes " name=value" with its own leading space, in the order given.
QString pairs(std::initializer_list<std::pair<const char*, const TQvGDIValue*>> items) {
    QString out;
    for (const auto& [name, value] : items)
        out += u' ' + QLatin1StringView(name) + u'=' + number(value);
    return out;
}

// Backslashes are doubled first, so the backslashes added for quotes and line breaks are not
// doubled again. A text a"b followed by a line break prints as "a\"b\n".
QString quoted(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    escaped.replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"));
    return u'"' + escaped + u'"';
}

// The line starts with the type name, indexed by Type_(), and the id. Every class check below
// stands on its own, so an object that derives from several of these classes gets each group of
// attributes appended, in this order, and " hidden" comes last.
QString describe(const TQvGDIObject& object) {
    QString line = QString::fromLatin1(QvGDIObjectTypeName[object.Type_()]) + u' ' + object.Id();
    if (const auto* view = dynamic_cast<const TQvGDIViewBoxObject*>(&object); view && view->FCoords)
        line += pairs({{"x", view->FCoords->FX.get()},
                       {"y", view->FCoords->FY.get()},
                       {"width", view->FCoords->FWidth.get()},
                       {"height", view->FCoords->FHeight.get()}});
    if (const auto* l = dynamic_cast<const TQvGDILineObject*>(&object))
        line += pairs({{"x1", l->FX}, {"y1", l->FY}, {"x2", l->FX2}, {"y2", l->FY2}});
    if (const auto* r = dynamic_cast<const TQvGDIRectBaseObject*>(&object))
        line += pairs({{"x", r->FX}, {"y", r->FY}, {"width", r->FWidth}, {"height", r->FHeight}});
    if (const auto* r = dynamic_cast<const TQvGDIRoundRectObject*>(&object))
        line += pairs({{"rx", r->FRX}, {"ry", r->FRY}});
    if (const auto* c = dynamic_cast<const TQvGDICircleObject*>(&object))
        line += pairs({{"cx", c->FX}, {"cy", c->FY}, {"r", c->FR}});
    if (const auto* e = dynamic_cast<const TQvGDIEllipseObject*>(&object))
        line += pairs({{"x1", e->FX}, {"y1", e->FY}, {"x2", e->FX2}, {"y2", e->FY2}});
    if (const auto* p = dynamic_cast<const TQvGDIPolyCoordObject*>(&object)) {
        // Points are separated by spaces, each written as x,y.
        line += QStringLiteral(" points=");
        for (size_t i = 0; i < p->PointCount(); ++i)
            line += (i ? QStringLiteral(" ") : QString()) + number(p->FCoords[i].FX) + u',' +
                    number(p->FCoords[i].FY);
    }
    if (const auto* t = dynamic_cast<const TQvGDITextBaseObject*>(&object))
        line += pairs({{"x", t->FX}, {"y", t->FY}}) + QStringLiteral(" text=") +
                quoted(t->FText->GetAsString());
    if (const auto* c = dynamic_cast<const TQvGDIControlObject*>(&object))
        line += QStringLiteral(" control=") + c->FControl->GetAsString() +
                QStringLiteral(" values=") + quoted(c->FCtrlValue->GetAsString());
    if (const auto* b = dynamic_cast<const TQvGDICtrlBarCodeObject*>(&object))
        line += QStringLiteral(" type=") + b->FBCType->GetAsString() + QStringLiteral(" value=") +
                quoted(b->FValue->GetAsString());
    // Without a bitmap both sizes print as 0 and FBMP is not touched.
    if (const auto* i = dynamic_cast<const TQvGDIImageObject*>(&object))
        line += QStringLiteral(" bitmap=%1x%2").arg(i->HasBitmap() ? i->FBMP->Width() : 0)
                    .arg(i->HasBitmap() ? i->FBMP->Height() : 0);
    if (!object.Visible())
        line += QStringLiteral(" hidden");
    return line;
}

// Each level indents two more spaces. Text objects list their spans one level deeper and groups
// their items, recursing through the whole tree.
void print(QTextStream& out, const TQvGDIObject& object, int depth) {
    out << QString(depth * 2, u' ') << describe(object) << '\n';
    if (const auto* text = dynamic_cast<const TQvGDITextBaseObject*>(&object))
        for (size_t i = 0; i < text->SpanCount(); ++i)
            print(out, *text->Span(i), depth + 1);
    if (const auto* group = dynamic_cast<const TQvGDIGroupBaseObject*>(&object))
        for (size_t i = 0; i < group->Count(); ++i)
            print(out, *group->GetItems(i), depth + 1);
}

} // namespace

static CliVerb verb("svg", "FILE [--write OUT.svg]",
                    "read a drawing and print its object tree, or write it again as SVG",
                    [](const QStringList& args) -> int {
    QTextStream out(stdout);
    QTextStream err(stderr);
    // --write counts only as the second of exactly three arguments, so "FILE OUT.svg --write" is
    // rejected with usage.
    const bool write = args.size() == 3 && args[1] == u"--write";
    if (args.size() != 1 && !write) {
        err << "usage: lnota svg FILE [--write OUT.svg]\n";
        return 2;
    }
    TQvGDIManager manager;
    // Reader errors go to standard error as they are reported, not only when the read ends.
    manager.Errors().OnError = [&err](const QString& text) { err << text << '\n'; };
    int status = 0;
    try {
        TQvGDIReadSVG reader(&manager);
        reader.LoadFromFile(args[0]);
        if (write) {
            // Written only when read whole and without faults: half a
            // drawing would pass for all of it.
            if (!manager.Errors().Messages().isEmpty())
                return 1;
            TQvGDIWriteSVG writer(&manager);
            writer.SetCSSFile(reader.CSSFile());
            writer.SaveToFile(args[2]);
            return 0;
        }
    } catch (const EQvGDIError& e) {
        err << e.Message() << '\n';
        if (write)
            return 1;
        status = 1;
    }
    print(out, *manager.RootSVG(), 0);
    // Definitions are printed as a second tree only when they hold objects.
    if (manager.Defs()->Count() > 0)
        print(out, *manager.Defs(), 0);
    return status;
});
