#include "CliDoc.h"

#include "CliDialogs.h"
#include "CommonFuncs.h"
#include "DM.h"
#include "DbFiles.h"
#include "LNotaDocCMR.h"
#include "LNotaDocDeliveryNote.h"
#include "LNotaDocWaybill.h"
#include "QvSVGImage.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "XmlVerySimple.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A document shown for reading only: the counter of new numbers stays
// where it is, since nothing new is made, and the controls can be listed.
template <class TDoc> class TShownDoc : public TDoc {
public:
    using TDoc::TDoc;
    QString GetNewNumber() override { return {}; }
    using TLNotaDoc::Controls;
    using TLNotaDoc::ObjText;
};

template <class TDoc>
std::unique_ptr<TLNotaDoc> NewShownDoc(TQvSVGImage* ASurface, std::function<std::vector<QWidget*>()>& AControls)
{
    auto* doc = new TShownDoc<TDoc>(ASurface);
    AControls = [doc] { return doc->Controls(); };
    return std::unique_ptr<TLNotaDoc>(doc);
}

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

std::set<int> ParseCliPages(const QString& AList, int APageCount)
{
    std::set<int> pages;
    if (AList.isEmpty()) {
        for (int page = 0; page < APageCount; ++page)
            pages.insert(page);
        return pages;
    }
    for (const QString& item : AList.split(u',')) {
        bool ok = false;
        const int page = item.trimmed().toInt(&ok);
        if (!ok || page < 1 || page > APageCount)
            throw TCliDocError{QStringLiteral("--pages: \"%1\" is no page of the document, which has %2")
                                   .arg(item.trimmed())
                                   .arg(APageCount)};
        pages.insert(page - 1);
    }
    return pages;
}

TCliDoc::TCliDoc(const QString& AFileName, const QString& ADataDir)
{
    if (!QFileInfo(AFileName).isFile())
        throw TCliDocError{QStringLiteral("cannot find the file \"%1\"").arg(AFileName)};
    const TLNotaDocType type = FileDocType(AFileName);
    switch (type) {
    case lndtWaybill:
    case lndtDeliveryNote:
    case lndtCMR: break;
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
    if (type == lndtWaybill)
        FDoc = NewShownDoc<TLNotaDocWaybill>(FSurface.get(), FControls);
    else if (type == lndtCMR)
        FDoc = NewShownDoc<TLNotaDocCMR>(FSurface.get(), FControls);
    else
        FDoc = NewShownDoc<TLNotaDocDeliveryNote>(FSurface.get(), FControls);
    // The delivery note's own number is the counter that numbers the next
    // new note; the number it was saved under stands on its page.
    if (type == lndtDeliveryNote)
        FNumber = [this] { return static_cast<TShownDoc<TLNotaDocDeliveryNote>&>(*FDoc).ObjText(QStringLiteral("lblNummer")); };
    else
        FNumber = [this] { return FDoc->DocNumber(); };
    FDoc->Show();
    FDoc->LoadFromFile(AFileName, true);
    if (!dialogs.Errors().isEmpty())
        throw TCliDocError{QStringLiteral("\"%1\": %2").arg(AFileName, dialogs.Errors().join(QLatin1String("; ")))};
}

// The document goes before its surface and the surface before the tables:
// the members are declared in that order.
TCliDoc::~TCliDoc() = default;
