#pragma once
// The data module: the connection to the data folder and one table object
// per table, with their persistent field objects. Every other part of the
// program reaches the tables only through the one instance DM1.

#include "CreateTables.h"
#include "DbDatabase.h"
#include "DbTable.h"
#include "StagingDir.h"

#include <QStringList>

#include <functional>

enum TQvDbProgress { qdpBegin, qdpProgress, qdpEnd };

class TDM1 {
public:
    // The answer of the database-path dialog that asks for a new database.
    static inline const QString CreateMarker = QStringLiteral("::CREATE:TABLES::");

    TDM1();
    ~TDM1();
    TDM1(const TDM1&) = delete;
    TDM1& operator=(const TDM1&) = delete;

    // The data folder (ProgDataPath), with a trailing "/". The database-path
    // dialog may change it while the tables are being opened.
    QString DataPath;
    // Asks for the data folder (ANotFound: show the not-found text); answers
    // a path, CreateMarker or "" when the user gave up. Without an answer
    // (no window to ask in) the tables stay closed.
    std::function<QString(bool ANotFound)> OnAskPath;

    TDbDatabase Database{QStringLiteral("Database")};

    // The table objects, in the order of the data module.
    TDbTable tblReceivers{TableSchema(QStringLiteral("receivers"))};
    TDbTable tblItems{TableSchema(QStringLiteral("items"))};
    TDbTable tblLabels{TableSchema(QStringLiteral("labels"))};
    TDbTable tblItemGroups{TableSchema(QStringLiteral("itemgroups"))};
    TDbTable tblMail{TableSchema(QStringLiteral("mail"))};
    TDbTable tblAddresses{TableSchema(QStringLiteral("addresses"))};
    TDbTable tblSenders{TableSchema(QStringLiteral("sender"))};
    TDbTable tblWaybill{TableSchema(QStringLiteral("doc"))};
    TDbTable tblWaybillDan{TableSchema(QStringLiteral("dangerous"))};
    TDbTable tblCMR{TableSchema(QStringLiteral("doc"))};
    TDbTable tblDeliveryNote{TableSchema(QStringLiteral("doc"))};

    // Persistent field objects: table object + field name.
    TDbField* const tblReceiversId = tblReceivers.FieldByName(QStringLiteral("Id"));
    TDbField* const tblReceiversName = tblReceivers.FieldByName(QStringLiteral("Name"));
    TDbField* const tblReceiversAddress = tblReceivers.FieldByName(QStringLiteral("Address"));
    TDbField* const tblReceiversZip = tblReceivers.FieldByName(QStringLiteral("Zip"));
    TDbField* const tblReceiversCity = tblReceivers.FieldByName(QStringLiteral("City"));
    TDbField* const tblReceiversCountry = tblReceivers.FieldByName(QStringLiteral("Country"));
    TDbField* const tblReceiversDeliveryNotes1 = tblReceivers.FieldByName(QStringLiteral("DeliveryNotes1"));
    TDbField* const tblReceiversDeliveryNotes2 = tblReceivers.FieldByName(QStringLiteral("DeliveryNotes2"));
    TDbField* const tblReceiversDestCity = tblReceivers.FieldByName(QStringLiteral("DestCity"));
    TDbField* const tblReceiversGAN = tblReceivers.FieldByName(QStringLiteral("GAN"));
    TDbField* const tblReceiversAvisering = tblReceivers.FieldByName(QStringLiteral("Avisering"));
    TDbField* const tblReceiversPhoneFax = tblReceivers.FieldByName(QStringLiteral("PhoneFax"));
    TDbField* const tblReceiversPallNr = tblReceivers.FieldByName(QStringLiteral("PallNr"));
    TDbField* const tblReceiversFreightCo = tblReceivers.FieldByName(QStringLiteral("FreightCo"));
    TDbField* const tblReceiversPayment = tblReceivers.FieldByName(QStringLiteral("Payment"));
    TDbField* const tblItemsId = tblItems.FieldByName(QStringLiteral("Id"));
    TDbField* const tblItemsPackingMark = tblItems.FieldByName(QStringLiteral("PackingMark"));
    TDbField* const tblItemsItems = tblItems.FieldByName(QStringLiteral("Items"));
    TDbField* const tblItemsPackingType = tblItems.FieldByName(QStringLiteral("PackingType"));
    TDbField* const tblItemsItemType = tblItems.FieldByName(QStringLiteral("ItemType"));
    TDbField* const tblItemsItemNo = tblItems.FieldByName(QStringLiteral("ItemNo"));
    TDbField* const tblItemsWeight = tblItems.FieldByName(QStringLiteral("Weight"));
    TDbField* const tblItemsVolume = tblItems.FieldByName(QStringLiteral("Volume"));
    TDbField* const tblItemsDate = tblItems.FieldByName(QStringLiteral("Date"));
    TDbField* const tblLabelsId = tblLabels.FieldByName(QStringLiteral("Id"));
    TDbField* const tblLabelsName = tblLabels.FieldByName(QStringLiteral("Name"));
    TDbField* const tblLabelsWidth = tblLabels.FieldByName(QStringLiteral("Width"));
    TDbField* const tblLabelsHeight = tblLabels.FieldByName(QStringLiteral("Height"));
    TDbField* const tblLabelsPaperWidth = tblLabels.FieldByName(QStringLiteral("PaperWidth"));
    TDbField* const tblLabelsPaperHeight = tblLabels.FieldByName(QStringLiteral("PaperHeight"));
    TDbField* const tblLabelsColDist = tblLabels.FieldByName(QStringLiteral("ColDist"));
    TDbField* const tblLabelsRowDist = tblLabels.FieldByName(QStringLiteral("RowDist"));
    TDbField* const tblLabelsXOffs = tblLabels.FieldByName(QStringLiteral("XOffs"));
    TDbField* const tblLabelsYOffs = tblLabels.FieldByName(QStringLiteral("YOffs"));
    TDbField* const tblLabelsColCount = tblLabels.FieldByName(QStringLiteral("ColCount"));
    TDbField* const tblLabelsRowCount = tblLabels.FieldByName(QStringLiteral("RowCount"));
    TDbField* const tblItemGroupsId = tblItemGroups.FieldByName(QStringLiteral("Id"));
    TDbField* const tblItemGroupsName = tblItemGroups.FieldByName(QStringLiteral("Name"));
    TDbField* const tblItemGroupsItems = tblItemGroups.FieldByName(QStringLiteral("Items"));
    TDbField* const tblMailId = tblMail.FieldByName(QStringLiteral("Id"));
    TDbField* const tblMailNumber = tblMail.FieldByName(QStringLiteral("Number"));
    TDbField* const tblMailDate = tblMail.FieldByName(QStringLiteral("Date"));
    TDbField* const tblMailTo = tblMail.FieldByName(QStringLiteral("To"));
    TDbField* const tblMailSubject = tblMail.FieldByName(QStringLiteral("Subject"));
    TDbField* const tblMailStatus = tblMail.FieldByName(QStringLiteral("Status"));
    TDbField* const tblMailMailfile = tblMail.FieldByName(QStringLiteral("Mailfile"));
    TDbField* const tblAddressesId = tblAddresses.FieldByName(QStringLiteral("Id"));
    TDbField* const tblAddressesName = tblAddresses.FieldByName(QStringLiteral("Name"));
    TDbField* const tblAddressesEMail = tblAddresses.FieldByName(QStringLiteral("EMail"));
    TDbField* const tblAddressesCompany = tblAddresses.FieldByName(QStringLiteral("Company"));
    TDbField* const tblSendersId = tblSenders.FieldByName(QStringLiteral("Id"));
    TDbField* const tblSendersName = tblSenders.FieldByName(QStringLiteral("Name"));
    TDbField* const tblSendersAddress = tblSenders.FieldByName(QStringLiteral("Address"));
    TDbField* const tblSendersZip = tblSenders.FieldByName(QStringLiteral("Zip"));
    TDbField* const tblSendersCity = tblSenders.FieldByName(QStringLiteral("City"));
    TDbField* const tblSendersCountry = tblSenders.FieldByName(QStringLiteral("Country"));
    TDbField* const tblSendersPhone = tblSenders.FieldByName(QStringLiteral("Phone"));
    TDbField* const tblSendersCustNo = tblSenders.FieldByName(QStringLiteral("CustNo"));
    TDbField* const tblWaybillId = tblWaybill.FieldByName(QStringLiteral("Id"));
    TDbField* const tblWaybillNumber = tblWaybill.FieldByName(QStringLiteral("Number"));
    TDbField* const tblWaybillDate = tblWaybill.FieldByName(QStringLiteral("Date"));
    TDbField* const tblWaybillFilename = tblWaybill.FieldByName(QStringLiteral("Filename"));
    TDbField* const tblWaybillName = tblWaybill.FieldByName(QStringLiteral("Name"));
    TDbField* const tblWaybillDanId = tblWaybillDan.FieldByName(QStringLiteral("Id"));
    TDbField* const tblWaybillDanName = tblWaybillDan.FieldByName(QStringLiteral("Name"));
    TDbField* const tblWaybillDanText = tblWaybillDan.FieldByName(QStringLiteral("Text"));
    TDbField* const tblCMRId = tblCMR.FieldByName(QStringLiteral("Id"));
    TDbField* const tblCMRNumber = tblCMR.FieldByName(QStringLiteral("Number"));
    TDbField* const tblCMRDate = tblCMR.FieldByName(QStringLiteral("Date"));
    TDbField* const tblCMRFilename = tblCMR.FieldByName(QStringLiteral("Filename"));
    TDbField* const tblCMRName = tblCMR.FieldByName(QStringLiteral("Name"));
    TDbField* const tblDeliveryNoteId = tblDeliveryNote.FieldByName(QStringLiteral("Id"));
    TDbField* const tblDeliveryNoteNumber = tblDeliveryNote.FieldByName(QStringLiteral("Number"));
    TDbField* const tblDeliveryNoteDate = tblDeliveryNote.FieldByName(QStringLiteral("Date"));
    TDbField* const tblDeliveryNoteFilename = tblDeliveryNote.FieldByName(QStringLiteral("Filename"));
    TDbField* const tblDeliveryNoteName = tblDeliveryNote.FieldByName(QStringLiteral("Name"));

    // Opens (true) or closes (false) the database and every table. Opening
    // first clears up after copies into the folder whose process was killed
    // (RecoverStaging); what that did is left in Recovered.
    void OpenTables(bool Open);
    TStagingRecovery Recovered;
    bool IsOpen() const { return FIsOpen; }

    // Makes a new, empty database in APath: every table is new, each table
    // file it replaces is kept beside it as "<file>.backup-<time>", and
    // everything else in the folder is left as it is.
    bool CreateDatabase(const QString& APath);
    // Creates the folder, the subfolders and every missing table of APath;
    // existing tables are left as they are.
    bool VerifyDatabase(const QString& APath);
    // Repairs every table; true when none reported a fault. What each table
    // reported is left in RepairMessages.
    bool RepairDatabase();
    QStringList RepairMessages;

    // Progress of a table copy, reported through OnProgress.
    TQvDbProgress PrState = qdpBegin;
    double Progress = 0;
    int PrCount = 0;
    QString PrName;
    std::function<void(TDM1* Sender)> OnProgress;

    // Every table object, in the order of the data module.
    std::vector<TDbTable*> Tables();

private:
    void OpenAll();
    void CloseAll();
    void InsertDefaultLabels();

    bool FIsOpen = false;
};

extern TDM1* DM1;
