#include "CliDoc.h"

#include "CommonFuncs.h"
#include "DM.h"
#include "DbFiles.h"
#include "LNotaDocDeliveryNote.h"
#include "QvSVGImage.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "XmlVerySimple.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Nobody is there to answer a dialog: errors are kept to fail with, every
// other question is answered as by pressing Escape.
class TCliDialogResponder : public TDialogResponder {
public:
    TCliDialogResponder() : FPrevious(SetDialogResponder(this)) {}
    ~TCliDialogResponder() override { SetDialogResponder(FPrevious); }
    TCliDialogResponder(const TCliDialogResponder&) = delete;
    TCliDialogResponder& operator=(const TCliDialogResponder&) = delete;

    QMessageBox::StandardButton Message(TDialogKind AKind, const QString& AText,
                                        QMessageBox::StandardButtons AButtons) override
    {
        if (AKind == TDialogKind::Error)
            FErrors << AText;
        for (QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No})
            if (AButtons.testFlag(b))
                return b;
        return QMessageBox::Ok;
    }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }

    const QStringList& Errors() const { return FErrors; }

private:
    TDialogResponder* FPrevious;
    QStringList FErrors;
};

// A document shown for reading only: the counter of new numbers stays
// where it is, since nothing new is made, and the controls can be listed.
template <class TDoc> class TShownDoc : public TDoc {
public:
    using TDoc::TDoc;
    QString GetNewNumber() override { return {}; }
    using TLNotaDoc::Controls;
    using TLNotaDoc::ObjText;
};

// The document type a file names: the docType of a version-5 file, and
// the waybill for the files of versions 1 to 3, the only kind they held.
TLNotaDocType FileDocType(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TCliDocError{QStringLiteral("cannot read \"%1\": %2").arg(AFileName, file.errorString())};
    TXmlVerySimple xml;
    try {
        xml.LoadFromBytes(file.readAll());
    } catch (const EXmlError&) {
        return lndtUnknown;
    }
    if (xml.FindChild(QStringLiteral("RECORDS/METADATA/FORMDATA")))
        return lndtWaybill;
    const TXmlNode* form = xml.FindChild(QStringLiteral("metadata/formdata"));
    const QString type = form ? form->GetAttr(QStringLiteral("docType")) : QString();
    if (type == QLatin1String("waybill"))
        return lndtWaybill;
    if (type == QLatin1String("cmr"))
        return lndtCMR;
    if (type == QLatin1String("deliveryNote"))
        return lndtDeliveryNote;
    return lndtUnknown;
}

QString DataFolder(const QString& ADataDir)
{
    if (ADataDir.isEmpty()) {
        ProgSysVarPath = DefaultSysVarPath();
        ReadSysvar();
    } else {
        ProgDataPath = ProgDocPath = ITPD(ADataDir);
    }
    const QString path = DbFiles::Dir(ProgDataPath);
    if (!QFileInfo(path).isDir())
        throw TCliDocError{QStringLiteral("the data folder \"%1\" does not exist").arg(path)};
    if (!DbFiles::EntryExists(path, QStringLiteral("Receivers.dat")))
        throw TCliDocError{QStringLiteral("\"%1\" is no Lastnota data folder (no receivers.dat)").arg(path)};
    return path;
}

} // namespace

bool TakeCliOption(QStringList& AArgs, const QString& AName, QString& AValue)
{
    const qsizetype i = AArgs.indexOf(AName);
    if (i < 0)
        return true;
    if (i + 1 >= AArgs.size())
        return false;
    AValue = AArgs[i + 1];
    AArgs.remove(i, 2);
    return true;
}

TCliDoc::TCliDoc(const QString& AFileName, const QString& ADataDir)
{
    if (!QFileInfo(AFileName).isFile())
        throw TCliDocError{QStringLiteral("cannot find the file \"%1\"").arg(AFileName)};
    switch (FileDocType(AFileName)) {
    case lndtDeliveryNote: break;
    case lndtWaybill: throw TCliDocError{QStringLiteral("waybill documents are not supported yet"), 2};
    case lndtCMR: throw TCliDocError{QStringLiteral("CMR documents are not supported yet"), 2};
    default: throw TCliDocError{QStringLiteral("\"%1\" is no Lastnota document").arg(AFileName)};
    }

    FDM = std::make_unique<TDM1>();
    FDM->DataPath = DataFolder(ADataDir);
    FDM->OnAskPath = [](bool) { return QString(); };
    DM1 = FDM.get();
    FDM->OpenTables(true);
    if (!FDM->IsOpen())
        throw TCliDocError{QStringLiteral("cannot open the tables of \"%1\"").arg(FDM->DataPath)};

    TCliDialogResponder dialogs;
    FSurface = std::make_unique<TQvSVGImage>();
    auto* note = new TShownDoc<TLNotaDocDeliveryNote>(FSurface.get());
    FDoc.reset(note);
    FControls = [note] { return note->Controls(); };
    FNumber = [note] { return note->ObjText(QStringLiteral("lblNummer")); };
    FDoc->Show();
    FDoc->LoadFromFile(AFileName, true);
    if (!dialogs.Errors().isEmpty())
        throw TCliDocError{QStringLiteral("\"%1\": %2").arg(AFileName, dialogs.Errors().join(QLatin1String("; ")))};
}

// The document goes before its surface and the surface before the tables:
// the members are declared in that order.
TCliDoc::~TCliDoc() = default;
