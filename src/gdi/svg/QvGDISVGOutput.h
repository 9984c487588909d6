#pragma once
// The byte forms the SVG writer puts into a file: numbers rounded to a
// number of decimals, attribute values in ASCII with every other character
// as a numeric character reference, and element text in UTF-8. Both text
// forms escape what would end a value or start markup, so whatever a
// drawing holds comes out as well-formed XML.

#include <QByteArray>
#include <QStringView>

// AValue rounded to ADecimals decimals (halves to the even neighbour) in
// the shortest form with "." as separator: 17.0149 -> "17.01", 12 -> "12".
void QvGDIAppendNiceNumber(QByteArray& out, double value, int decimals);

// Characters that XML cannot carry at all (most control characters, lone
// surrogates) come out as "?" in both forms.
void QvGDIAppendAttributeText(QByteArray& out, QStringView text);
void QvGDIAppendElementText(QByteArray& out, QStringView text);
