/*
 * Reads receivers from the first worksheet of a workbook and stores them in a receivers table as
 * one transaction. ReadReceiverRows turns each row to import into a list of cell texts indexed
 * like kReceiverImportFields, and StoreReceivers writes text number i into field number i of that
 * same list, so both depend on its order.
 */
#include "ReceiverImport.h"

#include "DbTable.h"
#include "XLSBookFMX5.h"

const QStringList kReceiverImportFields = {
    QStringLiteral("Name"),           QStringLiteral("Address"),        QStringLiteral("Zip"),
    QStringLiteral("City"),           QStringLiteral("Country"),        QStringLiteral("DeliveryNotes1"),
    QStringLiteral("DeliveryNotes2"), QStringLiteral("DestCity"),       QStringLiteral("GAN"),
    QStringLiteral("PhoneFax"),       QStringLiteral("PallNr"),
};

namespace {
// Avisering: how the receiver is told of a delivery; 1 is by telephone.
constexpr int kAnnouncedByPhone = 1;
} // namespace

QList<TReceiverRow> ReadReceiverRows(const QString& AFileName)
{
    TXLSBookFMX5 book;
    book.SetFilename(AFileName);
    book.Read();
    QList<TReceiverRow> rows;
    if (book.Count() == 0)
        return rows;
    const TXLSWorksheet& sheet = book.Items(0);
    // Row 0 is the heading and is skipped; LastRow is included, so a sheet whose last used row is
    // 3 yields at most rows 1, 2 and 3.
    for (int row = 1; row <= sheet.LastRow(); ++row) {
        if (sheet.AsString(0, row).trimmed().isEmpty())
            continue;
        TReceiverRow cells;
        for (int col = 0; col < kReceiverImportFields.size(); ++col)
            cells << sheet.AsString(col, row);
        rows << cells;
    }
    return rows;
}

int StoreReceivers(TDbTable& AReceivers, const QList<TReceiverRow>& ARows)
{
    // The fields are looked up once, before the transaction, rather than once for each row.
    QList<TDbField*> fields;
    for (const QString& name : kReceiverImportFields)
        fields << AReceivers.FieldByName(name);
    TDbField* avisering = AReceivers.FieldByName(QStringLiteral("Avisering"));
    AReceivers.StartTransaction();
    try {
        for (const TReceiverRow& row : ARows) {
            AReceivers.Insert();
            for (qsizetype col = 0; col < fields.size(); ++col)
                fields[col]->SetAsString(row.value(col));
            avisering->SetAsInteger(kAnnouncedByPhone);
            AReceivers.Post();
        }
        AReceivers.Commit();
    } catch (...) {
        AReceivers.Rollback();
        throw;
    }
    // Any failure has already thrown, so the count is always the number of rows passed in.
    return int(ARows.size());
}
