#pragma once
// The graphics kit's copy of the XML DOM, which reads the SVG templates:
// TQvXmlVerySimple, TQvXmlNode, TQvXmlNodeList, TQvXmlAttribute,
// TQvXmlAttributeList and TQvXmlStreamReader. It reads byte by byte:
// element text is decoded as UTF-8, names and attribute values one byte a
// character (Windows-1252), numeric character references in both as the
// characters they name, and every "<!" markup is read as a comment.
// Writing is that of the document copy, except that attribute values hold
// only ASCII, everything else as references.

#include "XmlDom.h"
#include "XmlPolicies.h"

XMLDOM_COPY_NAMES(TQvXml, QvXmlPolicy)
