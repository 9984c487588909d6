#include "QvXmlVerySimple.h"

#include "XmlDomWriterImpl.h"

namespace xmldom {
template class XmlAttribute<QvXmlPolicy>;
template class XmlAttributeList<QvXmlPolicy>;
template class XmlNode<QvXmlPolicy>;
template class XmlNodeList<QvXmlPolicy>;
template class XmlStreamReader<QvXmlPolicy>;
template class XmlDocument<QvXmlPolicy>;
} // namespace xmldom
