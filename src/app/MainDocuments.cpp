/*
 * Makes the three freight documents on the window's surface when the window runs its CreateDocs
 * hook, and keeps them in FDocs by document type. The constructor does all the wiring. It installs
 * the hooks the window calls at start-up and when it switches documents, and it sets the targets
 * of the document commands. Each command works on CurrDoc, the document of the window's current
 * type. The commands open their dialogs as local objects, and they refill the window's saved or
 * template list afterwards where files may have changed.
 */
#include "MainDocuments.h"

#include "DM.h"
#include "Dangerous.h"
#include "DocUpdateScope.h"
#include "LNotaDocCMR.h"
#include "LNotaDocDeliveryNote.h"
#include "LNotaDocWaybill.h"
#include "MailLogWindow.h"
#include "Main.h"
#include "PrintDoc.h"
#include "QvSVGImage.h"
#include "SavedDocs.h"
#include "SendEMail.h"
#include "SysVar.h"
#include "SysVarKeys.h"
#include "Templates.h"
#include "WaybillNumberSeries.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>

TMainDocuments::TMainDocuments(TfrmMain& AWindow) : FWindow(AWindow)
{
    OnAskPdfName = [this] {
        return QFileDialog::getSaveFileName(&FWindow, QStringLiteral("Spara som PDF"), QString(),
                                            QStringLiteral("PDF (*.pdf);;Alla filer (*)"));
    };
    TMainHooks& hooks = FWindow.Hooks;
    hooks.CreateNummerserie = [] {
        // A folder without "SysVar.ini" may still hold the series the
        // carrier assigned (the file deleted to start the settings afresh):
        // a random one in its place would lose the numbers drawn so far.
        TWaybillNumberSeries series(ProgDataPath);
        if (!series.HasSeries())
            series.CreateNummerserie();
    };
    hooks.CreateDocs = [this](QWidget* ASurface) { CreateDocs(ASurface); };
    hooks.HasDoc = [this](TLNotaDocType AType) { return Doc(AType) != nullptr; };
    hooks.ShowDoc = [this](TLNotaDocType AType) {
        if (TLNotaDoc* doc = Doc(AType))
            doc->Show();
    };
    hooks.HideDoc = [this](TLNotaDocType AType) {
        if (TLNotaDoc* doc = Doc(AType))
            doc->Hide();
    };
    hooks.LoadFromFile = [this](const QString& AFileName, bool AReadOnly) {
        if (TLNotaDoc* doc = CurrDoc())
            doc->LoadFromFile(AFileName, AReadOnly);
    };
    // These targets call into CurrDoc() directly, so a document of the window's current type must
    // exist when they run.
    FWindow.SetTarget(QStringLiteral("acDocNew"), [this] { CurrDoc()->NewDoc(); });
    FWindow.SetTarget(QStringLiteral("acDocSave"), [this] {
        CurrDoc()->Save();
        // After a save, the saved list is refilled so the new entry shows at once.
        FWindow.FillSaved(FWindow.CurrDocType());
    });
    FWindow.SetTarget(QStringLiteral("acDocSavePdf"), [this] { SavePdf(); });
    FWindow.SetTarget(QStringLiteral("acDocSaved"), [this] { OpenSaved(); });
    FWindow.SetTarget(QStringLiteral("acDocPrint"), [this] { Print(); });
    FWindow.SetTarget(QStringLiteral("acDocTemplates"), [this] { ChooseTemplate(); });
    FWindow.SetTarget(QStringLiteral("acWaybillDangerous"), [this] {
        auto* waybill = dynamic_cast<TLNotaDocWaybill*>(CurrDoc());
        // Nothing changes when the current document is not a waybill, or when the dangerous-goods
        // dialog returns false.
        if (!waybill || !TfrmDangerous(&FWindow).Execute(true))
            return;
        // The waybill takes the chosen text when it enters dangerous-goods
        // mode; one already in that mode must take the newly chosen text too.
        if (waybill->Dangerous())
            waybill->SetDangerous(false);
        waybill->SetDangerous(true);
    });
    FWindow.SetTarget(QStringLiteral("acDocSendMail"), [this] { SendMail(); });
    FWindow.SetTarget(QStringLiteral("acDocMailLog"), [this] { TfrmMailLog(&FWindow).Execute(); });
}

TMainDocuments::~TMainDocuments() = default;

TLNotaDoc* TMainDocuments::Doc(TLNotaDocType AType) const
{
    // Only the three document types map to a slot of FDocs. Any other type, including lndtUnknown,
    // gives nullptr.
    return AType > lndtUnknown && AType <= lndtDeliveryNote ? FDocs[AType].get() : nullptr;
}

TLNotaDoc* TMainDocuments::CurrDoc() const { return Doc(FWindow.CurrDocType()); }

void TMainDocuments::CreateDocs(QWidget* ASurface)
{
    auto* surface = qobject_cast<TQvSVGImage*>(ASurface);
    // Without a TQvSVGImage surface, no documents are made, so Doc() stays nullptr and HasDoc
    // answers false for every type.
    if (!surface)
        return;
    FDocs[lndtWaybill] = std::make_unique<TLNotaDocWaybill>(surface);
    FDocs[lndtCMR] = std::make_unique<TLNotaDocCMR>(surface);
    FDocs[lndtDeliveryNote] = std::make_unique<TLNotaDocDeliveryNote>(surface);
    // The loop skips empty slots. Each document reaches the window through two callbacks: one
    // refills the template list of the current type, and the other asks for a template name with
    // the templates dialog in its non-choosing mode (false).
    for (const auto& doc : FDocs) {
        if (!doc)
            continue;
        doc->OnFillTemplates = [this](TLNotaDoc*) { FWindow.HandleFillTemplates(); };
        doc->OnAskTemplateName = [this](const QString& APath) {
            return TfrmTemplates(&FWindow).Execute(APath, false);
        };
    }
}

void TMainDocuments::SavePdf()
{
    QString name = OnAskPdfName();
    if (name.isEmpty())
        return;
    // A name without a suffix gets ".pdf". For example, "nota" becomes "nota.pdf", while
    // "nota.txt" is kept as it is.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".pdf");
    CurrDoc()->SaveToFilePDF(name);
}

void TMainDocuments::Print()
{
    TLNotaDoc* doc = CurrDoc();
    // While Execute runs, the dialog's page and label callbacks draw each requested page from doc.
    TfrmPrintDoc dialog(*DM1, ProgDataPath, &FWindow);
    dialog.OnGetDocPage = [doc](QObject* ASender, const QString& AName, TQvGDIManager* ASVG, int APage) {
        doc->HandleGetPrintPage(ASender, AName, ASVG, APage);
    };
    dialog.OnGetLabelPage = [doc](QObject* ASender, const QString& AName, TQvGDIManager* ASVG, int APage) {
        doc->HandleGetPrintLabel(ASender, AName, ASVG, APage);
    };
    // The labels start again at the first package of the first row.
    doc->BeforeBrint();
    // The surface does not repaint while the pages are taken from it.
    const TDocUpdateScope update(doc->Surface()->SVG());
    // Only waybills and CMRs print labels; a delivery note passes false here.
    const bool hasLabels = doc->Type_() == lndtWaybill || doc->Type_() == lndtCMR;
    dialog.Execute(doc->PageNames(), doc->UserName(), doc->LabelCount(), hasLabels);
}

void TMainDocuments::OpenSaved()
{
    // Each existing document adds its type, folder and index table, so the saved-documents dialog
    // can offer all types at once.
    std::vector<TSavedDocsSource> sources;
    for (const auto& doc : FDocs)
        if (doc)
            sources.push_back({doc->Type_(), doc->Path(), FWindow.SavedTable(doc->Type_())});
    TLNotaDocType type = lndtUnknown;
    bool deleted = false;
    const QString file = TfrmSavedDocs(&FWindow).Execute(sources, type, deleted);
    // The dialog sets type to the chosen file's type. When that differs from the shown type, the
    // window switches first, so the file loads read-only into the matching document.
    if (!file.isEmpty() && Doc(type)) {
        if (type != FWindow.CurrDocType())
            FWindow.ShowDoc(type);
        CurrDoc()->LoadFromFile(file, true);
    }
    // The saved list is refilled whenever the dialog reports a deletion, even when no file was
    // opened.
    if (deleted)
        FWindow.FillSaved(FWindow.CurrDocType());
}

void TMainDocuments::ChooseTemplate()
{
    const QString file = TfrmTemplates(&FWindow).Execute(CurrDoc()->Path(), true);
    // The template list is refilled whether or not a template was chosen, before the chosen one is
    // loaded as an editable document.
    FWindow.FillTemplates(FWindow.CurrDocType());
    if (!file.isEmpty())
        CurrDoc()->LoadFromFile(file, false);
}

void TMainDocuments::SendMail()
{
    TLNotaDoc* doc = CurrDoc();
    // buffers owns the PDF streams and streams only points into them. The pointers stay valid
    // until SendMail returns, so the mail dialog has to use them within Execute.
    std::vector<std::unique_ptr<QBuffer>> buffers;
    doc->SaveToStreamPDF(buffers);
    std::vector<QIODevice*> streams;
    for (const auto& buffer : buffers)
        streams.push_back(buffer.get());
    TfrmSendEMail(&FWindow).Execute(doc->PageNames(), streams, doc->UserName(), doc->DocNumber(),
                                    ProgDataPath + SysVarFiles::SysVar);
}
