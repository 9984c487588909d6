#pragma once
// Byte-level helpers of the XML DOM: decoding slices of the input, the five
// named entities, and an output buffer that encodes while it appends.

#include "XmlDom.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <string>

namespace xmldom {

// What the decodings replace on the way: nothing, the five named entities
// (as unescapeBytes), or those and the numeric character references
// ("&#229;", "&#xE5;"). A reference to a character XML does not allow, and
// anything else after "&", stays as written.
enum class XmlUnescape { None, Entities, EntitiesAndReferences };

QString decodeBytes(QByteArrayView bytes, TXmlTextCodec codec);
QString decodeWin1252(QByteArrayView bytes, XmlUnescape unescape = XmlUnescape::None);
// UTF-8 where the bytes form it; any other byte is read as Windows-1252, so
// text saved by an 8-bit program still reads as that program meant it.
QString decodeUtf8Lenient(QByteArrayView bytes);
// The same decodings written from `out` on, at most one character per
// byte; they return the end of what was written.
QChar* decodeBytesInto(QByteArrayView bytes, TXmlTextCodec codec, QChar* out);
QChar* decodeUtf8LenientInto(QByteArrayView bytes, QChar* out, XmlUnescape unescape = XmlUnescape::None);
// Well-formed UTF-8 only; nullptr for any other input, which the general
// decodings then take. Both decodings read well-formed UTF-8 alike.
QChar* decodeUtf8StrictInto(QByteArrayView bytes, XmlUnescape unescape, QChar* out);

// Space, TAB, LF or CR: one comparison and a bit of a mask of the four.
inline bool isXmlSpace(char c)
{
    constexpr std::uint64_t kSpaces = 1ull << ' ' | 1ull << '\t' | 1ull << '\n' | 1ull << '\r';
    const auto u = static_cast<unsigned char>(c);
    return u <= ' ' && (kSpaces >> u & 1);
}

// Spaces, LF, CR and TAB only (or nothing).
inline bool isWhitespaceOnly(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (!isXmlSpace(c))
            return false;
    return true;
}

// Without leading/trailing characters up to and including the space.
inline QByteArrayView trimmedLeft(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) <= ' ')
        ++i;
    return bytes.sliced(i);
}

inline QByteArrayView trimmed(QByteArrayView bytes)
{
    bytes = trimmedLeft(bytes);
    qsizetype n = bytes.size();
    while (n > 0 && static_cast<unsigned char>(bytes[n - 1]) <= ' ')
        --n;
    return bytes.first(n);
}

// The first `c` in [p, end), or end.
inline const char* findByte(const char* p, const char* end, char c)
{
    if (p != end && *p == c)
        return p; // as after the text of an element
    const auto* hit = static_cast<const char*>(std::memchr(p, c, size_t(end - p)));
    return hit ? hit : end;
}

// "&lt;", "&gt;", "&quot;", "&apos;" and "&amp;" become their characters,
// one level only; anything else after "&" stays as it is. The result lives
// in `scratch`, which keeps its memory for the next call.
QByteArrayView unescapeBytes(QByteArrayView bytes, std::string& scratch);
QString unescapeText(const QString& text);
// "&" "<" ">" "\"" and, with apostrophe, "'" become entities.
QString escapeText(const QString& text, bool apostrophe);

// Collects the output bytes in UTF-8 or Windows-1252 ("?" for characters
// outside the code page).
class XmlByteWriter {
public:
    explicit XmlByteWriter(bool utf8) : FUtf8(utf8) {}
    void reserve(qsizetype bytes) { FOut.reserve(bytes); }
    void ascii(const char* text) { FOut.append(text); }
    void ascii(char c) { FOut.append(c); }
    void text(QStringView text);
    // With `references`, every character outside ASCII, and tab and line
    // breaks, go out as numeric character references.
    void escaped(QStringView text, bool apostrophe, bool references = false);
    QByteArray& bytes() { return FOut; }

private:
    void encodeSlow(QStringView text);
    void references(QStringView text);
    bool FUtf8;
    QByteArray FOut;
};

} // namespace xmldom
