/*
 * Maps attribute texts from SVG and style sheets to alignment values and font flags using fixed
 * tables. Names must match exactly, including case. An unknown name returns false and leaves the
 * output argument as it was, so callers keep their previous value.
 */
#include "QvGDIAttributeText.h"

#include <QHash>

namespace {

// The out-value is written only on a hit.
template <typename T> bool lookUp(const QHash<QString, T>& table, const QString& name, T& value) {
    const auto it = table.constFind(name);
    if (it == table.constEnd())
        return false;
    value = it.value();
    return true;
}

} // namespace

bool QvGDIAnchorFromName(const QString& name, TQvGDIAlign& align) {
    static const QHash<QString, TQvGDIAlign> anchors = {{QStringLiteral("start"), qgaLeading},
                                                        {QStringLiteral("middle"), qgaCenter},
                                                        {QStringLiteral("end"), qgaTrailing}};
    return lookUp(anchors, name, align);
}

bool QvGDITextAlignFromName(const QString& name, TQvGDIAlign& align) {
    static const QHash<QString, TQvGDIAlign> aligns = {{QStringLiteral("start"), qgaLeading},
                                                       {QStringLiteral("center"), qgaCenter},
                                                       {QStringLiteral("end"), qgaTrailing}};
    return lookUp(aligns, name, align);
}

// Several names share one alignment: "top" and "leading" both give qgvaLeading, "middle" and
// "center" both give qgvaCenter.
bool QvGDIVertAlignFromName(const QString& name, TQvGDIVertAlign& align) {
    static const QHash<QString, TQvGDIVertAlign> vertical = {
        {QStringLiteral("leading"), qgvaLeading},   {QStringLiteral("top"), qgvaLeading},
        {QStringLiteral("baseline"), qgvaBaseline}, {QStringLiteral("center"), qgvaCenter},
        {QStringLiteral("middle"), qgvaCenter},     {QStringLiteral("trailing"), qgvaTrailing},
        {QStringLiteral("bottom"), qgvaTrailing}};
    return lookUp(vertical, name, align);
}

// Compared as plain text: "normal", "600", "BOLD" and "700.0" are not bold.
bool QvGDIIsBoldWeight(const QString& weight) {
    return weight == u"bold" || weight == u"bolder" || weight == u"700" || weight == u"800" ||
           weight == u"900";
}

QString QvGDIUnquoted(const QString& text) {
    const QString t = text.trimmed();
    // Quotes are removed only when the first and last characters are the same quote: "'Arial'"
    // gives Arial, "'Arial\"" is kept whole, and a lone "'" (size 1) is kept.
    if (t.size() >= 2 && (t.front() == u'\'' || t.front() == u'"') && t.back() == t.front())
        return t.mid(1, t.size() - 2);
    return t;
}
