#pragma once
// One fuzz round for either copy of the XML DOM: read the bytes, write the
// tree, read what was written, and use the look-ups on the way. Refusing
// over-deep nesting is the only error the reader may raise.

#include "XmlError.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

template <class Document>
int fuzzXmlRound(const std::uint8_t* data, std::size_t size, bool ansi)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Document xml;
    if (ansi)
        xml.SetEncoding("ANSI");
    try {
        xml.LoadFromBytes(bytes);
    } catch (const EXmlError&) {
        return 0;
    }
    if (auto* element = xml.DocumentElement())
        (void)element->FindPathTextDef("a/b");
    const QByteArray written = xml.SaveToBytes();
    (void)xml.Text();
    Document again;
    again.LoadFromBytes(written);
    return 0;
}
