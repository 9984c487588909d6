#pragma once
// White space of text elements as read from SVG: line breaks (and the
// blanks around them) become single spaces; text without line breaks is
// kept as it is.

#include <QString>

QString QvGDINormalizeText(const QString& text);
