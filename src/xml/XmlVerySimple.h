#pragma once
// The XML DOM of the freight document files, the saved-documents list and
// the database upgrade. Reads UTF-8 (with or without byte-order mark) or,
// when the declaration names another encoding, Windows-1252; writes the
// exact layout of saved documents (see XmlDomWriterImpl.h).

#include "XmlDom.h"
#include "XmlPolicies.h"

using TXmlAttribute = xmldom::XmlAttribute<xmldom::XmlDocumentPolicy>;
using TXmlAttributeList = xmldom::XmlAttributeList<xmldom::XmlDocumentPolicy>;
using TXmlNode = xmldom::XmlNode<xmldom::XmlDocumentPolicy>;
using TXmlNodeList = xmldom::XmlNodeList<xmldom::XmlDocumentPolicy>;
using TXmlStreamReader = xmldom::XmlStreamReader<xmldom::XmlDocumentPolicy>;
using TXmlVerySimple = xmldom::XmlDocument<xmldom::XmlDocumentPolicy>;

namespace xmldom {
extern template class XmlAttribute<XmlDocumentPolicy>;
extern template class XmlAttributeList<XmlDocumentPolicy>;
extern template class XmlNode<XmlDocumentPolicy>;
extern template class XmlNodeList<XmlDocumentPolicy>;
extern template class XmlStreamReader<XmlDocumentPolicy>;
extern template class XmlDocument<XmlDocumentPolicy>;
} // namespace xmldom
