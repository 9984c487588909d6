#pragma once
// The twelve standard fonts, found by the names a caller asks for ("Arial",
// "Arial-Bold", "Times-Roman", "FixedWidth", ...). Every PDF reader has them
// built in, so nothing is embedded.

#include "QvGDIPdfFont.h"

#include <QHash>

#define LNOTA_PDF_STANDARD_FONT(ClassName, BaseFont, Widths)            \
    class ClassName : public TPdfType1Font {                            \
    public:                                                             \
        ClassName(TPdfXref* AXref, const QString& AName)                \
            : TPdfType1Font(AXref, AName, QStringLiteral(BaseFont), Widths) {} \
    };

LNOTA_PDF_STANDARD_FONT(TPdfFixedWidth, "Courier", FIXED_WIDTH_W_ARRAY)
LNOTA_PDF_STANDARD_FONT(TPdfFixedWidthBold, "Courier-Bold", FIXED_WIDTH_BOLD_W_ARRAY)
LNOTA_PDF_STANDARD_FONT(TPdfFixedWidthItalic, "Courier-Oblique", FIXED_WIDTH_ITALIC_W_ARRAY)
LNOTA_PDF_STANDARD_FONT(TPdfFixedWidthBoldItalic, "Courier-BoldOblique", FIXED_WIDTH_BOLDITALIC_W_ARRAY)
LNOTA_PDF_STANDARD_FONT(TPdfArial, "Helvetica", ARIAL_W_ARRAY)
LNOTA_PDF_STANDARD_FONT(TPdfArialBold, "Helvetica-Bold", ARIAL_BOLD_W_ARRAY)
LNOTA_PDF_STANDARD_FONT(TPdfArialItalic, "Helvetica-Oblique", ARIAL_ITALIC_W_ARRAY)
LNOTA_PDF_STANDARD_FONT(TPdfArialBoldItalic, "Helvetica-BoldOblique", ARIAL_BOLDITALIC_W_ARRAY)
LNOTA_PDF_STANDARD_FONT(TPdfTimesRoman, "Times-Roman", TIMES_ROMAN_W_ARRAY)
LNOTA_PDF_STANDARD_FONT(TPdfTimesBold, "Times-Bold", TIMES_BOLD_W_ARRAY)
LNOTA_PDF_STANDARD_FONT(TPdfTimesItalic, "Times-Italic", TIMES_ITALIC_W_ARRAY)
LNOTA_PDF_STANDARD_FONT(TPdfTimesBoldItalic, "Times-BoldItalic", TIMES_BOLDITALIC_W_ARRAY)

#undef LNOTA_PDF_STANDARD_FONT

// The twelve classes by name; the font registry starts with them.
QHash<QString, TPdfFontClass> StandardPdfFontClasses();
