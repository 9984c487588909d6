#pragma once
// Bar-code generator of the graphics kit: turns a text into a string of bar and
// space element codes for one of the supported symbologies. Pure encoding; the
// canvas adapters draw the result (TQVGDIPlus::DrawBarCode).

#include "QvGDITypes.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// The number is the `type` attribute of a bar-code object in a drawing.
enum TQvGDIBarcodeType : std::uint8_t {
    qbctUnknown = 0,
    qbct2_5_interleaved = 1,
    qbct2_5_industrial = 2,
    qbct2_5_matrix = 3,
    qbct39 = 4,
    qbct39Extended = 5,
    qbct128A = 6,
    qbct128B = 7,
    qbct128C = 8,
    qbct93 = 9,
    qbct93Extended = 10,
    qbctMSI = 11,
    qbctPostNet = 12,
    qbctCodabar = 13,
    qbctEAN8 = 14,
    qbctEAN13 = 15,
    qbctUPC_A = 16,
    qbctUPC_E0 = 17,
    qbctUPC_E1 = 18,
    qbctUPC_Supp2 = 19,
    qbctUPC_Supp5 = 20,
    qbctEAN128A = 21,
    qbctEAN128B = 22,
    qbctEAN128C = 23,
    qbctQR = 24,
};

inline constexpr int QvGDIBarcodeTypeCount = 25;
extern const char* const QvGDIBarcodeNames[QvGDIBarcodeTypeCount];

// Symbologies that encode digits only (the text is trimmed and checked first).
bool QvGDIBarcodeDigitsOnly(TQvGDIBarcodeType AType);
// Type number by name (case-insensitive) or by decimal number; -1 if unknown.
int QvGDIBarcodeTypeFromString(const QString& AName);

enum TfrxCheckSumMethod { csmNone, csmModulo10 };
enum TfrxBarLineType { white, black, black_half };

// Wrong symbology numbers and element codes outside the known set.
class EQvGDIBarcode : public EQvGDIError {
  public:
    using EQvGDIError::EQvGDIError;
};

class TQvGDIBarcode {
  public:
    // Entries of the module array made by DoLines.
    static constexpr std::uint8_t LineSpace = 0;
    static constexpr std::uint8_t LineBar = 255;
    static constexpr std::uint8_t LineShortBar = 127;

    TQvGDIBarcode() = default;
    void Assign(const TQvGDIBarcode& Source) { *this = Source; }

    // Element codes: "0".."3" spaces, "5".."8" bars, "A".."D" short bars, each
    // narrow, wide, one and a half wide and double wide. Empty and Valid() false
    // when the text cannot be encoded; throws EQvGDIBarcode for QR and unknown types.
    std::string MakeData();
    // One entry per module (LineSpace, LineBar, LineShortBar) plus a final space.
    void DoLines(const std::string& Data, std::vector<std::uint8_t>& ALines) const;
    void OneBarProps(char code, int& Width, TfrxBarLineType& lt) const;

    const QString& Text() const { return FText; }
    void SetText(const QString& Value) {
        FText = Value;
        FTextCS = Value;
    }
    // The text as encoded, with the check digit where the symbology shows one.
    const QString& TextCS() const { return FTextCS; }
    int Modul() const { return FModul; }
    void SetModul(int Value) { FModul = Value < 1 ? 1 : Value; }
    double Ratio() const { return FRatio; }
    void SetRatio(double Value) { FRatio = Value; }
    TQvGDIBarcodeType Type_() const { return FType; }
    void SetType_(TQvGDIBarcodeType Value) { FType = Value; }
    bool Checksum() const { return FCheckSum; }
    void SetChecksum(bool Value) { FCheckSum = Value; }
    TfrxCheckSumMethod CheckSumMethod() const { return FCheckSumMethod; }
    void SetCheckSumMethod(TfrxCheckSumMethod Value) { FCheckSumMethod = Value; }
    // Width of the symbol in modules (encodes the current text).
    int Width();
    bool Valid() const { return FValid; }
    // Element widths in modules: narrow, wide, one and a half wide, double wide.
    const int* ModuleWidths() const { return FModules; }

  private:
    void MakeModules();

    bool FCheckSum = false;
    TfrxCheckSumMethod FCheckSumMethod = csmModulo10;
    int FModul = 1;
    double FRatio = 2.0;
    QString FText;
    QString FTextCS;
    TQvGDIBarcodeType FType = qbct39;
    int FModules[4] = {1, 2, 3, 4};
    bool FValid = false;
};
