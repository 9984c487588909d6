/*
 * Maps SVG element and attribute names to their enum values and back. The name tables are expanded
 * from the QV_SVG_ELEMENTS and QV_SVG_ATTRIBUTES lists, so each name sits at its enum's index. The
 * lookup hashes are built from those same tables.
 */
#include "QvGDISVGNames.h"

#include <QHash>

namespace {

// The three leading empty entries fill the first three enum slots, so the listed names start at
// the index their enum values expect.
const char* const kElementNames[sotTypeCount] = {
    "", "", "",
#define QV_SVG_NAME(e, n) n,
    QV_SVG_ELEMENTS(QV_SVG_NAME)
#undef QV_SVG_NAME
};

const char* const kAttributeNames[satTypeCount] = {
#define QV_SVG_NAME(e, n) n,
    QV_SVG_ATTRIBUTES(QV_SVG_NAME)
#undef QV_SVG_NAME
};

template <class T, size_t N>
QHash<QString, T> makeIndex(const char* const (&names)[N], size_t first) {
    QHash<QString, T> index;
    for (size_t i = first; i < N; ++i)
        index.insert(QString::fromLatin1(names[i]), T(i));
    return index;
}

} // namespace

TSVGObjectType SVGElementType(const QString& name) {
    static const QHash<QString, TSVGObjectType> index =
        makeIndex<TSVGObjectType>(kElementNames, sotDefault + 1);
    return index.value(name, sotNone);
}

TSVGAttributeType SVGAttributeType(const QString& name) {
    static const QHash<QString, TSVGAttributeType> index = [] {
        QHash<QString, TSVGAttributeType> i = makeIndex<TSVGAttributeType>(kAttributeNames, 0);
        // specularConstant is added as a second name for satDiffuseConstant. SVGAttributeName
        // still gives the table's name for that type.
        i.insert(QStringLiteral("specularConstant"), satDiffuseConstant);
        return i;
    }();
    return index.value(name, satNone);
}

// A type outside the table gives an empty name.
const char* SVGElementName(TSVGObjectType type) { return type < sotTypeCount ? kElementNames[type] : ""; }

const char* SVGAttributeName(TSVGAttributeType type) {
    return type < satTypeCount ? kAttributeNames[type] : "";
}
