#pragma once
// Symbology encoders behind TQvGDIBarcode::MakeData, one family per source file.
// Each appends element codes (see TQvGDIBarcode) to the output and may mark the
// symbol invalid; none of them draws.

#include "QvGDIBarcode.h"

#include <QStringView>

#include <string>
#include <string_view>

namespace QvGDIBarcodeEncoding {

struct TBarcodeInput {
    QStringView text;
    TQvGDIBarcodeType type;
    bool checkSum;
    TfrxCheckSumMethod method;
};

struct TBarcodeOutput {
    std::string modules;
    QString textCS; // the encoded text including any check digit
    bool valid = true;
};

// Patterns of '0' (narrow) and '1' (wide) elements, alternating bar and space.
void appendNarrowWide(std::string& out, std::string_view pattern, bool startWithBar);
// Patterns of element widths '1'..'4' in modules, alternating bar and space.
void appendModuleWidths(std::string& out, std::string_view widths, bool startWithBar);
void appendNarrowSpace(std::string& out);
// Mod-10 check digit with weights 3 and 1 from the right (EAN, UPC, 2 of 5).
int checkDigitMod10(std::string_view digits);
// Code 39 Full ASCII shift pair (or single character) for a character 0..127.
std::string_view fullAsciiSequence(char16_t c);
std::string digitsOf(QStringView text);

void encode2of5(const TBarcodeInput& in, TBarcodeOutput& out);
void encode39(const TBarcodeInput& in, TBarcodeOutput& out);
void encode93(const TBarcodeInput& in, TBarcodeOutput& out);
void encode128(const TBarcodeInput& in, TBarcodeOutput& out);
void encodeMSI(const TBarcodeInput& in, TBarcodeOutput& out);
void encodePostNet(const TBarcodeInput& in, TBarcodeOutput& out);
void encodeCodabar(const TBarcodeInput& in, TBarcodeOutput& out);
void encodeRetail(const TBarcodeInput& in, TBarcodeOutput& out);

} // namespace QvGDIBarcodeEncoding
