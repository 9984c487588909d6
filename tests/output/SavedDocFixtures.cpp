/*
 * Builds saved-document bytes in the version 5 and version 3 formats, and places documents for
 * SavedDocTest. Each document type maps to a subfolder of DataDir() and to a table of DM1. AddDoc
 * writes the file when given and always adds the index row, so a lookup by path and a lookup by
 * table find the same document.
 */
#include "SavedDocFixtures.h"

#include "Win1252Codec.h"

#include <QFile>

QByteArray Version5File(const TFormFields& AFields, const QString& ADocType)
{
    // Field values are inserted without escaping, so they must not contain '<' or '&'. Each field
    // becomes an edit element inside page1.
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<metadata>\r\n"
        "  <formdata docType=\"%1\" appName=\"Quorvel Lastnota\" version=\"5.00\" "
        "date=\"2026-03-14T10:25:07Z\"/>\r\n</metadata>\r\n<page1>\r\n").arg(ADocType);
    for (const auto& [name, value] : AFields)
        text += QStringLiteral("  <%1 type=\"edit\">%2</%1>\r\n").arg(name, value);
    // The closing page1 tag is added before the UTF-8 encoding. Three bytes are put before the XML
    // text.
    return "\xEF\xBB\xBF" + (text + QStringLiteral("</page1>")).toUtf8();
}

// This file has a metadata header but no page1 element.
QByteArray Version5FileWithoutPage()
{
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<metadata>\r\n"
           "  <formdata docType=\"cmr\" appName=\"Quorvel Lastnota\" version=\"5.00\"/>\r\n"
           "</metadata>";
}

// Version 3 uses upper-case tags, has no encoding declaration and is encoded as Windows-1252, with
// no bytes before the XML.
QByteArray Version3File(const TFormFields& AFields)
{
    QString text = QStringLiteral(
        "<?xml version=\"1.0\"?>\r\n<RECORDS>\r\n  <METADATA>\r\n"
        "    <FORMDATA NAME=\"SIS_LASTNOTA\" VERSION=\"3.00\"/>\r\n  </METADATA>\r\n  <PAGE1>\r\n");
    for (const auto& [name, value] : AFields)
        text += QStringLiteral("    <%1 TYPE=\"Edit\">%2</%1>\r\n").arg(name, value);
    return Win1252::encode(text + QStringLiteral("  </PAGE1>\r\n</RECORDS>"));
}

QString SavedDocTest::Folder(TLNotaDocType AType) const
{
    switch (AType) {
    case lndtWaybill: return DataDir() + QStringLiteral("Lastnota/");
    case lndtCMR: return DataDir() + QStringLiteral("CMR/");
    // The delivery note and any other type share the Eget folder.
    default: return DataDir() + QStringLiteral("Eget/");
    }
}

TDbTable& SavedDocTest::Table(TLNotaDocType AType) const
{
    switch (AType) {
    case lndtWaybill: return DM1->tblWaybill;
    case lndtCMR: return DM1->tblCMR;
    default: return DM1->tblDeliveryNote;
    }
}

std::vector<TSavedDocsSource> SavedDocTest::Sources() const
{
    std::vector<TSavedDocsSource> sources;
    // Sources come in the order waybill, CMR, delivery note.
    for (TLNotaDocType type : {lndtWaybill, lndtCMR, lndtDeliveryNote})
        sources.push_back({type, Folder(type), &Table(type)});
    return sources;
}

QString SavedDocTest::FilePath(TLNotaDocType AType, const QString& ANumber) const
{
    return Folder(AType) + ANumber + QStringLiteral(".xml");
}

int SavedDocTest::AddDoc(TLNotaDocType AType, const QString& ANumber, const QDateTime& ADate,
                         const QByteArray* AContent)
{
    // A null AContent adds only the index row, so the file named in it does not exist.
    if (AContent) {
        QFile file(FilePath(AType, ANumber));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*AContent);
    }
    // Filename holds only the bare name, relative to the type's folder. The Name column is the
    // same fixed text for every row.
    return AddRow(Table(AType), {{"Number", ANumber},
                                 {"Date", ADate},
                                 {"Filename", ANumber + QStringLiteral(".xml")},
                                 {"Name", QStringLiteral("index text")}});
}
