/*
 * Builds the dictionaries of the standard Type 1 fonts and keeps the registry that maps a font
 * name to a factory. The constructor creates a dictionary, hands it to the cross-reference table
 * and fills it from two fixed tables, the base font name and a widths array. SetData then reads
 * those entries back into plain fields, so each width lookup reads a vector instead of the
 * dictionary. The registry is a function-local static that is seeded with the standard classes on
 * its first use, and register, unregister and find all go through it.
 */
#include "QvGDIPdfFont.h"

#include "QvGDIPdfFonts.h"

#include <QHash>

namespace {

const std::vector<std::pair<QString, QString>> TYPE1_FONT_STR_TABLE = {
    {"Type", "Font"}, {"Subtype", "Type1"}, {"Encoding", "WinAnsiEncoding"}};
// One first/last pair serves the Courier, Helvetica and Times families alike.
const std::vector<std::pair<QString, int>> STANDARD_FONT_INT_TABLE = {{"FirstChar", 32}, {"LastChar", 255}};

// Every registry call sees the same hash, and StandardPdfFontClasses runs only once. Registering a
// name that is already present replaces its factory.
QHash<QString, TPdfFontClass>& Registry()
{
    static QHash<QString, TPdfFontClass> registry = StandardPdfFontClasses();
    return registry;
}

} // namespace

void RegisterPdfFontClass(const QString& AName, TPdfFontClass AClass)
{
    Registry().insert(AName, std::move(AClass));
}

void UnregisterPdfFontClass(const QString& AName)
{
    Registry().remove(AName);
}

// The name must match exactly and with the same case. A name that is not present throws
// EPdfClassNotFound instead of returning an empty factory.
const TPdfFontClass& FindPdfFontClass(const QString& AName)
{
    const auto& registry = Registry();
    const auto it = registry.constFind(AName);
    if (it == registry.constEnd())
        throw EPdfClassNotFound(QStringLiteral("Class %1 not found").arg(AName).toStdString());
    return *it;
}

// The base class measures nothing and returns 0 for every character. Only TPdfType1Font overrides
// it with real widths.
int TPdfFont::GetCharWidth(const QString&, int) const
{
    return 0;
}

void TPdfFont::AddStrElements(TPdfDictionary* ADic, const std::vector<std::pair<QString, QString>>& ATable) const
{
    for (const auto& [key, value] : ATable)
        ADic->AddNameItem(key, value);
}

void TPdfFont::AddIntElements(TPdfDictionary* ADic, const std::vector<std::pair<QString, int>>& ATable) const
{
    for (const auto& [key, value] : ATable)
        ADic->AddNumberItem(key, value);
}

// The dictionary belongs to the cross-reference table from AddObject onward. Widths is added as an
// internal item, so the dictionary writer skips it and the table is never written to the file.
TPdfType1Font::TPdfType1Font(TPdfXref* AXref, const QString& AName, const QString& ABaseFont, const TPdfWidthTable& AWidths)
    : TPdfFont(AName)
{
    auto* dictionary = new TPdfDictionary(AXref);
    AXref->AddObject(dictionary);
    AddStrElements(dictionary, TYPE1_FONT_STR_TABLE);
    AddIntElements(dictionary, STANDARD_FONT_INT_TABLE);
    dictionary->AddNameItem("BaseFont", ABaseFont);
    // Readers know the standard widths; the table is for our own measuring.
    dictionary->AddInternalItem("Widths", TPdfArray::CreateNumArray(AXref, std::vector<int>(AWidths.begin(), AWidths.end())));
    SetData(dictionary);
}

// A key that is missing gives 0. The constructor never sets MissingWidth, so it stays 0 for the
// standard fonts.
void TPdfType1Font::SetData(TPdfDictionary* AData)
{
    TPdfFont::SetData(AData);
    const TPdfNumber* first = AData->PdfNumberByName("FirstChar");
    const TPdfNumber* last = AData->PdfNumberByName("LastChar");
    const TPdfNumber* missing = AData->PdfNumberByName("MissingWidth");
    FFirstChar = first ? static_cast<quint8>(first->Value) : 0;
    FLastChar = last ? static_cast<quint8>(last->Value) : 0;
    FMissingWidth = missing ? missing->Value : 0;
    // The cache is cleared first so that a second SetData does not append to the old widths.
    FArray.clear();
    if (const TPdfArray* widths = AData->PdfArrayByName("Widths"))
        for (int i = 0; i < widths->ItemCount(); ++i)
            if (const auto* width = dynamic_cast<const TPdfNumber*>(widths->Items(i)))
                FArray.push_back(width->Value);
}

// With FFirstChar at 32, code 65 gives index 33 and returns FArray[33]. Code 20 gives index -12
// and returns FMissingWidth. A table of 224 entries covers every code from 32 to 255.
int TPdfType1Font::CharWidth(quint8 ACode) const
{
    const int index = ACode - FFirstChar;
    if (ACode <= FLastChar && index >= 0 && index < static_cast<int>(FArray.size()))
        return FArray[index];
    return FMissingWidth;
}

// A position outside 1 to AText.size() returns 0. The second half of a surrogate pair writes no
// byte, so it also returns 0, and the pair is measured once, as "?".
int TPdfType1Font::GetCharWidth(const QString& AText, int APos) const
{
    if (APos < 1 || APos > AText.size())
        return 0;
    const int byte = PdfText::WrittenByte(AText, APos - 1);
    return byte < 0 ? 0 : CharWidth(static_cast<quint8>(byte));
}
