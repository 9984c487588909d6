#pragma once
// Fonts of a PDF document: the wrapper of a font dictionary, the standard
// Type 1 font with its width table, and the registry that finds a font class
// by the name a caller asks for.

#include "QvGDIPdfDoc.h"
#include "QvGDIPdfFontWidths.h"

#include <functional>

class TPdfFont : public TPdfDictionaryWrapper {
public:
    explicit TPdfFont(const QString& AName) : FName(AName) {}
    const QString& Name() const { return FName; }
    // Width of the character at APos (1-based) in thousandths of the size,
    // as a reader draws it: by the code-page byte it is written as.
    virtual int GetCharWidth(const QString& AText, int APos) const;

protected:
    void AddStrElements(TPdfDictionary* ADic, const std::vector<std::pair<QString, QString>>& ATable) const;
    void AddIntElements(TPdfDictionary* ADic, const std::vector<std::pair<QString, int>>& ATable) const;

    QString FName;
};


// A standard font: nothing embedded, widths known from the published metrics.
class TPdfType1Font : public TPdfFont {
public:
    TPdfType1Font(TPdfXref* AXref, const QString& AName, const QString& ABaseFont, const TPdfWidthTable& AWidths);
    void SetData(TPdfDictionary* AData) override;
    int GetCharWidth(const QString& AText, int APos) const override;
    // The width of one code-page byte.
    int CharWidth(quint8 ACode) const;

private:
    quint8 FFirstChar = 0;
    quint8 FLastChar = 0;
    std::vector<int> FArray; // width of code FFirstChar + index
    int FMissingWidth = 0;
};

using TPdfFontClass = std::function<TPdfFont*(TPdfXref* AXref, const QString& AName)>;

// Exact, case-sensitive names; an unknown one fails with "Class %s not found".
void RegisterPdfFontClass(const QString& AName, TPdfFontClass AClass);
void UnregisterPdfFontClass(const QString& AName);
const TPdfFontClass& FindPdfFontClass(const QString& AName);

class EPdfClassNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
