/*
 * Maps enumeration values to and from text names, using per-kind tables of C strings indexed by
 * value. Writing a name always uses the first table. Reading also accepts an alternative table for
 * the two alignment kinds, so "start", "middle" and "end" parse to the same values 0, 1 and 2 as
 * "leading", "center" and "trailing".
 */
#include "QvGDIEnumNames.h"

#include <QLatin1StringView>

#include <initializer_list>
#include <vector>

namespace {

using Names = std::vector<const char*>;

const Names& firstTable(TQvGDIValueEnumType kind) {
    // Rows are indexed by the kind, so they must stay in the enum's order. The last, empty row
    // serves qgvetUnknown, and any larger kind falls to it. In the cap row "round" appears twice,
    // so writing 3 gives "round", but reading "round" yields 2.
    static const Names tables[qgvetUnknown + 1] = {
        {"user", "bounding", "fill", "stroke", "view"},
        {"butt", "square", "round", "round"},
        {"miter", "bevel", "round", "miter-clip"},
        {"leading", "center", "trailing"},
        {"leading", "baseline", "center", "trailing"},
        {"Move", "Clamp", "Hide"},
        {"none", "left", "top", "right", "bottom", "center", "client", "content", "fit"},
        {"line", "bar", "area"},
        {"none", "rectangle", "circle", "triangle", "triangle2", "diamond"},
        {"None", "Up", "Down"},
        {"HorizVert", "Horizontal", "Vertical", "Underline", "None"},
        {"normal", "disabled", "focused", "clicked"},
        {},
    };
    return tables[kind <= qgvetUnknown ? kind : qgvetUnknown];
}

const Names& alternativeTable(TQvGDIValueEnumType kind) {
    static const Names align = {"start", "middle", "end"};
    static const Names vertAlign = {"top", "baseline", "middle", "bottom"};
    static const Names none;
    if (kind == qgvetAlign)
        return align;
    if (kind == qgvetVertAlign)
        return vertAlign;
    return none;
}

// A linear, case-sensitive scan in which the first match wins.
bool lookup(const Names& names, QStringView name, int& value) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (name == QLatin1StringView(names[i])) {
            value = int(i);
            return true;
        }
    }
    return false;
}

} // namespace

QString QvGDIEnumName(TQvGDIValueEnumType kind, int value) {
    const Names& names = firstTable(kind);
    // A negative or too-large value gives an empty string rather than failing.
    if (value < 0 || size_t(value) >= names.size())
        return {};
    return QString::fromLatin1(names[size_t(value)]);
}

bool QvGDIEnumFromName(TQvGDIValueEnumType kind, QStringView name, int& value) {
    return lookup(firstTable(kind), name, value) || lookup(alternativeTable(kind), name, value);
}
