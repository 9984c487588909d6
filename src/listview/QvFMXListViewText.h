#pragma once
// Text rules of the list view: the case folding of the filters, the
// comparison of the sort, and the inline format markers of formatted rows.

#include <QString>
#include <QStringView>

// Lower case by the user's locale, as the filters compare.
QString QvFMXLower(const QString& AText);

// Ordinal comparison that ignores the case of ASCII letters only:
// negative, zero or positive like strcmp.
int QvFMXCompareText(QStringView A, QStringView B);

// A formatted row text: "<<b>>", "<<i>>", "<<u>>" switch bold, italic and
// underline on and "<</b>>", "<</i>>", "<</u>>" off; other markers are dropped.
struct TQvFMXFormattedText {
    QString Plain; // the text without markers, for filters and sorting
    QString Html;  // the same text as rich text for painting
};
TQvFMXFormattedText QvFMXParseFormat(const QString& AText);
