#pragma once
// A PDF document in memory and its file writer: the cross-reference table
// that numbers and owns every object, header, trailer, catalog and
// information dictionary, pages and fonts. Files are PDF 1.2, uncompressed.

#include "QvGDIPdfTypes.h"

#include <QDateTime>

#include <functional>

class QIODevice;
class TPdfCanvas;
class TPdfFont;

class TPdfXrefEntry {
public:
    explicit TPdfXrefEntry(TPdfObject* AValue);

    QChar EntryType() const { return FEntryType; }
    int ByteOffset() const { return FByteOffset; }
    int GenerationNumber() const { return FGenerationNumber; }
    TPdfObject* Value() const { return FValue.get(); }

private:
    friend class TPdfXref;
    friend class TPdfDoc;
    QChar FEntryType;
    int FByteOffset = -1;
    int FGenerationNumber = 0;
    std::unique_ptr<TPdfObject> FValue;
};

class TPdfXref : public TPdfObjectMgr {
public:
    TPdfXref();
    void AddObject(TPdfObject* AObject) override;
    TPdfObject* GetObject(int ObjectID) const override;
    int ItemCount() const { return static_cast<int>(FXrefEntries.size()); }
    TPdfXrefEntry* Items(int AIndex) const { return FXrefEntries.at(AIndex).get(); }

private:
    std::vector<std::unique_ptr<TPdfXrefEntry>> FXrefEntries;
};

class TPdfHeader {
public:
    void WriteToStream(TPdfOutput& AStream) const;
};

class TPdfTrailer {
public:
    explicit TPdfTrailer(TPdfObjectMgr* AObjectMgr);
    TPdfDictionary* Attributes() const { return FAttributes.get(); }
    int XrefAddress() const { return FXrefAddress; }
    void SetXrefAddress(int Value) { FXrefAddress = Value; }
    void WriteToStream(TPdfOutput& AStream) const;

private:
    std::unique_ptr<TPdfDictionary> FAttributes;
    int FXrefAddress = 0;
};

// A typed view of a dictionary owned by the cross-reference table.
class TPdfDictionaryWrapper {
public:
    virtual ~TPdfDictionaryWrapper() = default;
    virtual void SetData(TPdfDictionary* AData) { FData = AData; }
    TPdfDictionary* Data() const { return FData; }

protected:
    TPdfDictionary* FData = nullptr;
};

class TPdfInfo : public TPdfDictionaryWrapper {
public:
    QString Author() const { return TextOf("Author"); }
    void SetAuthor(const QString& Value) { SetText("Author", Value); }
    QString Title() const { return TextOf("Title"); }
    void SetTitle(const QString& Value) { SetText("Title", Value); }
    QString Subject() const { return TextOf("Subject"); }
    void SetSubject(const QString& Value) { SetText("Subject", Value); }
    QString Keywords() const { return TextOf("Keywords"); }
    void SetKeywords(const QString& Value) { SetText("Keywords", Value); }
    QString Creator() const { return TextOf("Creator"); }
    void SetCreator(const QString& Value) { SetText("Creator", Value); }
    void SetCreationDate(const QDateTime& Value);
    void SetModDate(const QDateTime& Value);

private:
    QString TextOf(const QString& AKey) const;
    void SetText(const QString& AKey, const QString& AValue);
};

class TPdfCatalog : public TPdfDictionaryWrapper {
public:
    // Only a page-tree node ("Type" = "Pages") is accepted.
    void SetPages(TPdfDictionary* APages);
    // No open action is ever set, so any left in the dictionary goes.
    void SaveOpenAction();
};

enum TPdfCompressionMethod { cmNone };

// "D:" and the local time as yyyyMMddhhmmss.
QString DateTimeToPdfDate(const QDateTime& AValue);

// Appends APage to the node's "Kids" and sets "Count".
void Pages_AddKids(TPdfDictionary* APages, TPdfDictionary* APage);
TPdfDictionary* Page_GetResources(TPdfDictionary* APage, const QString& AName);

class TPdfDoc {
public:
    TPdfDoc();
    TPdfDoc(const TPdfDoc&) = delete;
    TPdfDoc& operator=(const TPdfDoc&) = delete;
    ~TPdfDoc();

    void NewDoc();
    void FreeDoc();
    void AddPage();
    TPdfFont* GetFont(const QString& FontName);
    // Writes the whole file from position 0 of AStream.
    void SaveToStream(QIODevice& AStream);
    void SaveToFile(const QString& AFilename);
    // A measuring-only document: one page whose canvas writes nothing.
    void SetVirtualMode();

    bool HasDoc() const { return FHasDoc; }
    TPdfCanvas* Canvas() const;
    TPdfInfo* Info();
    TPdfCatalog* Root() const;
    TPdfXref* Xref() const { return FXref.get(); }
    TPdfDictionary* CurrentPages() const { return FCurrentPages; }
    int FontCount() const { return static_cast<int>(FFontList.size()); }

    quint16 DefaultPageWidth() const { return FDefaultPageWidth; }
    void SetDefaultPageWidth(quint16 Value) { FDefaultPageWidth = Value; }
    quint16 DefaultPageHeight() const { return FDefaultPageHeight; }
    void SetDefaultPageHeight(quint16 Value) { FDefaultPageHeight = Value; }
    TPdfCompressionMethod CompressionMethod() const { return FCompressionMethod; }
    bool UseOutlines() const { return FUseOutlines; }

    // The time stamps come from this clock (tests pin it).
    void SetClock(std::function<QDateTime()> AClock) { FClock = std::move(AClock); }

private:
    void WriteFile(TPdfOutput& AOutput);
    void WriteXref(TPdfOutput& AOutput) const;

    TPdfCatalog* FRoot = nullptr;
    TPdfDictionary* FCurrentPages = nullptr;
    std::unique_ptr<TPdfCanvas> FCanvas;
    std::unique_ptr<TPdfHeader> FHeader;
    std::unique_ptr<TPdfTrailer> FTrailer;
    std::unique_ptr<TPdfXref> FXref;
    TPdfInfo* FInfo = nullptr;
    bool FHasDoc = false;
    std::vector<std::unique_ptr<TPdfFont>> FFontList;
    std::vector<std::unique_ptr<TPdfDictionaryWrapper>> FObjectList;
    std::unique_ptr<TPdfArray> FXObjectList;
    quint16 FDefaultPageWidth = 596;
    quint16 FDefaultPageHeight = 842;
    TPdfCompressionMethod FCompressionMethod = cmNone;
    bool FUseOutlines = false;
    std::function<QDateTime()> FClock;
};
