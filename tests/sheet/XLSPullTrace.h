#pragma once
// The events of a pull parser as one compact string: <name a=v>, text
// (CDATA marked C:), </name>.

#include "XLSXmlPull.h"

#include <string>

std::string XLSPullTrace(TXLSXmlPull& parser);
