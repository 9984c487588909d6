#pragma once
// Small functions shared by every part: paths, string splitting, and the two
// number formats of the program. Numbers in document, SVG and PDF files always
// use "."; numbers the user types or sees use the user's decimal separator
// (QLocale()). None of them touches process-wide state.

#include <QDateTime>
#include <QString>

// The name with a trailing "/" added when it has none (on Windows "\" counts
// as one too and is turned into "/").
QString ITPD(const QString& name);

// 1-based position of the first c in s, or -1 when there is none.
int CPos(QChar c, const QString& s);

// When c occurs in s, returns the text before it and removes that text and c
// from s; otherwise returns the whole of s and leaves s empty.
QString GetFirstWord(QChar c, QString& s);

// Decimal integer (optionally signed, or hexadecimal after "$" or "0x"); def
// when the text is no number or does not fit.
int StrToIntDef(const QString& text, int def);

// Numbers in the user's format take from the settings only the decimal
// separator: "-" for minus, "e" for the exponent and no digit grouping, so
// the text reads back here and in files of our earlier Windows program.
// Shortest general notation with up to 15 significant digits ...
QString FloatToStr(double value);
// ... the shortest text that reads back as the very same double (for values
// that must survive a text round trip unchanged) ...
QString FloatToStrShortest(double value);
// ... and fixed-point with the given number of decimals.
QString FloatToStrF(double value, int decimals);

// A number as a user may type it whatever the format settings: "," or "."
// as decimal separator (never as digit grouping, so "1,234" is one and a
// bit), "-" or the typographic minus U+2212, an optional exponent, blanks
// (also no-break ones) only between groups of three digits before the
// decimal separator ("1 234,5"), blanks around it. False when the text is
// no finite number; value is then left as it was.
bool TryStrToFloat(const QString& text, double& value);
// The same with def when the text is no number: reads all of the above.
double StrToFloatDef(const QString& text, double def);

// The same with "." as decimal separator whatever the user's settings: the
// form of numbers in document files.
QString XmlFloatToStr(double value);
double XmlStrToFloatDef(const QString& text, double def);

// "YYYY-MM-DDTHH:MM:SSZ" from the clock value as it is; the time is not
// converted to UTC although the text ends in "Z".
QString XmlDateTimeToStr(const QDateTime& value);

// Centimetres to device pixels as label sheets are placed.
double CmToPix(double cm, double dpi);

// Whether the first 50 bytes of the file contain "utf-8": version-5 document
// files declare it, older ones do not. False when the file cannot be read.
bool LNotaDocIsVersion5(const QString& fileName);
