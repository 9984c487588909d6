/*
 * The print dialog for a document and its labels. Execute fills the controls from the printers,
 * the label templates, the label sheet table and the saved settings, then runs modally. accept
 * checks the choices, prints the checked pages and the label run, then saves the choices.
 * FNextLabelOnSheet is shared by preview clicks, SheetChanged, PrintLabelRun and the settings, and
 * it only counts for the sheet named in FLastUsedLabelSheet.
 */
#include "PrintDoc.h"

#include "LNotaError.h"
#include "LabelSheetRows.h"
#include "LabelTemplates.h"
#include "LangText.h"
#include "PrintSettings.h"
#include "PrintSheetPreview.h"
#include "RegisterModal.h"
#include "StdDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Bounds both the copies spin box and saved copy counts read back from settings.
constexpr int MaxCopies = 99;

QString LabelCountText(int ACount)
{
    return LangText(QStringLiteral("Antal etiketter: %1 st"), QStringLiteral("Labels: %1 st"))
        .arg(ACount);
}

QString NoSheetText()
{
    return LangText(QStringLiteral("Inget (en etikett per ark)"),
                    QStringLiteral("None (one label per sheet)"));
}

// The item with that text, without regard to case; none leaves the box
// without selection.
void SelectText(QComboBox* ABox, const QString& AText)
{
    // findText gives -1 for a text not in the list, so an unknown saved choice also leaves the box
    // without selection instead of on its first item.
    ABox->setCurrentIndex(AText.isEmpty() ? -1 : ABox->findText(AText, Qt::MatchFixedString));
}

QComboBox* NewCombo(QWidget* AParent, const char* AName)
{
    auto* box = new QComboBox(AParent);
    box->setObjectName(QLatin1String(AName));
    return box;
}

} // namespace

// The document printer lives as long as the dialog, so what the setup dialog changes on it is
// still there when PrintDocument prints.
TfrmPrintDoc::TfrmPrintDoc(TDM1& ADM, const QString& ADataPath, QWidget* AParent)
    : QDialog(AParent), FDM(ADM), FDataPath(ADataPath),
      FDocPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // The default setup action opens Qt's page setup dialog on the document printer.
    OnPrinterSetup = [this](QPrinter& APrinter) { QPageSetupDialog(&APrinter, this).exec(); };
    BuildControls();
}

TfrmPrintDoc::~TfrmPrintDoc() = default;

void TfrmPrintDoc::BuildControls()
{
    setObjectName(QStringLiteral("frmPrintDoc"));
    setWindowTitle(LangText(QStringLiteral("Utskrift"), QStringLiteral("Print")));
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    cbPrintDoc = new QCheckBox(LangText(QStringLiteral("Skriv ut dokument"), QStringLiteral("Print document")), this);
    cbPrintDoc->setObjectName(QStringLiteral("cbPrintDoc"));
    left->addWidget(cbPrintDoc);
    auto* docGrid = new QGridLayout;
    left->addLayout(docGrid);
    docGrid->addWidget(new QLabel(LangText(QStringLiteral("Skrivare för dokument"), QStringLiteral("Printer for document")), this), 0, 0);
    cbDocPrinter = NewCombo(this, "cbDocPrinter");
    docGrid->addWidget(cbDocPrinter, 0, 1);
    docGrid->addWidget(new QLabel(LangText(QStringLiteral("Skriv ut dessa sidor"), QStringLiteral("Print these pages")), this), 1, 0, Qt::AlignTop);
    lbPages = new QListWidget(this);
    lbPages->setObjectName(QStringLiteral("lbPages"));
    docGrid->addWidget(lbPages, 1, 1);
    docGrid->addWidget(new QLabel(LangText(QStringLiteral("Antal kopior"), QStringLiteral("No. of copies")), this), 2, 0);
    seCopies = new QSpinBox(this);
    seCopies->setObjectName(QStringLiteral("seCopies"));
    seCopies->setRange(1, MaxCopies);
    seCopies->setValue(1);
    // FCopies follows the spin box; ReadSettings also sets it directly, because setValue emits
    // valueChanged only when the value changes.
    connect(seCopies, &QSpinBox::valueChanged, this, [this](int AValue) { FCopies = AValue; });
    docGrid->addWidget(seCopies, 2, 1);

    // The label controls share one widget so LabelPartVisible can show or hide them together.
    FLabelPart = new QWidget(this);
    auto* labelGrid = new QGridLayout(FLabelPart);
    labelGrid->setContentsMargins(0, 0, 0, 0);
    cbPrintLabel = new QCheckBox(LangText(QStringLiteral("Skriv ut etiketter"), QStringLiteral("Print labels")), FLabelPart);
    cbPrintLabel->setObjectName(QStringLiteral("cbPrintLabel"));
    labelGrid->addWidget(cbPrintLabel, 0, 0);
    lblLabelCount = new QLabel(FLabelPart);
    lblLabelCount->setObjectName(QStringLiteral("lblLabelCount"));
    labelGrid->addWidget(lblLabelCount, 0, 1);
    labelGrid->addWidget(new QLabel(LangText(QStringLiteral("Skrivare för etiketter"), QStringLiteral("Printer for labels")), FLabelPart), 1, 0);
    cbLabelPrinter = NewCombo(FLabelPart, "cbLabelPrinter");
    labelGrid->addWidget(cbLabelPrinter, 1, 1);
    labelGrid->addWidget(new QLabel(LangText(QStringLiteral("Etikett"), QStringLiteral("Label")), FLabelPart), 2, 0);
    cbLabel = NewCombo(FLabelPart, "cbLabel");
    labelGrid->addWidget(cbLabel, 2, 1);
    labelGrid->addWidget(new QLabel(LangText(QStringLiteral("Etikettark"), QStringLiteral("Label sheet")), FLabelPart), 3, 0);
    cbSheet = NewCombo(FLabelPart, "cbSheet");
    labelGrid->addWidget(cbSheet, 3, 1);
    left->addWidget(FLabelPart);

    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(LangText(QStringLiteral("Avbryt"), QStringLiteral("Cancel")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnSetup = new QPushButton(LangText(QStringLiteral("Inställningar..."), QStringLiteral("Settings...")), this);
    btnSetup->setObjectName(QStringLiteral("btnSetup"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnSetup);
    left->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPrintDoc::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmPrintDoc::reject);
    // The chosen document printer is applied first so the setup dialog edits that printer; with no
    // choice the printer keeps its earlier settings.
    connect(btnSetup, &QPushButton::clicked, this, [this] {
        if (cbDocPrinter->currentIndex() >= 0)
            SelectPrinter(*FDocPrinter, cbDocPrinter->currentText());
        OnPrinterSetup(*FDocPrinter);
    });

    FPreviewPart = new QGroupBox(LangText(QStringLiteral("Nästa etikett(er) på arket. Klicka på första oanvända."),
                                          QStringLiteral("Next label on sheet. Click on first unused.")),
                                 this);
    auto* previewLayout = new QVBoxLayout(FPreviewPart);
    pbSheet = new TPrintSheetPreview(FPreviewPart);
    pbSheet->setObjectName(QStringLiteral("pbSheet"));
    previewLayout->addWidget(pbSheet);
    top->addWidget(FPreviewPart, 0, Qt::AlignTop);
    // Stays hidden until SheetChanged finds a real sheet and a document with labels.
    FPreviewPart->hide();
    connect(pbSheet, &TPrintSheetPreview::NextOnSheetClicked, this, [this](int APosition) {
        FNextLabelOnSheet = APosition;
    });
    // These handlers are connected last; Execute blocks them while it fills the boxes.
    connect(cbSheet, &QComboBox::currentIndexChanged, this, [this] { SheetChanged(); });
    connect(cbLabel, &QComboBox::currentIndexChanged, this, [this] { TemplateChanged(); });
}

bool TfrmPrintDoc::Execute(const QStringList& APages, const QString& ADocName, int ALabelCount,
                           bool AHasLabels)
{
    FDocName = ADocName;
    FLabelCount = ALabelCount;
    FHasLabels = AHasLabels;
    lblLabelCount->setText(LabelCountText(ALabelCount));
    LabelPartVisible(AHasLabels);
    const QStringList printers = PrinterNames();
    {
        // Blocked so that filling and restoring the boxes does not run TemplateChanged and
        // SheetChanged for each item, and above all so SheetChanged does not reset
        // FNextLabelOnSheet before ReadSettings has read the last used sheet.
        const QSignalBlocker blockLabel(cbLabel), blockSheet(cbSheet);
        cbDocPrinter->addItems(printers);
        cbLabelPrinter->addItems(printers);
        for (const QString& name : LabelTemplateChoices())
            cbLabel->addItem(LabelTemplateTitle(name), name);
        // Filled before ReadSettings, which looks up the saved sheet and the last used sheet among
        // these items.
        FillSheets();
        for (const QString& page : APages) {
            auto* item = new QListWidgetItem(page, lbPages);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
        // Reads check states for exactly the pages just added.
        ReadSettings(int(APages.size()));
    }
    // The handlers were blocked above, so they are run once here for the restored choices.
    TemplateChanged();
    // With no sheet chosen, the default chosen below fires currentIndexChanged, which runs
    // SheetChanged, provided that name is in the list.
    if (cbSheet->currentIndex() >= 0)
        SheetChanged();
    // With no labels to print, label printing is turned off whatever the saved setting says.
    if (ALabelCount < 1) {
        cbPrintLabel->setChecked(false);
        cbPrintLabel->setEnabled(false);
    }
    // Signals are no longer blocked, so these defaults update the preview through TemplateChanged
    // and SheetChanged.
    if (cbLabel->currentIndex() < 0)
        SelectText(cbLabel, LabelTemplateTitle(QStringLiteral("Label100152STE")));
    if (cbSheet->currentIndex() < 0)
        SelectText(cbSheet, QStringLiteral("STE x 2"));
    return RunModal(*this) == QDialog::Accepted;
}

// adjustSize lets the dialog shrink or grow as the label and preview parts are hidden or shown.
void TfrmPrintDoc::LabelPartVisible(bool AVisible)
{
    FLabelPart->setVisible(AVisible);
    if (!AVisible)
        FPreviewPart->hide();
    adjustSize();
}

void TfrmPrintDoc::FillSheets()
{
    cbSheet->clear();
    // Item 0 is "no sheet" with empty data; SheetChanged and PrintLabelRun treat only an index
    // above 0 as a real sheet, whose table Id is kept as item data.
    cbSheet->addItem(NoSheetText(), QVariant());
    for (const TLabelSheetRow& row : ReadLabelSheets(FDM))
        cbSheet->addItem(row.Name, row.Id);
}

void TfrmPrintDoc::ReadSettings(int APageCount)
{
    const TPrintSettings s = TPrintSettings::Read(PrintSettingsFile(FDataPath), APageCount);
    SelectText(cbDocPrinter, s.DocPrinter);
    cbPrintDoc->setChecked(s.PrintDoc);
    seCopies->setValue(std::clamp(s.Copies, 1, MaxCopies));
    FCopies = seCopies->value();
    cbPrintLabel->setChecked(FHasLabels && s.PrintLabel);
    SelectText(cbLabelPrinter, s.LabelPrinter);
    SelectText(cbLabel, s.Label);
    SelectText(cbSheet, s.Sheet);
    FNextLabelOnSheet = s.LastOnSheet;
    FLastUsedLabelSheet = s.LastUsedSheet;
    // The saved next position only belongs to the sheet it was counted on; when that sheet is
    // unnamed or no longer listed, labels start again at position 1.
    if (FLastUsedLabelSheet.isEmpty() || cbSheet->findText(FLastUsedLabelSheet, Qt::MatchFixedString) < 0) {
        FLastUsedLabelSheet.clear();
        FNextLabelOnSheet = 1;
    }
    for (int i = 0; i < APageCount; ++i)
        lbPages->item(i)->setCheckState(s.Pages[i] ? Qt::Checked : Qt::Unchecked);
}

void TfrmPrintDoc::WriteSettings()
{
    TPrintSettings s;
    s.DocPrinter = cbDocPrinter->currentIndex() >= 0 ? cbDocPrinter->currentText() : QString();
    s.PrintDoc = cbPrintDoc->isChecked();
    s.Copies = FCopies;
    s.PrintLabel = cbPrintLabel->isChecked();
    s.LabelPrinter = cbLabelPrinter->currentIndex() >= 0 ? cbLabelPrinter->currentText() : QString();
    s.Label = cbLabel->currentIndex() >= 0 ? cbLabel->currentText() : QString();
    // The text of the "no sheet" item is saved as well, so that choice is restored next time.
    s.Sheet = cbSheet->currentText();
    s.LastOnSheet = FNextLabelOnSheet;
    s.LastUsedSheet = FLastUsedLabelSheet;
    for (int i = 0; i < lbPages->count(); ++i)
        s.Pages.append(lbPages->item(i)->checkState() == Qt::Checked);
    s.Write(PrintSettingsFile(FDataPath));
}

QString TfrmPrintDoc::TemplateName() const
{
    // The resource name stored as item data, not the shown title.
    return cbLabel->currentIndex() >= 0 ? cbLabel->currentData().toString() : QString();
}

// Shows the preview only for a real sheet in a document with labels, and reloads the sheet from
// the table by Id so the preview shows its current form.
void TfrmPrintDoc::SheetChanged()
{
    const int index = cbSheet->currentIndex();
    FPreviewPart->setVisible(FHasLabels && index > 0);
    if (index > 0) {
        const std::optional<TLabelSheetRow> row = FindLabelSheet(FDM, cbSheet->currentData().toInt());
        // Choosing a sheet other than the one last printed on restarts at position 1.
        if (row && row->Name.compare(FLastUsedLabelSheet, Qt::CaseInsensitive) != 0)
            FNextLabelOnSheet = 1;
        // A row deleted since the list was filled gives the preview no sheet.
        pbSheet->SetSheet(row ? std::optional<TLabelSheet>(row->Sheet) : std::nullopt);
    }
    pbSheet->SetNextOnSheet(FNextLabelOnSheet);
}

void TfrmPrintDoc::TemplateChanged()
{
    pbSheet->SetTemplate(TemplateName());
}

bool TfrmPrintDoc::CheckChoices()
{
    // Returns true when nothing is chosen, after showing the message and moving focus to that box.
    const auto missing = [](QComboBox* ABox, const QString& AText) {
        if (ABox->currentIndex() >= 0)
            return false;
        ErrorDialog(AText);
        ABox->setFocus();
        return true;
    };
    // A document printer is required even when only labels are printed.
    if (missing(cbDocPrinter, LangText(QStringLiteral("Ingen skrivare för dokument angiven."),
                                       QStringLiteral("No printer for document entered."))))
        return false;
    if (!cbPrintLabel->isChecked())
        return true;
    // The && chain stops at the first missing choice, so at most one message is shown.
    return !missing(cbLabelPrinter, LangText(QStringLiteral("Ingen skrivare för etiketter angiven."),
                                             QStringLiteral("No printer for labels entered."))) &&
           !missing(cbLabel, LangText(QStringLiteral("Ingen etikett angiven."), QStringLiteral("No label entered"))) &&
           !missing(cbSheet, LangText(QStringLiteral("Inget etikettark angivet."), QStringLiteral("No label sheet entered.")));
}

void TfrmPrintDoc::PrintDocument()
{
    // The 0-based indices of the checked pages, in list order.
    QList<int> pages;
    for (int i = 0; i < lbPages->count(); ++i)
        if (lbPages->item(i)->checkState() == Qt::Checked)
            pages.append(i);
    // Applied again at print time so the current choice wins over any earlier setup call.
    SelectPrinter(*FDocPrinter, cbDocPrinter->currentText());
    PrintDocPages(*FDocPrinter, FCopies, pages, FDocName, OnGetDocPage, this);
}

void TfrmPrintDoc::PrintLabelRun()
{
    TLabelRun run;
    run.Template = TemplateName();
    run.Count = FLabelCount;
    run.NextOnSheet = FNextLabelOnSheet;
    std::optional<TLabelSheetRow> row;
    // With "no sheet" chosen, run.Sheet keeps its default and each label goes on its own sheet.
    if (cbSheet->currentIndex() > 0) {
        row = FindLabelSheet(FDM, cbSheet->currentData().toInt());
        // The sheet may have been deleted since the dialog opened; accept catches this error and
        // keeps the dialog open.
        if (!row)
            throw ELNotaError(LangText(QStringLiteral("Kan inte hitta etikettark."),
                                       QStringLiteral("Can no find label sheet.")));
        run.Sheet = row->Sheet;
    }
    QPrinter printer(QPrinter::HighResolution);
    SelectPrinter(printer, cbLabelPrinter->currentText());
    // The callback asks the user to insert a new sheet; the return value is the first unused
    // position after the run.
    const int next = PrintLabels(printer, run, OnGetLabelPage, this, [] { ErrorDialog(InsertNewSheetText()); });
    // The position and sheet name are kept only for a real sheet, so the next run continues where
    // this one stopped.
    if (row) {
        FNextLabelOnSheet = next;
        FLastUsedLabelSheet = row->Name;
        pbSheet->SetNextOnSheet(next);
    }
}

void TfrmPrintDoc::accept()
{
    // Invalid choices leave the dialog open with the focus on the first missing box.
    if (!CheckChoices())
        return;
    try {
        if (cbPrintDoc->isChecked())
            PrintDocument();
        // FLabelCount is checked as well, since a run of zero labels has nothing to print.
        if (cbPrintLabel->isChecked() && FLabelCount > 0)
            PrintLabelRun();
    } catch (const ELNotaError& e) {
        ErrorDialog(e.Message());
        // A printing error keeps the dialog open and skips saving the choices.
        return;
    }
    try {
        WriteSettings();
    } catch (const ELNotaError& e) {
        // The printing is done; only the choices are not kept.
        ErrorDialog(e.Message());
    }
    QDialog::accept();
}
