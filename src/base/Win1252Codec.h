#pragma once
// Windows-1252 ("ANSI" on Western Windows) to and from Unicode. Used wherever
// the program reads or writes files of older Windows programs: PDF text,
// the SVG writer, ANSI XML and INI files without a byte-order mark.

#include <QByteArray>
#include <QList>
#include <QString>

namespace Win1252 {

// Every byte maps to one character; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same
// value, as Windows itself does, so a decode/encode round trip is lossless.
QString decode(const QByteArray& bytes);
QChar decodeByte(unsigned char byte);

// Characters outside the code page become the replacement byte.
QByteArray encode(const QString& text, char replacement = '?');

// The code-page byte of one character, or -1 when it has none.
int encodeChar(char32_t ch);

} // namespace Win1252
