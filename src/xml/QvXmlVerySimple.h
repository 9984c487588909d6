#pragma once
// The graphics kit's copy of the XML DOM, which reads the SVG templates.
// It reads byte by byte: element text is decoded as UTF-8, names and
// attribute values one byte a character (Windows-1252), and every "<!"
// markup is read as a comment. Writing is that of the document copy.

#include "XmlDom.h"
#include "XmlPolicies.h"

using TQvXmlAttribute = xmldom::XmlAttribute<xmldom::QvXmlPolicy>;
using TQvXmlAttributeList = xmldom::XmlAttributeList<xmldom::QvXmlPolicy>;
using TQvXmlNode = xmldom::XmlNode<xmldom::QvXmlPolicy>;
using TQvXmlNodeList = xmldom::XmlNodeList<xmldom::QvXmlPolicy>;
using TQvXmlStreamReader = xmldom::XmlStreamReader<xmldom::QvXmlPolicy>;
using TQvXmlVerySimple = xmldom::XmlDocument<xmldom::QvXmlPolicy>;

namespace xmldom {
extern template class XmlAttribute<QvXmlPolicy>;
extern template class XmlAttributeList<QvXmlPolicy>;
extern template class XmlNode<QvXmlPolicy>;
extern template class XmlNodeList<QvXmlPolicy>;
extern template class XmlStreamReader<QvXmlPolicy>;
extern template class XmlDocument<QvXmlPolicy>;
} // namespace xmldom
