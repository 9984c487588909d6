/*
 * Gives the list view its text rules: lower-casing by locale for the filters, an ordinal sort
 * comparison that folds only ASCII letters, and a parser that splits a row text with "<<...>>"
 * markers into plain text and escaped HTML with b, i and u tags.
 */
#include "QvFMXListViewText.h"

#include <QLocale>

QString QvFMXLower(const QString& AText) { return QLocale().toLower(AText); }

namespace {
// Maps a-z to A-Z by subtracting 32; every other code unit, accented letters included, is left as
// it is.
char16_t FoldAscii(char16_t ACh) { return (ACh >= u'a' && ACh <= u'z') ? ACh - 32 : ACh; }

QString HtmlTag(QStringView AMarker) {
    static const QStringView kTags[] = {u"b", u"i", u"u", u"/b", u"/i", u"/u"};
    for (QStringView tag : kTags)
        if (AMarker.compare(tag, Qt::CaseInsensitive) == 0)
            return QLatin1Char('<') + tag.toString().toLower() + QLatin1Char('>');
    return {};
}
} // namespace

int QvFMXCompareText(QStringView A, QStringView B) {
    const qsizetype n = std::min(A.size(), B.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Differences come from the folded code units, so 'a' against 'B' gives 65 - 66 = -1, and
        // '_' (95) sorts after every letter.
        const int d = int(FoldAscii(A[i].unicode())) - int(FoldAscii(B[i].unicode()));
        if (d != 0)
            return d;
    }
    return int(A.size() - B.size());
}

TQvFMXFormattedText QvFMXParseFormat(const QString& AText) {
    TQvFMXFormattedText result;
    qsizetype pos = 0;
    while (pos < AText.size()) {
        const qsizetype open = AText.indexOf(QLatin1String("<<"), pos);
        // A "<<" with no later ">>" is no marker: plainEnd then runs to the end and the rest, "<<"
        // included, becomes plain text. "a<<b>>c" gives Plain "ac" and Html "a<b>c".
        const qsizetype close = open < 0 ? -1 : AText.indexOf(QLatin1String(">>"), open + 2);
        const qsizetype plainEnd = close < 0 ? AText.size() : open;
        const QString plain = AText.mid(pos, plainEnd - pos);
        result.Plain += plain;
        result.Html += plain.toHtmlEscaped();
        if (close < 0)
            break;
        result.Html += HtmlTag(QStringView(AText).mid(open + 2, close - open - 2));
        pos = close + 2;
    }
    return result;
}
