/*
 * Turns PDF objects into the bytes of the file. The number helpers write doubles as decimals
 * without exponents, and they convert kit pixels to points with the y axis flipped against the
 * page height. The text encoders write a string through code page 1252, or as UTF-16 hex when it
 * holds a surrogate. An unnumbered object writes its value inline, and a numbered one writes an "n
 * g R" reference, while WriteValueToStream writes its body between "obj" and "endobj". Arrays and
 * dictionaries own their items, but they store a numbered item as a virtual object that holds only
 * its number, and they look the real object up through the object manager when an item is read.
 */
#include "QvGDIPdfTypes.h"

#include "Win1252Codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The digits are uppercase and padded to at least AMinDigits, and a wider value keeps all its
// digits. For example, 0x1B with 4 digits gives "001B", and 0x41 with 2 digits gives "41".
void AppendHex(TPdfOutput& AStream, unsigned AValue, int AMinDigits)
{
    AStream.append(QByteArray::number(AValue, 16).toUpper().rightJustified(AMinDigits, '0'));
}

// Drops trailing zeros and a trailing point of a fixed-point number.
QByteArray TrimFraction(QByteArray AText)
{
    // Zeros are chopped only when a point is present, so "100" stays as it is. "1.500" becomes
    // "1.5", "2.000" becomes "2", and "-0.000" becomes "-0" and then "0".
    if (AText.contains('.')) {
        while (AText.endsWith('0'))
            AText.chop(1);
        if (AText.endsWith('.'))
            AText.chop(1);
    }
    return AText == "-0" ? QByteArray("0") : AText;
}

// Chooses the number of decimals so that ADigits significant digits remain. For 1.5e-7 the
// exponent is -7, so 15 - 1 + 7 = 21 decimals are written. For 1e20 the count clamps to 0. The
// callers pass only nonzero finite values. The buffer holds the 309 integer digits of the largest
// double plus 40 decimals.
QByteArray FixedWithSignificantDigits(double AValue, int ADigits)
{
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(AValue))));
    const int decimals = std::clamp(ADigits - 1 - exponent, 0, 40);
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, AValue, std::chars_format::fixed, decimals);
    return TrimFraction(QByteArray(buffer, static_cast<int>(result.ptr - buffer)));
}

// Kit pixels rounded to 1/100 (truncating v x 100 + 0.5 toward zero). Values
// beyond any page are capped so that they stay plain numbers a reader accepts.
long long Hundredths(double AValue)
{
    // 12.345 gives 1234.5 + 0.5 = 1235. -1.2 gives -120 + 0.5 = -119.5, which truncates to -119.
    // NaN gives 0. The cap of 1e9 keeps the later product by 75 well inside a long long.
    constexpr double kLimit = 1e9;
    if (std::isnan(AValue))
        return 0;
    return static_cast<long long>(std::trunc(std::clamp(AValue, -kLimit, kLimit) * 100 + 0.5));
}

// Points come in steps of 0.0075 (1/100 pixel x 0.75), so they are written
// exactly from ten-thousandths of a point: the shortest decimal form.
TPdfNumberText TenThousandthsText(long long AUnits)
{
    // 92625 units give "9", then the digits 2, 6, 2, 5, so "9.2625". 15000 gives "1.5", because
    // the loop stops once the remainder is 0. -8925 gives "-0.8925". Negating through unsigned
    // arithmetic also works for the smallest long long.
    TPdfNumberText text;
    char* out = text.data;
    if (AUnits < 0)
        *out++ = '-';
    const unsigned long long units = AUnits < 0 ? 0ULL - static_cast<unsigned long long>(AUnits) : AUnits;
    out = std::to_chars(out, text.data + sizeof text.data, units / 10000).ptr;
    unsigned fraction = units % 10000;
    if (fraction != 0) {
        *out++ = '.';
        for (unsigned divisor = 1000; fraction != 0; divisor /= 10) {
            *out++ = static_cast<char>('0' + fraction / divisor);
            fraction %= divisor;
        }
    }
    text.size = static_cast<int>(out - text.data);
    return text;
}

// This is the 842-point page height in ten-thousandths of a point. RealTextY flips against this
// fixed value, not against the document's DefaultPageHeight.
constexpr long long kPageHeightUnits = 842 * 10000;

} // namespace

// ---------------------------------------------------------------- encoders

namespace PdfText {

// The continue statements inside the switch move on to the next character. A low surrogate that
// completes a pair writes nothing, so the whole pair appears once, as "?".
void AppendEscapedText(TPdfOutput& AOut, const QString& AText)
{
    for (qsizetype i = 0; i < AText.size(); ++i) {
        const char16_t ch = AText.at(i).unicode();
        switch (ch) {
        case '(': AOut.append("\\("); continue;
        case ')': AOut.append("\\)"); continue;
        case '\\': AOut.append("\\\\"); continue;
        case '\r': AOut.append("\\r"); continue;
        case '\n': AOut.append("\\n"); continue;
        case '\t': AOut.append("\\t"); continue;
        case '\b': AOut.append("\\b"); continue;
        case '\f': AOut.append("\\f"); continue;
        default: break;
        }
        const int byte = WrittenByte(AText, i);
        if (byte >= 0)
            AOut.append(static_cast<char>(byte));
    }
}

// The result is the code-page byte of the character. A character outside code page 1252, or an
// unpaired surrogate, gives '?'. The result is -1 only for the second half of a pair.
int WrittenByte(QStringView AText, qsizetype AIndex)
{
    const char16_t ch = AText[AIndex].unicode();
    // A pair is one character outside the code page: one "?", at its first half.
    if (QChar::isLowSurrogate(ch) && AIndex > 0 && AText[AIndex - 1].isHighSurrogate())
        return -1;
    const int byte = QChar::isSurrogate(ch) ? -1 : Win1252::encodeChar(ch);
    return byte < 0 ? '?' : byte;
}

// The name goes through WriteString first, so an unmappable character becomes '?', which is
// printable and is kept. A space becomes "#20", so "A B" is written as "A#20B".
QByteArray EscapeName(const QString& AName)
{
    static const QByteArray kDelimiters("#%()/<>[]{}");
    QByteArray result;
    // Names are byte sequences; their characters go through the same code
    // page as every other text so that one escape is one byte.
    for (const char c : WriteString(AName)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < '!' || byte > '~' || kDelimiters.contains(c)) {
            result.append('#');
            AppendHex(result, byte, 2);
        } else {
            result.append(c);
        }
    }
    return result;
}

// This is true only when the text has surrogates, that is, characters outside the 16-bit range.
// Other characters that the code page lacks take the literal path and become "?".
bool HasMultiByteString(const QString& AText)
{
    return std::any_of(AText.begin(), AText.end(), [](QChar ch) { return ch.isSurrogate(); });
}

QByteArray WriteString(const QString& AText)
{
    return Win1252::encode(AText, '?');
}

// Writes 15 significant digits. An exponent form such as "1e-07" is rewritten in fixed form as
// "0.0000001". NaN, infinity and zero all give "0".
QByteArray FloatToStrR(double AValue)
{
    if (!std::isfinite(AValue) || AValue == 0)
        return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, AValue, std::chars_format::general, 15);
    const QByteArray text(buffer, static_cast<int>(result.ptr - buffer));
    // PDF has no exponent notation.
    return text.contains('e') ? FixedWithSignificantDigits(AValue, 15) : text;
}

QByteArray FloatToStrRX(double AValue)
{
    return QByteArrayView(RealTextX(AValue)).toByteArray();
}

QByteArray FloatToStrRY(double AValue)
{
    return QByteArrayView(RealTextY(AValue)).toByteArray();
}

// This works like FloatToStrR but writes into a fixed buffer. The clamp to ±1e40 limits the fixed
// form to 41 integer digits before it is copied into that buffer.
TPdfNumberText RealText(double AValue)
{
    TPdfNumberText text;
    if (!std::isfinite(AValue) || AValue == 0) {
        text.data[text.size++] = '0';
        return text;
    }
    const auto result = std::to_chars(text.data, text.data + sizeof text.data, AValue, std::chars_format::general, 15);
    text.size = static_cast<int>(result.ptr - text.data);
    if (std::memchr(text.data, 'e', text.size) != nullptr) {
        const QByteArray fixed = FixedWithSignificantDigits(std::clamp(AValue, -1e40, 1e40), 15);
        text.size = static_cast<int>(fixed.size());
        std::memcpy(text.data, fixed.constData(), fixed.size());
    }
    return text;
}

// A value of 12.345 pixels becomes 1235 hundredths. Multiplied by 75 that is 92625, which is
// written as "9.2625" points.
TPdfNumberText RealTextX(double AValue)
{
    return TenThousandthsText(Hundredths(AValue) * 75);
}

// 12.345 pixels gives 8420000 - 92625 = 8327375, which is written as "832.7375". A y of 0 gives
// "842", the top of the page.
TPdfNumberText RealTextY(double AValue)
{
    return TenThousandthsText(kPageHeightUnits - Hundredths(AValue) * 75);
}

TPdfNumberText IntText(int AValue)
{
    TPdfNumberText text;
    text.size = static_cast<int>(std::to_chars(text.data, text.data + sizeof text.data, AValue).ptr - text.data);
    return text;
}

} // namespace PdfText

// ---------------------------------------------------------------- objects

void TPdfObject::SetObjectNumber(int Value)
{
    // A positive number makes the object indirect. Zero or a negative number makes it direct
    // again.
    FObjectNumber = Value;
    FObjectType = Value > 0 ? otIndirectObject : otDirectObject;
}

// A direct object writes its value. An indirect or virtual object writes only "number generation
// R", so a reference can be written wherever a value goes.
void TPdfObject::WriteToStream(TPdfOutput& AStream) const
{
    if (FObjectType == otDirectObject) {
        InternalWriteStream(AStream);
        return;
    }
    AStream.append(QByteArray::number(FObjectNumber)).append(' ');
    AStream.append(QByteArray::number(FGenerationNumber)).append(" R");
}

// Only an indirect object has a body of its own. It is framed by "obj" and "endobj" lines that end
// in CRLF.
void TPdfObject::WriteValueToStream(TPdfOutput& AStream) const
{
    if (FObjectType != otIndirectObject)
        throw EPdfInvalidOperation("internal error wrong object type");
    AStream.append(QByteArray::number(FObjectNumber)).append(' ');
    AStream.append(QByteArray::number(FGenerationNumber)).append(" obj\r\n");
    InternalWriteStream(AStream);
    AStream.append("\r\nendobj\r\n");
}

void TPdfObject::InternalWriteStream(TPdfOutput&) const {}

// The default constructor always throws, so a virtual object can be made only through
// CreateVirtual and its tag.
TPdfVirtualObject::TPdfVirtualObject()
{
    throw std::runtime_error("virtualObject must be create by CreateVirtual method.");
}

TPdfVirtualObject::TPdfVirtualObject(VirtualTag, int AObjectId)
{
    FObjectType = otVirtualObject;
    FObjectNumber = AObjectId;
}

TPdfVirtualObject* TPdfVirtualObject::CreateVirtual(int AObjectId)
{
    return new TPdfVirtualObject(VirtualTag{}, AObjectId);
}

void TPdfBoolean::InternalWriteStream(TPdfOutput& AStream) const
{
    AStream.append(Value ? "true" : "false");
}

void TPdfNull::InternalWriteStream(TPdfOutput& AStream) const
{
    AStream.append("null");
}

void TPdfNumber::InternalWriteStream(TPdfOutput& AStream) const
{
    AStream.append(QByteArray::number(Value));
}

void TPdfReal::InternalWriteStream(TPdfOutput& AStream) const
{
    AStream.append(PdfText::FloatToStrR(Value));
}

// A string without surrogates is written as an escaped literal. Any other string is written as hex
// UTF-16 code units with no byte-order mark, and a pair is written as two units.
void TPdfString::InternalWriteStream(TPdfOutput& AStream) const
{
    if (!PdfText::HasMultiByteString(Value)) {
        AStream.append('(');
        PdfText::AppendEscapedText(AStream, Value);
        AStream.append(')');
        return;
    }
    // Four digits per code unit: the bytes are the value's UTF-16, which a
    // two-digit form for small code units would garble.
    AStream.append('<');
    for (const QChar ch : Value)
        AppendHex(AStream, ch.unicode(), 4);
    AStream.append('>');
}

// This is the same choice as TPdfString, except that the hex form starts with a marker and a
// language tag.
void TPdfText::InternalWriteStream(TPdfOutput& AStream) const
{
    if (!PdfText::HasMultiByteString(Value)) {
        AStream.append('(');
        PdfText::AppendEscapedText(AStream, Value);
        AStream.append(')');
        return;
    }
    // Byte-order mark, then the language escape for English ("en").
    AStream.append("<FEFF001B656E001B");
    for (const QChar ch : Value)
        AppendHex(AStream, ch.unicode(), 4);
    AStream.append('>');
}

void TPdfName::InternalWriteStream(TPdfOutput& AStream) const
{
    AStream.append('/').append(PdfText::EscapeName(Value));
}

// ---------------------------------------------------------------- containers

namespace {

// A numbered object is never owned by a container: it gets a reference.
TPdfObject* AsContainerItem(TPdfObject* AItem)
{
    // The new virtual object belongs to the container. A direct item is taken over as it is.
    if (AItem->ObjectType() == otIndirectObject)
        return TPdfVirtualObject::CreateVirtual(AItem->ObjectNumber());
    return AItem;
}

// A virtual item is looked up by its number, and if there is no manager the result is null. Any
// other item passes through unchanged.
TPdfObject* Resolve(TPdfObject* AItem, const TPdfObjectMgr* AObjectMgr)
{
    if (AItem == nullptr || AItem->ObjectType() != otVirtualObject)
        return AItem;
    return AObjectMgr ? AObjectMgr->GetObject(AItem->ObjectNumber()) : nullptr;
}

} // namespace

TPdfArray* TPdfArray::CreateNumArray(TPdfObjectMgr* AObjectMgr, const std::vector<int>& AValues)
{
    auto* array = new TPdfArray(AObjectMgr);
    for (const int value : AValues)
        array->AddItem(new TPdfNumber(value));
    return array;
}

// The duplicate check compares the pointers that are stored. A numbered object is stored as a new
// virtual object each time, so adding it twice gives two references. The same direct object is
// added only once.
void TPdfArray::AddItem(TPdfObject* AItem)
{
    if (AItem == nullptr)
        throw EPdfInvalidValue("internal error. wrong object.");
    const bool held = std::any_of(FArray.begin(), FArray.end(), [AItem](const auto& item) { return item.get() == AItem; });
    if (!held)
        FArray.emplace_back(AsContainerItem(AItem));
}

TPdfObject* TPdfArray::Items(int AIndex) const
{
    return Resolve(FArray.at(AIndex).get(), FObjectMgr);
}

// Items are resolved first, so a name that is reached through a reference also matches. The index
// of the first match is returned.
int TPdfArray::IndexOfName(const QString& AName) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (const auto* name = dynamic_cast<const TPdfName*>(Items(i)); name && name->Value == AName)
            return i;
    return -1;
}

TPdfObject* TPdfArray::FindName(const QString& AName) const
{
    const int index = IndexOfName(AName);
    return index < 0 ? nullptr : Items(index);
}

// Only the first matching name is removed.
void TPdfArray::RemoveName(const QString& AName)
{
    // References and direct items alike are the array's own; the numbered
    // object a reference points at stays with the cross-reference table.
    const int index = IndexOfName(AName);
    if (index >= 0)
        FArray.erase(FArray.begin() + index);
}

// Every item is followed by a space, so the numbers 1 and 2 are written as "[1 2 ]".
void TPdfArray::InternalWriteStream(TPdfOutput& AStream) const
{
    AStream.append('[');
    for (const auto& item : FArray) {
        item->WriteToStream(AStream);
        AStream.append(' ');
    }
    AStream.append(']');
}

// The value is checked before the element takes ownership of it.
TPdfDictionaryElement::TPdfDictionaryElement(const QString& AKey, TPdfObject* AValue, bool AIsInternal)
    : FKey(std::make_unique<TPdfName>(AKey)), FIsInternal(AIsInternal)
{
    if (AValue == nullptr)
        throw EPdfInvalidValue("internal error. wrong object.");
    FValue.reset(AsContainerItem(AValue));
}

// The element is built before the old key is removed, so if the constructor throws, the dictionary
// is left unchanged. A key that is replaced moves to the end of the write order.
void TPdfDictionary::Append(const QString& AKey, TPdfObject* AValue, bool AIsInternal)
{
    auto element = std::make_unique<TPdfDictionaryElement>(AKey, AValue, AIsInternal);
    RemoveItem(AKey);
    FArray.push_back(std::move(element));
}

void TPdfDictionary::AddItem(const QString& AKey, TPdfObject* AValue)
{
    Append(AKey, AValue, false);
}

void TPdfDictionary::AddNumberItem(const QString& AKey, int AValue)
{
    Append(AKey, new TPdfNumber(AValue), false);
}

void TPdfDictionary::AddNameItem(const QString& AKey, const QString& AValue)
{
    Append(AKey, new TPdfName(AValue), false);
}

void TPdfDictionary::AddInternalItem(const QString& AKey, TPdfObject* AValue)
{
    Append(AKey, AValue, true);
}

// Append keeps each key unique, so at most one element is erased.
void TPdfDictionary::RemoveItem(const QString& AKey)
{
    const auto it = std::find_if(FArray.begin(), FArray.end(), [&AKey](const auto& element) { return element->Key() == AKey; });
    if (it != FArray.end())
        FArray.erase(it);
}

// References are resolved. A key that is missing gives null.
TPdfObject* TPdfDictionary::ValueByName(const QString& AKey) const
{
    for (const auto& element : FArray)
        if (element->Key() == AKey)
            return Resolve(element->Value(), FObjectMgr);
    return nullptr;
}

// Each typed getter returns null when the key is missing or holds a value of another type.
TPdfNumber* TPdfDictionary::PdfNumberByName(const QString& AKey) const { return dynamic_cast<TPdfNumber*>(ValueByName(AKey)); }
TPdfReal* TPdfDictionary::PdfRealByName(const QString& AKey) const { return dynamic_cast<TPdfReal*>(ValueByName(AKey)); }
TPdfText* TPdfDictionary::PdfTextByName(const QString& AKey) const { return dynamic_cast<TPdfText*>(ValueByName(AKey)); }
TPdfString* TPdfDictionary::PdfStringByName(const QString& AKey) const { return dynamic_cast<TPdfString*>(ValueByName(AKey)); }
TPdfName* TPdfDictionary::PdfNameByName(const QString& AKey) const { return dynamic_cast<TPdfName*>(ValueByName(AKey)); }
TPdfBoolean* TPdfDictionary::PdfBooleanByName(const QString& AKey) const { return dynamic_cast<TPdfBoolean*>(ValueByName(AKey)); }
TPdfDictionary* TPdfDictionary::PdfDictionaryByName(const QString& AKey) const { return dynamic_cast<TPdfDictionary*>(ValueByName(AKey)); }
TPdfArray* TPdfDictionary::PdfArrayByName(const QString& AKey) const { return dynamic_cast<TPdfArray*>(ValueByName(AKey)); }

// Internal items, such as a font's widths, are kept for lookups but are never written.
void TPdfDictionary::InternalWriteStream(TPdfOutput& AStream) const
{
    AStream.append("<<\r\n");
    for (const auto& element : FArray) {
        if (element->IsInternal())
            continue;
        AStream.append('/').append(PdfText::EscapeName(element->Key())).append(' ');
        element->Value()->WriteToStream(AStream);
        AStream.append("\r\n");
    }
    AStream.append(">>");
}

// The stream starts with Length 0 and an empty Filter array, and both are brought up to date when
// it is written.
TPdfStream::TPdfStream(TPdfObjectMgr* AObjectMgr)
    : FAttributes(std::make_unique<TPdfDictionary>(AObjectMgr))
{
    FAttributes->AddNumberItem("Length", 0);
    FAttributes->AddItem("Filter", new TPdfArray(AObjectMgr));
}

// The method is const but still changes the attribute dictionary through its pointer. For 5 bytes
// of data the dictionary is written with "/Length 5".
void TPdfStream::InternalWriteStream(TPdfOutput& AStream) const
{
    // Nothing is compressed, so the dictionary must not announce it.
    if (TPdfArray* filter = FAttributes->PdfArrayByName("Filter"))
        filter->RemoveName("FlateDecode");
    if (TPdfNumber* length = FAttributes->PdfNumberByName("Length"))
        length->Value = static_cast<int>(FStream.size());
    else
        FAttributes->AddNumberItem("Length", static_cast<int>(FStream.size()));
    FAttributes->WriteToStream(AStream);
    AStream.append("\r\nstream\r\n").append(FStream).append("\nendstream");
}

// The result is an empty string when the dictionary is null or has no Type name.
QString GetTypeOf(const TPdfDictionary* ADictionary)
{
    const TPdfName* type = ADictionary ? ADictionary->PdfNameByName("Type") : nullptr;
    return type ? type->Value : QString();
}
