/*
 * Turns byte slices of the input into QString text and QString text back into output bytes.
 * Decoding has three routes (UTF-8 with a strict fast path, lenient UTF-8 that falls back to
 * Windows-1252 per byte, and one byte per character), and each can replace the named entities and
 * numeric references as it goes through the shared referenceAt. The *Into forms write into a
 * caller's buffer of one QChar per input byte and return the end, which the QString forms then
 * truncate to. XmlByteWriter runs the other way: escaped splits text at the special characters and
 * sends each run through text (UTF-8 or Windows-1252) or through references (pure ASCII).
 */
#include "XmlCodec.h"

#include "Win1252Codec.h"

#include <QStringDecoder>

#include <bit>
#include <cstdint>
#include <cstring>

namespace xmldom {

namespace {

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Length of the well-formed UTF-8 sequence at p (1..4), or 0.
int utf8SequenceLength(const unsigned char* p, const unsigned char* end, char32_t& cp)
{
    // Example: C3 A5 gives len 2 and cp 0x03; the loop makes (0x03 << 6) | 0x25 = 0xE5, which is
    // at least min 0x80, so 2 is returned.
    const unsigned char b0 = p[0];
    int len;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A lead byte whose continuation bytes run past `end` is no sequence.
    if (end - p < len)
        return 0;
    for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Overlong forms (E0 80 80 gives 0 < 0x800), values past U+10FFFF (F4 90 ...) and surrogate
    // halves are rejected; C0, C1 and F5..FF never pass the lead-byte test above.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// A character XML allows in a document.
bool isXmlChar(char32_t c)
{
    return c >= 0x20 ? c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF)
                     : c == '\t' || c == '\n' || c == '\r';
}

int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (!hex)
        return -1;
    // Setting bit 0x20 folds 'A'..'F' onto 'a'..'f'; no other byte lands in that range.
    const char lower = char(c | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// "&#" and decimal digits, or "&#x" and hexadecimal digits, then ";" at `p`
// (at least four bytes): the character and the reference's length, or the
// ampersand alone when it is none or names no character.
qsizetype numericReferenceAt(const char* p, const char* end, char32_t& cp)
{
    // Only a lowercase "x" starts the hexadecimal form.
    const bool hex = p[2] == 'x';
    const char* const digits = p + 2 + (hex ? 1 : 0);
    const char* q = digits;
    char32_t value = 0;
    for (int digit; q < end && (digit = digitValue(*q, hex)) >= 0; ++q) {
        value = value * (hex ? 16 : 10) + char32_t(digit);
        // Stopping as soon as the value passes U+10FFFF keeps the sum from overflowing on a long
        // run of digits.
        if (value > 0x10FFFF)
            return 1;
    }
    // No digits, no ";" before the end, or a value XML forbids (such as "&#0;") leaves cp as the
    // ampersand that referenceAt set, and only one byte is taken.
    if (q == digits || q == end || *q != ';' || !isXmlChar(value))
        return 1;
    cp = value;
    // Example: "&#229;" stops q on ";" with value 229 and returns 6; "&#xE5;" gives the same
    // character with length 6.
    return q + 1 - p;
}

// The character that the entity or reference at `p` (an ampersand) stands
// for, and its length; anything else is the ampersand alone.
qsizetype referenceAt(const char* p, const char* end, XmlUnescape unescape, char32_t& cp)
{
    const auto is = [p, end](const char* rest, qsizetype length) {
        // The whole entity, ampersand included, must lie before `end`, so no byte past the input
        // is compared.
        return end - p > length && std::memcmp(p + 1, rest, size_t(length)) == 0;
    };
    cp = '&';
    // Four bytes is the shortest form there is ("&lt;", or "&#" with one digit and ";").
    if (end - p < 4)
        return 1;
    switch (p[1]) {
    case 'l':
        return is("lt;", 3) ? (cp = '<', 4) : 1;
    case 'g':
        return is("gt;", 3) ? (cp = '>', 4) : 1;
    case 'q':
        return is("quot;", 5) ? (cp = '"', 6) : 1;
    case 'a':
        // cp is already the ampersand, so "&amp;" only needs its length.
        if (is("amp;", 4))
            return 5;
        return is("apos;", 5) ? (cp = '\'', 6) : 1;
    case '#':
        // With XmlUnescape::Entities a "&#" stays as written.
        return unescape == XmlUnescape::EntitiesAndReferences ? numericReferenceAt(p, end, cp) : 1;
    default:
        return 1;
    }
}

QChar* putCodePoint(QChar* out, char32_t cp)
{
    // Characters above the Basic Multilingual Plane take two QChars, a high then a low surrogate.
    if (cp >= 0x10000) {
        *out++ = QChar(QChar::highSurrogate(cp));
        *out++ = QChar(QChar::lowSurrogate(cp));
    } else {
        *out++ = QChar(char16_t(cp));
    }
    return out;
}

// Writes what the ampersand at `p` stands for and returns where the input
// goes on. A reference is never shorter than what it writes.
const char* unescapeInto(const char* p, const char* end, XmlUnescape unescape, QChar*& out)
{
    char32_t cp;
    const qsizetype length = referenceAt(p, end, unescape, cp);
    out = putCodePoint(out, cp);
    return p + length;
}

// The character at text[i], a pair of surrogates taken together (i then
// stands on the second); a lone half of a pair has no encoding.
char32_t codePointAt(QStringView text, qsizetype& i)
{
    // Example: U+D83D followed by U+DE00 gives U+1F600 and moves i to the second unit.
    const char32_t cp = text[i].unicode();
    if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        ++i;
        return QChar::surrogateToUcs4(char16_t(cp), text[i].unicode());
    }
    return QChar::isSurrogate(cp) ? 0xFFFD : cp;
}

// Flags the bytes of `word` that equal `c`: the lowest flag is exact, the
// ones above it may be false.
std::uint64_t bytesEqual(std::uint64_t word, char c)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    // x has a zero byte exactly where word holds c.
    const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
    // Subtracting one from each byte sets bit 7 of a zero byte; a borrow out of that zero byte can
    // also set bits higher up, which is why only the lowest flag is exact. Example: '&' in byte 2
    // only gives bit 23 as the lowest flag.
    return (x - kOnes) & ~x & (kOnes << 7);
}

} // namespace

QChar* decodeWin1252Into(QByteArrayView bytes, QChar* out)
{
    // Exactly one QChar per byte, so the caller's buffer of bytes.size() characters is enough.
    for (const char c : bytes)
        *out++ = Win1252::decodeByte(static_cast<unsigned char>(c));
    return out;
}

QString decodeWin1252(QByteArrayView bytes, XmlUnescape unescape)
{
    // The input length bounds the output, since each reference is at least as long as what
    // replaces it.
    QString result(bytes.size(), Qt::Uninitialized);
    if (unescape == XmlUnescape::None) {
        decodeWin1252Into(bytes, result.data());
        return result;
    }
    QChar* out = result.data();
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        if (*p == '&')
            p = unescapeInto(p, end, unescape, out);
        else
            *out++ = Win1252::decodeByte(static_cast<unsigned char>(*p++));
    }
    // Example: "a&lt;b" is 6 bytes and decodes to 3 characters, so the string is cut to 3.
    result.truncate(out - result.constData());
    return result;
}

QChar* decodeUtf8LenientInto(QByteArrayView bytes, QChar* out, XmlUnescape unescape)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // ASCII bytes go through as they are, apart from an ampersand to be replaced.
        if (*p < 0x80) {
            if (*p == '&' && unescape != XmlUnescape::None) {
                const char* next = unescapeInto(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(end),
                                                unescape, out);
                p = reinterpret_cast<const unsigned char*>(next);
            } else {
                *out++ = QChar(*p++);
            }
            continue;
        }
        char32_t cp = 0;
        const int len = utf8SequenceLength(p, end, cp);
        // A byte that starts no well-formed sequence becomes one character through
        // Win1252::decodeByte, and decoding goes on at the next byte.
        if (len == 0) {
            *out++ = Win1252::decodeByte(*p++);
            continue;
        }
        // A 4-byte sequence writes two QChars, and 2- and 3-byte sequences one each, so there is
        // never more than one character per byte.
        out = putCodePoint(out, cp);
        p += len;
    }
    return out;
}

QChar* decodeUtf8StrictInto(QByteArrayView bytes, XmlUnescape unescape, QChar* out)
{
    const bool entities = unescape != XmlUnescape::None;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        // Eight bytes at a time, up to the first that is not plain ASCII.
        if constexpr (std::endian::native == std::endian::little) {
            // The output never gets ahead of the input, so the eight characters written below fit
            // in a buffer of one character per byte; those past `plain` are overwritten by the
            // next step.
            while (end - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                for (int i = 0; i < 8; ++i)
                    out[i] = QChar(char16_t(static_cast<unsigned char>(p[i])));
                // Flags every byte with bit 7 set and, when entities are replaced, every
                // ampersand.
                const std::uint64_t special = (word & 0x8080808080808080ull) | (entities ? bytesEqual(word, '&') : 0);
                // Only the lowest flag counts, and that one is exact: a flag at bit 23 gives 23 /
                // 8 = 2 plain bytes.
                const int plain = special ? std::countr_zero(special) / 8 : 8;
                p += plain;
                out += plain;
                if (plain < 8)
                    break;
            }
        }
        if (p == end)
            break;
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            if (entities && c == '&')
                p = unescapeInto(p, end, unescape, out);
            else
                *out++ = QChar(char16_t(*p++));
            continue;
        }
        char32_t cp = 0;
        const int len = utf8SequenceLength(reinterpret_cast<const unsigned char*>(p),
                                           reinterpret_cast<const unsigned char*>(end), cp);
        // What has already been written before the bad sequence is left in place; decodeBytesInto
        // then writes over it again from the same `out`.
        if (len == 0)
            return nullptr;
        out = putCodePoint(out, cp);
        p += len;
    }
    return out;
}

QString decodeUtf8Lenient(QByteArrayView bytes)
{
    // ASCII reads the same in Latin-1 and UTF-8, so the fast conversion gives the same result.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QString result(bytes.size(), Qt::Uninitialized);
    result.truncate(decodeUtf8LenientInto(bytes, result.data()) - result.constData());
    return result;
}

QString decodeBytes(QByteArrayView bytes, TXmlTextCodec codec)
{
    switch (codec) {
    case TXmlTextCodec::Utf8:
        // Qt's decoder puts U+FFFD for malformed sequences, where decodeUtf8Lenient would read the
        // bytes as Windows-1252.
        return QString::fromUtf8(bytes);
    case TXmlTextCodec::Ansi:
        return decodeWin1252(bytes);
    case TXmlTextCodec::Bytes:
        break;
    }
    // TXmlTextCodec::Bytes: each byte becomes the character with that code.
    return QString::fromLatin1(bytes);
}

QChar* decodeBytesInto(QByteArrayView bytes, TXmlTextCodec codec, QChar* out)
{
    if (codec == TXmlTextCodec::Ansi)
        return decodeWin1252Into(bytes, out);
    if (codec == TXmlTextCodec::Bytes) {
        for (const char c : bytes)
            *out++ = QChar(static_cast<unsigned char>(c));
        return out;
    }
    // Well-formed input takes the quick hand-written path; only input with a malformed sequence
    // falls back to QStringDecoder.
    if (QChar* end = decodeUtf8StrictInto(bytes, XmlUnescape::None, out))
        return end;
    // As QString::fromUtf8: no state between texts, a leading mark kept.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.appendToBuffer(out, bytes);
}

QByteArrayView unescapeBytes(QByteArrayView bytes, std::string& scratch)
{
    // One left-to-right pass gives the same result as replacing the four
    // entities and then "&amp;" one after another: no replacement can form
    // a new entity, and no two entities overlap.
    std::string& out = scratch;
    // Clearing keeps the capacity, so a scratch string passed in again is not reallocated.
    out.clear();
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype amp = bytes.indexOf('&', i);
        if (amp < 0) {
            out.append(bytes.data() + i, size_t(bytes.size() - i));
            break;
        }
        out.append(bytes.data() + i, size_t(amp - i));
        char32_t ch;
        // Copies the run before the ampersand, then moves past the entity, or past just the
        // ampersand when none matches; e.g. "&amp;lt;" becomes "&lt;", one level only.
        i = amp + referenceAt(bytes.data() + amp, bytes.data() + bytes.size(), XmlUnescape::Entities, ch);
        // With XmlUnescape::Entities, ch is always one of the five ASCII characters or the
        // ampersand, so one byte holds it.
        out.push_back(char(ch));
    }
    return QByteArrayView(out.data(), qsizetype(out.size()));
}

QString unescapeText(const QString& text)
{
    // Without an ampersand there is nothing to replace and the same string comes back.
    if (!text.contains(u'&'))
        return text;
    std::string scratch;
    return QString::fromUtf8(unescapeBytes(text.toUtf8(), scratch));
}

QString escapeText(const QString& text, bool apostrophe)
{
    // UTF-8 output, so every character gets through the byte round trip; a lone surrogate becomes
    // U+FFFD.
    XmlByteWriter writer(true);
    writer.escaped(text, apostrophe);
    return QString::fromUtf8(writer.bytes());
}

void XmlByteWriter::text(QStringView text)
{
    // Fast path: the buffer is grown by one byte per QChar and ASCII is stored straight into it.
    const qsizetype start = FOut.size();
    FOut.resize(start + text.size());
    char* out = FOut.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) {
            // At the first character outside ASCII the unused reserve is cut off and the rest is
            // encoded character by character. Example: "ab€" keeps "ab" and hands "€" to
            // encodeSlow.
            FOut.truncate(start + i);
            encodeSlow(text.sliced(i));
            return;
        }
        out[i] = char(c);
    }
}

void XmlByteWriter::encodeSlow(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t cp = codePointAt(text, i);
        // Windows-1252 output: a character outside the code page becomes "?".
        if (!FUtf8) {
            const int byte = Win1252::encodeChar(cp);
            FOut.append(byte < 0 ? '?' : char(byte));
        } else if (cp < 0x80) {
            FOut.append(char(cp));
        } else if (cp < 0x800) {
            FOut.append(char(0xC0 | (cp >> 6)));
            FOut.append(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            FOut.append(char(0xE0 | (cp >> 12)));
            FOut.append(char(0x80 | ((cp >> 6) & 0x3F)));
            FOut.append(char(0x80 | (cp & 0x3F)));
        } else {
            FOut.append(char(0xF0 | (cp >> 18)));
            FOut.append(char(0x80 | ((cp >> 12) & 0x3F)));
            FOut.append(char(0x80 | ((cp >> 6) & 0x3F)));
            FOut.append(char(0x80 | (cp & 0x3F)));
        }
    }
}

void XmlByteWriter::references(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t cp = codePointAt(text, i);
        // Other readers would turn a raw tab or line break in an attribute
        // value into a space.
        if (cp < 0x80 && cp != '\t' && cp != '\n' && cp != '\r') {
            FOut.append(char(cp));
        } else {
            // Example: U+00E5 goes out as "&#229;", a tab as "&#9;".
            FOut.append("&#");
            FOut.append(QByteArray::number(quint32(cp)));
            FOut.append(';');
        }
    }
}

void XmlByteWriter::escaped(QStringView text, bool apostrophe, bool references)
{
    const auto put = [this, references](QStringView run) {
        if (references)
            this->references(run);
        else
            this->text(run);
    };
    // Start of the run of characters that need no entity and are not yet written.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char* entity = nullptr;
        switch (text[i].unicode()) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '"': entity = "&quot;"; break;
        case '\'': entity = apostrophe ? "&apos;" : nullptr; break;
        default: break;
        }
        // The run before the special character goes through put, the entity is appended as it is,
        // and the next run starts after it. Example: "a<b" writes "a", "&lt;" and "b".
        if (entity) {
            put(text.sliced(plain, i - plain));
            FOut.append(entity);
            plain = i + 1;
        }
    }
    // The rest after the last entity, which is the whole text when there was none.
    put(text.sliced(plain));
}

} // namespace xmldom
