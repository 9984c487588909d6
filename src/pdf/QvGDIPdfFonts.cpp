/*
 * Gives each of the twelve caller-facing names a factory that constructs the matching
 * standard-font class. Make<TFont> wraps the two-argument constructor of a class in a
 * TPdfFontClass.
 */
#include "QvGDIPdfFonts.h"

namespace {

template <class TFont>
TPdfFontClass Make()
{
    // The lambda captures nothing. Each call returns a new font allocated with new, and the caller
    // must take ownership of it.
    return [](TPdfXref* AXref, const QString& AFontName) -> TPdfFont* { return new TFont(AXref, AFontName); };
}

} // namespace

QHash<QString, TPdfFontClass> StandardPdfFontClasses()
{
    return {
        {"FixedWidth", Make<TPdfFixedWidth>()},
        {"FixedWidth-Bold", Make<TPdfFixedWidthBold>()},
        {"FixedWidth-Italic", Make<TPdfFixedWidthItalic>()},
        {"FixedWidth-BoldItalic", Make<TPdfFixedWidthBoldItalic>()},
        {"Arial", Make<TPdfArial>()},
        {"Arial-Bold", Make<TPdfArialBold>()},
        {"Arial-Italic", Make<TPdfArialItalic>()},
        {"Arial-BoldItalic", Make<TPdfArialBoldItalic>()},
        {"Times-Roman", Make<TPdfTimesRoman>()},
        {"Times-Bold", Make<TPdfTimesBold>()},
        {"Times-Italic", Make<TPdfTimesItalic>()},
        {"Times-BoldItalic", Make<TPdfTimesBoldItalic>()},
    };
}
