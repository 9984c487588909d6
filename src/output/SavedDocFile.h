#pragma once
// What the saved-documents list and the command line read of one document
// file: the receiver and carrier, and the goods rows. Both kinds of file are
// understood: version 5 (UTF-8, "page1" at the top) and version 3 (8-bit
// Windows text, "RECORDS/PAGE1").

#include <QString>
#include <QStringList>

#include <vector>

enum class TSavedDocFileState {
    sdfOk,      // the file holds a page
    sdfMissing, // there is no such file
    sdfInvalid, // the file cannot be read or holds no page
};

// The fields of the waybill and the delivery note; of a CMR note its
// consignee ConsigneeAddr1, ConsigneeAddr2, ConsigneeAddr3 (postal code and
// city together, as City) and its carrier Carrier1.
struct TSavedDocReceiver {
    QString Name;       // edMotAdr1
    QString Address;    // edMotAdr2
    QString PostalCode; // edMotPostnummer
    QString City;       // edMotOrt
    QString Carrier;    // edTranspFrtg
};

struct TSavedDocSummary {
    TSavedDocFileState State = TSavedDocFileState::sdfMissing;
    TSavedDocReceiver Receiver; // empty unless State is sdfOk
};

// The number of goods rows and of texts in each.
constexpr int SavedDocGoodsRows = 20;
constexpr int SavedDocGoodsColumns = 7;

TSavedDocSummary ReadSavedDocSummary(const QString& AFileName);

// The goods rows of a version-5 file that hold at least one text, in row
// order, each with its seven texts ("edC1R<r>" .. "edC7R<r>"). Version-3,
// missing and unreadable files have none.
std::vector<QStringList> ReadSavedDocGoods(const QString& AFileName);
