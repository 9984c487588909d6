/*
 * Instantiates the document copy's templates, the writer included, for `XmlDocumentPolicy`.
 */
#include "XmlVerySimple.h"

#include "XmlDomWriterImpl.h"

XMLDOM_COPY_TEMPLATES(template, XmlDocumentPolicy)
