#pragma once
// What sets the two copies of the XML DOM apart. The document copy
// (TXmlVerySimple) decodes its input by the declared encoding and knows
// every kind of markup; the graphics kit's copy (TQvXmlVerySimple) reads
// SVG templates byte by byte, in the form the kit's SVG writer produces:
// element text in UTF-8, names and attribute values one byte a character,
// and decodes numeric character references in both.

#include "XmlCodec.h"

namespace xmldom {

struct XmlDocumentPolicy {
    static constexpr bool Kit = false;
    // The reader's look-ahead test compares, so "<!--", "<!DOCTYPE" and
    // "<![CDATA[" are told apart.
    static constexpr bool LookAheadCompares = true;
    // The stream reader accepts several stop characters at once.
    static constexpr bool MultipleStopChars = true;

    // Saved documents keep numeric character references as written, in
    // element text and attribute values alike.
    static constexpr bool AttributeReferences = false;

    static QString decodeName(QByteArrayView bytes, TXmlTextCodec codec) { return decodeBytes(bytes, codec); }
    static QString decodeText(QByteArrayView bytes, TXmlTextCodec codec) { return decodeBytes(bytes, codec); }
    static QChar* decodeTextInto(QByteArrayView bytes, TXmlTextCodec codec, QChar* out)
    {
        return decodeBytesInto(bytes, codec, out);
    }
    // An attribute value holding "&".
    static QString unescapedValue(QByteArrayView bytes, TXmlTextCodec codec, std::string& scratch)
    {
        return decodeName(unescapeBytes(bytes, scratch), codec);
    }
    // Element text unescaped and decoded in one pass where it can be;
    // nullptr sends it the general way.
    static QChar* unescapedTextInto(QByteArrayView bytes, TXmlTextCodec codec, QChar* out)
    {
        return codec == TXmlTextCodec::Utf8 ? decodeUtf8StrictInto(bytes, XmlUnescape::Entities, out) : nullptr;
    }
    static bool isTrue(const QString& value) { return value == QLatin1String("1"); }
};

struct QvXmlPolicy {
    static constexpr bool Kit = true;
    // The look-ahead test is always true and consumes nothing, so every
    // "<!" opens a comment that runs from the "!" to the next "-->".
    static constexpr bool LookAheadCompares = false;
    static constexpr bool MultipleStopChars = false;

    // Attribute values are written with every letter outside ASCII as a
    // numeric character reference, which this copy reads back as that
    // letter, as every other XML reader does; raw bytes would come back
    // here as Windows-1252.
    static constexpr bool AttributeReferences = true;

    // Raw bytes of names and attribute values are Windows-1252, the code
    // page the kit's SVG writer uses for them (equal to the byte's own code
    // outside 0x80..0x9F).
    static QString decodeName(QByteArrayView bytes, TXmlTextCodec) { return decodeWin1252(bytes); }
    static QString decodeText(QByteArrayView bytes, TXmlTextCodec) { return decodeUtf8Lenient(bytes); }
    static QChar* decodeTextInto(QByteArrayView bytes, TXmlTextCodec, QChar* out)
    {
        return decodeUtf8LenientInto(bytes, out);
    }
    static QString unescapedValue(QByteArrayView bytes, TXmlTextCodec, std::string&)
    {
        return decodeWin1252(bytes, XmlUnescape::EntitiesAndReferences);
    }
    static QChar* unescapedTextInto(QByteArrayView bytes, TXmlTextCodec, QChar* out)
    {
        constexpr auto unescape = XmlUnescape::EntitiesAndReferences;
        if (QChar* end = decodeUtf8StrictInto(bytes, unescape, out))
            return end;
        return decodeUtf8LenientInto(bytes, out, unescape);
    }
    static bool isTrue(const QString& value)
    {
        return value == QLatin1String("1") || value == QLatin1String("true");
    }
};

} // namespace xmldom
