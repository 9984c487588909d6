#pragma once
// Turning raw XML text of a workbook part into characters: the five
// standard entities, numeric character references and the _xHHHH_ escapes
// with which spreadsheets store control characters.

#include <QString>

#include <string>
#include <string_view>

// Appends `raw` to `out` as UTF-8 with entities replaced (unless it came
// from a CDATA section) and _xHHHH_ escapes applied.
void XLSAppendText(std::string& out, std::string_view raw, bool cdata);

// True when `raw` can be used as it stands: nothing to replace.
bool XLSTextIsPlain(std::string_view raw);

// An attribute value with its entities replaced.
std::string XLSAttrValue(std::string_view raw);
QString XLSAttrString(std::string_view raw);

// Leading and trailing spaces and control characters removed.
std::string_view XLSTrimmed(std::string_view utf8);
