#pragma once
// One fuzz round for either copy of the XML DOM: read the bytes, write the
// tree, read what was written, and use the look-ups on the way. Refusing
// over-deep nesting is the only error the reader may raise. Texts, names
// and values taken from the tree are changed and used after the document
// is gone, as any string may be.

#include "XmlError.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

template <class Document>
int fuzzXmlRound(const std::uint8_t* data, std::size_t size, bool ansi)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList kept;
    {
        Document xml;
        if (ansi)
            xml.SetEncoding("ANSI");
        try {
            xml.LoadFromBytes(bytes);
        } catch (const EXmlError&) {
            return 0;
        }
        if (auto* element = xml.DocumentElement()) {
            (void)element->FindPathTextDef("a/b");
            for (auto* child : element->ChildNodes) {
                kept << child->Text << child->Name;
                for (const auto* attr : child->AttributeList)
                    kept << attr->Value();
                child->Text.append(QLatin1Char('+'));
            }
        }
        const QByteArray written = xml.SaveToBytes();
        (void)xml.Text();
        Document again;
        again.LoadFromBytes(written);
    }
    qsizetype total = 0;
    for (QString& text : kept) {
        text.append(QLatin1Char('-'));
        total += text.size();
    }
    return total < 0;
}
