#pragma once
// The value kinds of a PDF file (numbers, names, strings, arrays,
// dictionaries, streams, references) and the encoders that turn them into
// the bytes of an uncompressed PDF 1.2 file.

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

// A bad argument.
class EPdfInvalidValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An operation asked for in a state that does not allow it.
class EPdfInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The target device refused the bytes of a PDF.
class EPdfWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TPdfObjectType { otDirectObject, otIndirectObject, otVirtualObject };

// Files are built in memory and copied to the device once at the end.
using TPdfOutput = QByteArray;

class TPdfObject {
public:
    TPdfObject() = default;
    TPdfObject(const TPdfObject&) = delete;
    TPdfObject& operator=(const TPdfObject&) = delete;
    virtual ~TPdfObject() = default;

    TPdfObjectType ObjectType() const { return FObjectType; }
    int ObjectNumber() const { return FObjectNumber; }
    int GenerationNumber() const { return FGenerationNumber; }
    void SetObjectNumber(int Value);

    // A reference for numbered objects, the value itself for direct ones.
    void WriteToStream(TPdfOutput& AStream) const;
    // "n g obj ... endobj" of a numbered object.
    void WriteValueToStream(TPdfOutput& AStream) const;

protected:
    virtual void InternalWriteStream(TPdfOutput& AStream) const;

    TPdfObjectType FObjectType = otDirectObject;
    int FObjectNumber = -1;
    int FGenerationNumber = 0;
};

class TPdfObjectMgr {
public:
    virtual ~TPdfObjectMgr() = default;
    // Takes ownership of a direct object and gives it the next number.
    virtual void AddObject(TPdfObject* AObject) = 0;
    virtual TPdfObject* GetObject(int ObjectID) const = 0;
};

class TPdfVirtualObject : public TPdfObject {
public:
    // References only come from CreateVirtual; the plain form refuses.
    TPdfVirtualObject();
    static TPdfVirtualObject* CreateVirtual(int AObjectId);

private:
    struct VirtualTag {};
    explicit TPdfVirtualObject(VirtualTag, int AObjectId);
};

class TPdfBoolean : public TPdfObject {
public:
    explicit TPdfBoolean(bool AValue = false) : Value(AValue) {}
    static TPdfBoolean* CreateBoolean(bool AValue) { return new TPdfBoolean(AValue); }
    bool Value;

protected:
    void InternalWriteStream(TPdfOutput& AStream) const override;
};

class TPdfNull : public TPdfObject {
protected:
    void InternalWriteStream(TPdfOutput& AStream) const override;
};

class TPdfNumber : public TPdfObject {
public:
    explicit TPdfNumber(int AValue = 0) : Value(AValue) {}
    static TPdfNumber* CreateNumber(int AValue) { return new TPdfNumber(AValue); }
    int Value;

protected:
    void InternalWriteStream(TPdfOutput& AStream) const override;
};

class TPdfReal : public TPdfObject {
public:
    explicit TPdfReal(double AValue = 0) : Value(AValue) {}
    static TPdfReal* CreateReal(double AValue) { return new TPdfReal(AValue); }
    double Value;

protected:
    void InternalWriteStream(TPdfOutput& AStream) const override;
};

// A byte string: literal, or the UTF-16 code units in hexadecimal when the
// value needs surrogates.
class TPdfString : public TPdfObject {
public:
    explicit TPdfString(const QString& AValue = {}) : Value(AValue) {}
    static TPdfString* CreateString(const QString& AValue) { return new TPdfString(AValue); }
    QString Value;

protected:
    void InternalWriteStream(TPdfOutput& AStream) const override;
};

// A text string for readers (document information): Windows-1252 literal,
// or UTF-16 with byte-order mark and language mark when that is not enough.
class TPdfText : public TPdfObject {
public:
    explicit TPdfText(const QString& AValue = {}) : Value(AValue) {}
    static TPdfText* CreateText(const QString& AValue) { return new TPdfText(AValue); }
    QString Value;

protected:
    void InternalWriteStream(TPdfOutput& AStream) const override;
};

class TPdfName : public TPdfObject {
public:
    explicit TPdfName(const QString& AValue = {}) : Value(AValue) {}
    static TPdfName* CreateName(const QString& AValue) { return new TPdfName(AValue); }
    QString Value;

protected:
    void InternalWriteStream(TPdfOutput& AStream) const override;
};

// Arrays and dictionaries own their direct items. A numbered object stays
// owned by the cross-reference table; adding one stores a reference to it,
// which reading resolves through the container's object manager.
class TPdfArray : public TPdfObject {
public:
    explicit TPdfArray(TPdfObjectMgr* AObjectMgr = nullptr) : FObjectMgr(AObjectMgr) {}
    static TPdfArray* CreateArray(TPdfObjectMgr* AObjectMgr) { return new TPdfArray(AObjectMgr); }
    static TPdfArray* CreateNumArray(TPdfObjectMgr* AObjectMgr, const std::vector<int>& AValues);

    // Takes ownership of direct items and references; an instance already
    // held is ignored.
    void AddItem(TPdfObject* AItem);
    // The item, references resolved (none when there is no object manager).
    TPdfObject* Items(int AIndex) const;
    int ItemCount() const { return static_cast<int>(FArray.size()); }
    TPdfObject* FindName(const QString& AName) const;
    void RemoveName(const QString& AName);
    TPdfObjectMgr* ObjectMgr() const { return FObjectMgr; }

protected:
    void InternalWriteStream(TPdfOutput& AStream) const override;

private:
    int IndexOfName(const QString& AName) const;

    std::vector<std::unique_ptr<TPdfObject>> FArray;
    TPdfObjectMgr* FObjectMgr;
};

class TPdfDictionary;

class TPdfDictionaryElement {
public:
    // Owns the value; a missing value is refused.
    TPdfDictionaryElement(const QString& AKey, TPdfObject* AValue, bool AIsInternal = false);

    const QString& Key() const { return FKey->Value; }
    TPdfObject* Value() const { return FValue.get(); }
    bool IsInternal() const { return FIsInternal; }

private:
    std::unique_ptr<TPdfName> FKey;
    std::unique_ptr<TPdfObject> FValue;
    bool FIsInternal;
};

class TPdfDictionary : public TPdfObject {
public:
    explicit TPdfDictionary(TPdfObjectMgr* AObjectMgr = nullptr) : FObjectMgr(AObjectMgr) {}
    static TPdfDictionary* CreateDictionary(TPdfObjectMgr* AObjectMgr) { return new TPdfDictionary(AObjectMgr); }

    // Replaces an element of the same key by appending, so re-adding a key
    // moves it to the end.
    void AddItem(const QString& AKey, TPdfObject* AValue);
    void AddNumberItem(const QString& AKey, int AValue);
    void AddNameItem(const QString& AKey, const QString& AValue);
    // Kept for the program's own book-keeping; never written to the file.
    void AddInternalItem(const QString& AKey, TPdfObject* AValue);
    void RemoveItem(const QString& AKey);

    TPdfObject* ValueByName(const QString& AKey) const;
    TPdfNumber* PdfNumberByName(const QString& AKey) const;
    TPdfReal* PdfRealByName(const QString& AKey) const;
    TPdfText* PdfTextByName(const QString& AKey) const;
    TPdfString* PdfStringByName(const QString& AKey) const;
    TPdfName* PdfNameByName(const QString& AKey) const;
    TPdfBoolean* PdfBooleanByName(const QString& AKey) const;
    TPdfDictionary* PdfDictionaryByName(const QString& AKey) const;
    TPdfArray* PdfArrayByName(const QString& AKey) const;

    int ItemCount() const { return static_cast<int>(FArray.size()); }
    const TPdfDictionaryElement* Items(int AIndex) const { return FArray.at(AIndex).get(); }
    TPdfObjectMgr* ObjectMgr() const { return FObjectMgr; }

protected:
    void InternalWriteStream(TPdfOutput& AStream) const override;

private:
    void Append(const QString& AKey, TPdfObject* AValue, bool AIsInternal);

    std::vector<std::unique_ptr<TPdfDictionaryElement>> FArray;
    TPdfObjectMgr* FObjectMgr;
};

class TPdfStream : public TPdfObject {
public:
    explicit TPdfStream(TPdfObjectMgr* AObjectMgr = nullptr);
    static TPdfStream* CreateStream(TPdfObjectMgr* AObjectMgr) { return new TPdfStream(AObjectMgr); }

    TPdfDictionary* Attributes() const { return FAttributes.get(); }
    QByteArray& Stream() { return FStream; }
    const QByteArray& Stream() const { return FStream; }

protected:
    void InternalWriteStream(TPdfOutput& AStream) const override;

private:
    std::unique_ptr<TPdfDictionary> FAttributes;
    QByteArray FStream;
};

class TPdfXObject : public TPdfStream {
public:
    using TPdfStream::TPdfStream;
};

// "Type" name of a dictionary, empty when it has none.
QString GetTypeOf(const TPdfDictionary* ADictionary);

// A number as text on the stack: content streams write thousands of them.
struct TPdfNumberText {
    char data[64];
    int size = 0;
    operator QByteArrayView() const { return {data, size}; }
};

// Encoders shared by the writer and the page canvas.
namespace PdfText {
// The body of a literal string: parentheses, backslash, CR, LF, TAB, BS and
// FF escaped, then Windows-1252 bytes, "?" for characters outside the page.
void AppendEscapedText(TPdfOutput& AOut, const QString& AText);
// The byte a literal string holds for the character at AIndex, "?" for one
// outside the code page; -1 for the second half of a surrogate pair, which
// has none of its own. Widths are measured by this byte, since it is the one
// a reader looks up in its font.
int WrittenByte(QStringView AText, qsizetype AIndex);
QByteArray EscapeName(const QString& AName);
bool HasMultiByteString(const QString& AText);
// Windows-1252 bytes; characters outside the code page become "?".
QByteArray WriteString(const QString& AText);
// The shortest fixed-point form with at most 15 significant digits and "."
// as separator, whatever the locale.
QByteArray FloatToStrR(double AValue);
// A kit length (96 per inch, rounded to 1/100) in points.
QByteArray FloatToStrRX(double AValue);
// A kit y coordinate (down from the top) as a PDF y on an 842-point page.
QByteArray FloatToStrRY(double AValue);
// The same three forms without allocating; magnitudes are capped at 1e40.
TPdfNumberText RealText(double AValue);
TPdfNumberText RealTextX(double AValue);
TPdfNumberText RealTextY(double AValue);
TPdfNumberText IntText(int AValue);
} // namespace PdfText
