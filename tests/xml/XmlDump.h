#pragma once
// A one-line picture of a parsed tree, so that parse tests compare whole
// structures: elements as name, attributes (x='v' or bare z), "text" and
// (children | ...); other nodes as #text"..", #comment"..", #cdata"..",
// #doctype"..", ?name".." for instructions and ?name attrs for declarations.

#include "XmlDom.h"

#include <QStringList>

#include <ostream>

// Readable strings in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

template <class P>
QString dumpNode(const xmldom::XmlNode<P>* node)
{
    const auto quoted = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    QString out;
    switch (node->NodeType) {
    case ntText: return "#text" + quoted(node->Text);
    case ntComment: return "#comment" + quoted(node->Text);
    case ntCData: return "#cdata" + quoted(node->Text);
    case ntDocType: return "#doctype" + quoted(node->Text);
    case ntProcessingInstr: out = "?" + node->Name + (node->Text.isEmpty() ? QString() : quoted(node->Text)); break;
    case ntXmlDecl: out = "?" + node->Name; break;
    default: out = node->Name; break;
    }
    for (const auto* attr : node->AttributeList)
        out += " " + attr->Name + (attr->AttributeType == atValue ? "='" + attr->Value() + "'" : QString());
    if (node->NodeType == ntElement && !node->Text.isEmpty())
        out += quoted(node->Text);
    if (node->HasChildNodes()) {
        QStringList children;
        for (const auto* child : node->ChildNodes)
            children << dumpNode(child);
        out += "(" + children.join(" | ") + ")";
    }
    return out;
}

template <class P>
QString dumpDocument(const xmldom::XmlDocument<P>& document)
{
    QStringList nodes;
    for (const auto* node : document.ChildNodes())
        nodes << dumpNode(node);
    return nodes.join(" | ");
}
