/*
 * Instantiates the graphics kit's copy of the DOM templates, writer definitions included.
 */
#include "QvXmlVerySimple.h"

#include "XmlDomWriterImpl.h"

XMLDOM_COPY_TEMPLATES(template, QvXmlPolicy)
