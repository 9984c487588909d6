/*
 * Builds a PDF's object graph in memory and writes it out as one file. TPdfXref numbers the
 * indirect objects in the order they are added, after the free entry 0. NewDoc creates the
 * catalog, the info dictionary and the page tree and hooks them into the trailer. AddPage adds a
 * page with its resources and content stream and points the canvas at it. WriteFile writes the
 * header, then each object while recording its byte offset, then the xref table and the trailer.
 * SaveToStream and SaveToFile wrap WriteFile, and FreeDoc tears everything down and gives the
 * canvas a fresh start.
 */
#include "QvGDIPdfDoc.h"

#include "QvGDIPdfCanvas.h"
#include "QvGDIPdfFont.h"

#include <QIODevice>
#include <QSaveFile>

// ---------------------------------------------------------------- xref

TPdfXrefEntry::TPdfXrefEntry(TPdfObject* AValue)
    : FEntryType(AValue ? 'n' : 'f'), FValue(AValue)
{
}

TPdfXref::TPdfXref()
{
    // Entry 0 is the head of the free list, whose generation the xref format fixes at 65535.
    auto entry = std::make_unique<TPdfXrefEntry>(nullptr);
    entry->FGenerationNumber = 65535;
    FXrefEntries.push_back(std::move(entry));
}

void TPdfXref::AddObject(TPdfObject* AObject)
{
    if (AObject == nullptr || AObject->ObjectType() != otDirectObject)
        throw EPdfInvalidOperation("AddObject --wrong object type.");
    auto entry = std::make_unique<TPdfXrefEntry>(AObject);
    entry->FGenerationNumber = AObject->GenerationNumber();
    // The number is the entry count before the push, so the first object added is 1. NewDoc thus
    // makes the catalog 1, the info 2 and the pages 3; the first page is 4 and its contents 5.
    AObject->SetObjectNumber(ItemCount());
    FXrefEntries.push_back(std::move(entry));
}

TPdfObject* TPdfXref::GetObject(int ObjectID) const
{
    // An out-of-range number gives null instead of throwing.
    if (ObjectID < 0 || ObjectID >= ItemCount())
        return nullptr;
    return FXrefEntries[ObjectID]->Value();
}

// ---------------------------------------------------------------- header, trailer

void TPdfHeader::WriteToStream(TPdfOutput& AStream) const
{
    AStream.append("%PDF-1.2 \r\n");
}

TPdfTrailer::TPdfTrailer(TPdfObjectMgr* AObjectMgr)
    : FAttributes(std::make_unique<TPdfDictionary>(AObjectMgr))
{
    FAttributes->AddNumberItem("Size", 0);
}

void TPdfTrailer::WriteToStream(TPdfOutput& AStream) const
{
    AStream.append("trailer\r\n");
    FAttributes->WriteToStream(AStream);
    // FXrefAddress is the byte offset of the "xref" keyword, set by WriteFile before this runs.
    AStream.append("\r\nstartxref\r\n").append(QByteArray::number(FXrefAddress)).append("\r\n%%EOF\r\n");
}

// ---------------------------------------------------------------- wrappers

QString DateTimeToPdfDate(const QDateTime& AValue)
{
    // Local time with 14 digits, year down to second, and no zone suffix.
    return QStringLiteral("D:") + AValue.toLocalTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString TPdfInfo::TextOf(const QString& AKey) const
{
    const TPdfText* text = FData->PdfTextByName(AKey);
    return text ? text->Value : QString();
}

void TPdfInfo::SetText(const QString& AKey, const QString& AValue)
{
    FData->AddItem(AKey, new TPdfText(AValue));
}

void TPdfInfo::SetCreationDate(const QDateTime& Value)
{
    SetText("CreationDate", DateTimeToPdfDate(Value));
}

void TPdfInfo::SetModDate(const QDateTime& Value)
{
    SetText("ModDate", DateTimeToPdfDate(Value));
}

void TPdfCatalog::SetPages(TPdfDictionary* APages)
{
    // Only a dictionary whose Type is Pages is accepted as the page tree.
    if (GetTypeOf(APages) != QLatin1String("Pages"))
        throw EPdfInvalidValue("SetPages --wrong dictionary type.");
    FData->AddItem("Pages", APages);
}

void TPdfCatalog::SaveOpenAction()
{
    // Any OpenAction entry is dropped, so saved files open with the reader's default view.
    FData->RemoveItem("OpenAction");
}

void Pages_AddKids(TPdfDictionary* APages, TPdfDictionary* APage)
{
    TPdfArray* kids = APages->PdfArrayByName("Kids");
    kids->AddItem(APage);
    // Count is rewritten after every add, so it always matches the length of Kids.
    APages->AddNumberItem("Count", kids->ItemCount());
}

TPdfDictionary* Page_GetResources(TPdfDictionary* APage, const QString& AName)
{
    const TPdfDictionary* resources = APage->PdfDictionaryByName("Resources");
    // Null when the page has no Resources or no such sub-dictionary; pages made by AddPage always
    // have "Font" and "XObject".
    return resources ? resources->PdfDictionaryByName(AName) : nullptr;
}

// ---------------------------------------------------------------- document

TPdfDoc::TPdfDoc()
    : FCanvas(std::make_unique<TPdfCanvas>(this)), FClock([] { return QDateTime::currentDateTime(); })
{
}

TPdfDoc::~TPdfDoc()
{
    FreeDoc();
}

void TPdfDoc::FreeDoc()
{
    if (!FHasDoc)
        return;
    // The object lists are released before FXref, the object manager they were made with.
    FXObjectList.reset();
    while (!FFontList.empty())
        FFontList.pop_back();
    while (!FObjectList.empty())
        FObjectList.pop_back();
    FXref.reset();
    FHeader.reset();
    FTrailer.reset();
    FInfo = nullptr;
    FRoot = nullptr;
    FCurrentPages = nullptr;
    FHasDoc = false;
    // The canvas must not keep pointing into the freed objects.
    FCanvas = std::make_unique<TPdfCanvas>(this);
}

void TPdfDoc::NewDoc()
{
    // Any earlier document is freed first, so NewDoc can be called again on the same TPdfDoc.
    FreeDoc();
    FXref = std::make_unique<TPdfXref>();
    FHeader = std::make_unique<TPdfHeader>();
    FTrailer = std::make_unique<TPdfTrailer>(FXref.get());
    FXObjectList = std::make_unique<TPdfArray>(FXref.get());

    auto* catalog = new TPdfDictionary(FXref.get());
    FXref->AddObject(catalog);
    catalog->AddNameItem("Type", "Catalog");
    FTrailer->Attributes()->AddItem("Root", catalog);
    FObjectList.push_back(std::make_unique<TPdfCatalog>());
    FRoot = static_cast<TPdfCatalog*>(FObjectList.back().get());
    FRoot->SetData(catalog);

    auto* info = new TPdfDictionary(FXref.get());
    FXref->AddObject(info);
    info->AddItem("Producer", new TPdfText("PowerPdf version 0.9"));
    FTrailer->Attributes()->AddItem("Info", info);
    FObjectList.push_back(std::make_unique<TPdfInfo>());
    FInfo = static_cast<TPdfInfo*>(FObjectList.back().get());
    FInfo->SetData(info);
    // The creation date comes from FClock, which the constructor sets to the current time;
    // WriteFile stamps ModDate from the same clock.
    FInfo->SetCreationDate(FClock());

    auto* pages = new TPdfDictionary(FXref.get());
    FXref->AddObject(pages);
    pages->AddNameItem("Type", "Pages");
    pages->AddItem("Kids", new TPdfArray(FXref.get()));
    pages->AddNumberItem("Count", 0);
    FRoot->SetPages(pages);
    FCurrentPages = pages;
    FHasDoc = true;
}

void TPdfDoc::AddPage()
{
    // Needs NewDoc first, since only NewDoc sets FCurrentPages.
    if (FCurrentPages == nullptr)
        throw EPdfInvalidOperation("AddPage --current pages null.");
    auto* page = new TPdfDictionary(FXref.get());
    FXref->AddObject(page);
    Pages_AddKids(FCurrentPages, page);

    page->AddNameItem("Type", "Page");
    page->AddItem("Parent", FCurrentPages);
    page->AddItem("MediaBox", TPdfArray::CreateNumArray(nullptr, {0, 0, FDefaultPageWidth, FDefaultPageHeight}));
    auto* resources = new TPdfDictionary(FXref.get());
    resources->AddItem("Font", new TPdfDictionary(FXref.get()));
    resources->AddItem("XObject", new TPdfDictionary(FXref.get()));
    auto* procSet = new TPdfArray(FXref.get());
    for (const char* name : {"PDF", "Text", "ImageC"})
        procSet->AddItem(new TPdfName(name));
    resources->AddItem("ProcSet", procSet);
    page->AddItem("Resources", resources);
    // The content stream is an indirect object of its own, referenced from the page; the canvas
    // appends its operators to it.
    auto* contents = new TPdfStream(FXref.get());
    FXref->AddObject(contents);
    page->AddItem("Contents", contents);

    // SetPage first stores the text state of the page the canvas leaves.
    FCanvas->SetPage(page);
}

TPdfFont* TPdfDoc::GetFont(const QString& FontName)
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("GetFont --document is null.");
    for (const auto& font : FFontList)
        if (font->Name() == FontName)
            return font.get();
    // Fonts are cached by name. A new one is named "F" plus its place in the list, so the first
    // font becomes F0 and the next F1.
    std::unique_ptr<TPdfFont> font(FindPdfFontClass(FontName)(FXref.get(), FontName));
    font->Data()->AddNameItem("Name", QStringLiteral("F%1").arg(FFontList.size()));
    FFontList.push_back(std::move(font));
    return FFontList.back().get();
}

TPdfCanvas* TPdfDoc::Canvas() const
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("GetCanvas --Document is null");
    return FCanvas.get();
}

TPdfInfo* TPdfDoc::Info()
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("GetInfo --this method can not use this state..");
    return FInfo;
}

TPdfCatalog* TPdfDoc::Root() const
{
    if (!FHasDoc)
        throw EPdfInvalidOperation("GetRoot --this method can not use this state..");
    return FRoot;
}

void TPdfDoc::SetVirtualMode()
{
    // A fresh document with one page whose canvas keeps its text state and can measure text
    // widths, but writes no operators.
    NewDoc();
    AddPage();
    FCanvas->SetIsVirtual(true);
}

void TPdfDoc::WriteXref(TPdfOutput& AOutput) const
{
    AOutput.append("xref\r\n0 ").append(QByteArray::number(FXref->ItemCount())).append("\r\n");
    for (int i = 0; i < FXref->ItemCount(); ++i) {
        const TPdfXrefEntry* entry = FXref->Items(i);
        // A negative offset is written as 0.
        const int offset = entry->ByteOffset() < 0 ? 0 : entry->ByteOffset();
        // Each entry is 10 offset digits, a space, 5 generation digits, a space, the type letter
        // and CRLF: the 20 bytes the xref format requires.
        AOutput.append(QByteArray::number(offset).rightJustified(10, '0')).append(' ');
        AOutput.append(QByteArray::number(entry->GenerationNumber()).rightJustified(5, '0')).append(' ');
        AOutput.append(entry->EntryType().toLatin1()).append("\r\n");
    }
}

void TPdfDoc::WriteFile(TPdfOutput& AOutput)
{
    FInfo->SetModDate(FClock());
    FRoot->SaveOpenAction();
    FHeader->WriteToStream(AOutput);
    // Starts at 1 because the free entry 0 has no object to write.
    for (int i = 1; i < FXref->ItemCount(); ++i) {
        TPdfXrefEntry* entry = FXref->Items(i);
        // The offset is taken just before the object is written, so the xref points at its first
        // byte.
        entry->FByteOffset = static_cast<int>(AOutput.size());
        entry->Value()->WriteValueToStream(AOutput);
    }
    FTrailer->SetXrefAddress(static_cast<int>(AOutput.size()));
    WriteXref(AOutput);
    // Size counts every entry, entry 0 included.
    FTrailer->Attributes()->PdfNumberByName("Size")->Value = FXref->ItemCount();
    FTrailer->WriteToStream(AOutput);
}

void TPdfDoc::SaveToStream(QIODevice& AStream)
{
    if (!FHasDoc || FCanvas->Contents() == nullptr)
        throw EPdfInvalidOperation("SaveToStream --there is no document to save.");
    // One allocation for the whole file: the streams plus a margin for the
    // objects around them.
    qsizetype estimate = 16 * 1024;
    for (int i = 1; i < FXref->ItemCount(); ++i)
        if (const auto* stream = dynamic_cast<const TPdfStream*>(FXref->Items(i)->Value()))
            estimate += stream->Stream().size();
    TPdfOutput output;
    output.reserve(estimate);
    WriteFile(output);
    // A random-access device is written from its start; a sequential one is written from wherever
    // it stands.
    if (!AStream.isSequential() && !AStream.seek(0))
        throw EPdfWriteError("SaveToStream --" + AStream.errorString().toStdString());
    // A short write throws, just like a failed seek.
    if (AStream.write(output) != output.size())
        throw EPdfWriteError("SaveToStream --" + AStream.errorString().toStdString());
}

void TPdfDoc::SaveToFile(const QString& AFilename)
{
    // Written beside and swapped in whole: a failure leaves any earlier file.
    QSaveFile file(AFilename);
    if (!file.open(QIODevice::WriteOnly))
        throw EPdfWriteError("SaveToFile --" + file.errorString().toStdString());
    // If this throws, commit is never reached and the QSaveFile destructor discards the partial
    // file.
    SaveToStream(file);
    if (!file.commit())
        throw EPdfWriteError("SaveToFile --" + file.errorString().toStdString());
}
