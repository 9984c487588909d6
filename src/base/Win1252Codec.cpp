/*
 * Converts between Windows-1252 bytes and Unicode. Bytes 0x80 to 0x9F go through a 32-entry table,
 * and every other byte maps to the code point of the same value. Encoding reverses this by
 * searching the table in order.
 */
#include "Win1252Codec.h"

namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace Win1252 {

QChar decodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kHighTable[byte - 0x80]);
    return QChar(byte);
}

QString decode(const QByteArray& bytes)
{
    QString result;
    // Each byte yields exactly one QChar, so the result is sized once and then filled in place.
    result.resize(bytes.size());
    QChar* out = result.data();
    for (const char c : bytes)
        *out++ = decodeByte(static_cast<unsigned char>(c));
    return result;
}

int encodeChar(char32_t ch)
{
    // Code points 0x80 to 0x9F skip this shortcut. They reach a byte only when the table lists
    // them, so U+0081 gives 0x81, while U+0080 gives -1.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<int>(ch);
    for (int i = 0; i < 32; ++i)
        if (kHighTable[i] == ch)
            return 0x80 + i;
    return -1;
}

QByteArray encode(const QString& text, char replacement)
{
    QByteArray result;
    result.reserve(text.size());
    // toUcs4 joins surrogate pairs, so a character outside the BMP becomes one replacement byte,
    // not two.
    const auto codepoints = text.toUcs4();
    for (const char32_t ch : codepoints) {
        const int byte = encodeChar(ch);
        result.append(byte < 0 ? replacement : static_cast<char>(byte));
    }
    return result;
}

} // namespace Win1252
