#pragma once
// Text as the verbs print it in tab-separated lines.

#include <QString>

// One cell of a tab-separated line whatever the text holds: backslash, tab,
// carriage return and line feed become \\, \t, \r and \n.
QString CliEscaped(const QString& text);
