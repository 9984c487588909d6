/*
 * Maps bar-code type names and numbers, picks an encoder for each symbology, and turns its
 * element-code string into widths and per-module line entries. MakeData first sets the element
 * widths from the module size and ratio, then screens digit-only texts, runs the encoder, and
 * records the shown text and validity. DoLines and Width expand each element code through
 * OneBarProps, using the FModules of the last MakeModules call. Width calls MakeData itself, but
 * DoLines needs MakeData to have run for the current settings.
 */
#include "QvGDIBarcode.h"

#include "QvGDIBarcodeEncoders.h"

#include <algorithm>
#include <cmath>

using namespace QvGDIBarcodeEncoding;

// Indexed by type number. The padded first name is compared after trimming, so "unknown" finds it.
const char* const QvGDIBarcodeNames[QvGDIBarcodeTypeCount] = {
    " Unknown ",  "2_5_interleaved", "2_5_industrial",
    "2_5_matrix", "Code39",          "Code39_Extended",
    "Code128A",   "Code128B",        "Code128C",
    "Code93",     "Code93_Extended", "MSI",
    "PostNet",    "Codebar",         "EAN8",
    "EAN13",      "UPC_A",           "UPC_E0",
    "UPC_E1",     "UPC_Supp2",       "UPC_Supp5",
    "EAN128A",    "EAN128B",         "EAN128C",
    "QR",
};

namespace {

const char* const ClassName = "TQvGDIBarcode";

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// Symbologies whose elements are whole multiples of the module (Code 128, Code 93,
// EAN/UPC): any ratio other than 2 would give widths no reader accepts.
bool hasFixedModuleWidths(TQvGDIBarcodeType type) {
    // Types 6 to 10 and 14 to 23.
    return inRange(type, qbct128A, qbct93Extended) || inRange(type, qbctEAN8, qbctEAN128C);
}

bool isAllDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

using Encoder = void (*)(const TBarcodeInput&, TBarcodeOutput&);

Encoder encoderFor(TQvGDIBarcodeType type) {
    // QR and any unlisted number get no encoder, and MakeData then throws.
    switch (type) {
    case qbct2_5_interleaved:
    case qbct2_5_industrial:
    case qbct2_5_matrix:
        return encode2of5;
    case qbct39:
    case qbct39Extended:
        return encode39;
    case qbct128A:
    case qbct128B:
    case qbct128C:
    case qbctEAN128A:
    case qbctEAN128B:
    case qbctEAN128C:
        return encode128;
    case qbct93:
    case qbct93Extended:
        return encode93;
    case qbctMSI:
        return encodeMSI;
    case qbctPostNet:
        return encodePostNet;
    case qbctCodabar:
        return encodeCodabar;
    case qbctEAN8:
    case qbctEAN13:
    case qbctUPC_A:
    case qbctUPC_E0:
    case qbctUPC_E1:
    case qbctUPC_Supp2:
    case qbctUPC_Supp5:
        return encodeRetail;
    default:
        return nullptr;
    }
}

} // namespace

bool QvGDIBarcodeDigitsOnly(TQvGDIBarcodeType AType) {
    // Types 0 to 3, 11 and 12, 14 to 20, and 23.
    return inRange(AType, qbctUnknown, qbct2_5_matrix) || inRange(AType, qbctMSI, qbctPostNet) ||
           inRange(AType, qbctEAN8, qbctUPC_Supp5) || AType == qbctEAN128C;
}

int QvGDIBarcodeTypeFromString(const QString& AName) {
    bool isNumber = false;
    // A number is accepted only if it is in range: "4" gives 4, "25" gives -1, and "code39"
    // matches by name and gives 4.
    const int number = AName.toInt(&isNumber);
    if (isNumber)
        return inRange(number, 0, QvGDIBarcodeTypeCount - 1) ? number : -1;
    for (int i = 0; i < QvGDIBarcodeTypeCount; ++i) {
        if (AName.trimmed().compare(QLatin1String(QvGDIBarcodeNames[i]).trimmed(),
                                    Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TQvGDIBarcode::MakeModules() {
    // Example: Code 39 with module 2 and ratio 2.5 keeps the ratio, so the widths are 2,
    // lround(5.0) = 5, 5 * 3 / 2 = 7 and 10. Code 128 with module 3 is forced to a ratio of 2,
    // giving 3, 6, 9 and 12. The remaining types are clamped to 2.25..3 for type 3 and to 2..3 for
    // 1, 2, 4, 5 and 13, while 11 and 12 keep FRatio as set.
    double ratio = FRatio;
    if (hasFixedModuleWidths(FType))
        ratio = 2.0;
    else if (FType == qbct2_5_matrix)
        ratio = std::clamp(ratio, 2.25, 3.0);
    else if (inRange(FType, qbct2_5_interleaved, qbct39Extended) ||
             inRange(FType, qbctCodabar, qbctUPC_Supp5))
        ratio = std::clamp(ratio, 2.0, 3.0);
    FModules[0] = FModul;
    FModules[1] = static_cast<int>(std::lround(FModul * ratio));
    FModules[2] = FModules[1] * 3 / 2;
    FModules[3] = 2 * FModules[1];
}

std::string TQvGDIBarcode::MakeData() {
    MakeModules();
    // Cleared first, so the early return and the throw both leave the barcode invalid.
    FValid = false;
    const Encoder encoder = encoderFor(FType);
    if (!encoder)
        throw EQvGDIBarcode(QString::fromLatin1(ClassName) + QStringLiteral(": wrong BarcodeType"));

    QString text = FText;
    if (QvGDIBarcodeDigitsOnly(FType)) {
        text = text.trimmed();
        QString probe = text;
        // "&FNC1;" markers are removed only for the digit check; the encoder still receives them.
        if (FType == qbctEAN128C)
            probe.remove(QStringLiteral("&FNC1;"));
        if (!isAllDigits(probe)) {
            // A rejected text is shown trimmed and produces no elements.
            FTextCS = text;
            return {};
        }
    }
    TBarcodeOutput out;
    // Preset with the trimmed text, so an encoder that does not set textCS leaves this value.
    out.textCS = text;
    encoder(TBarcodeInput{text, FType, FCheckSum, FCheckSumMethod}, out);
    FTextCS = out.textCS;
    FValid = out.valid;
    if (!FValid)
        out.modules.clear();
    return out.modules;
}

void TQvGDIBarcode::OneBarProps(char code, int& Width, TfrxBarLineType& lt) const {
    // Code to width index: '7' is a bar of FModules[2], 'C' a short bar of the same width, and '4'
    // or '9' throw.
    if (code >= '0' && code <= '3') {
        lt = white;
        Width = FModules[code - '0'];
    } else if (code >= '5' && code <= '8') {
        lt = black;
        Width = FModules[code - '5'];
    } else if (code >= 'A' && code <= 'D') {
        lt = black_half;
        Width = FModules[code - 'A'];
    } else {
        throw EQvGDIBarcode(QString::fromLatin1(ClassName) + QStringLiteral(": internal Error"));
    }
}

void TQvGDIBarcode::DoLines(const std::string& Data, std::vector<std::uint8_t>& ALines) const {
    ALines.clear();
    for (char code : Data) {
        int width = 0;
        TfrxBarLineType lt = white;
        OneBarProps(code, width, lt);
        const std::uint8_t entry = lt == white ? LineSpace : lt == black ? LineBar : LineShortBar;
        // Each element adds as many entries as its width: "51" with widths 1 and 2 gives 255, 0,
        // 0, followed by the final 0.
        ALines.insert(ALines.end(), static_cast<std::size_t>(width), entry);
    }
    ALines.push_back(LineSpace);
}

int TQvGDIBarcode::Width() {
    int total = 0;
    // Re-encodes the text on every call, and an invalid text gives 0. The trailing space DoLines
    // adds is not counted here, so its output is one entry longer than this width.
    for (char code : MakeData()) {
        int width = 0;
        TfrxBarLineType lt = white;
        OneBarProps(code, width, lt);
        total += width;
    }
    return total;
}
