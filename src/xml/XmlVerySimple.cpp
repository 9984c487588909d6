#include "XmlVerySimple.h"

#include "XmlDomWriterImpl.h"

namespace xmldom {
template class XmlAttribute<XmlDocumentPolicy>;
template class XmlAttributeList<XmlDocumentPolicy>;
template class XmlNode<XmlDocumentPolicy>;
template class XmlNodeList<XmlDocumentPolicy>;
template class XmlStreamReader<XmlDocumentPolicy>;
template class XmlDocument<XmlDocumentPolicy>;
} // namespace xmldom
