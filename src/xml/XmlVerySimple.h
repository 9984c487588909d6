#pragma once
// The XML DOM of the freight document files, the saved-documents list and
// the database upgrade: TXmlVerySimple, TXmlNode, TXmlNodeList,
// TXmlAttribute, TXmlAttributeList and TXmlStreamReader. Reads UTF-8 (with
// or without byte-order mark) or, when the document's encoding is another
// one, Windows-1252; writes the exact layout of saved documents.

#include "XmlDom.h"
#include "XmlPolicies.h"

XMLDOM_COPY_NAMES(TXml, XmlDocumentPolicy)
