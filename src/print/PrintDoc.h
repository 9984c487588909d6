#pragma once
// TfrmPrintDoc, the print dialog: the document's pages with copies on one
// printer, its package labels on another, on a label printer or on the
// next free positions of a partly used label sheet, chosen by clicking the
// sheet's picture. It knows nothing of documents: every page and label
// comes through its two events. Its choices live in "PrintSettings.ini" of
// the data folder, shared by all users of that folder.

#include "PrintRun.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QSpinBox;
class QWidget;
class TDM1;
class TPrintSheetPreview;

class TfrmPrintDoc : public QDialog {
    Q_OBJECT
public:
    // ADataPath: the data folder with its trailing separator.
    TfrmPrintDoc(TDM1& ADM, const QString& ADataPath, QWidget* AParent = nullptr);
    ~TfrmPrintDoc() override;

    // Fills and shows the dialog; true when it closed with OK, the printing
    // then done.
    bool Execute(const QStringList& APages, const QString& ADocName, int ALabelCount,
                 bool AHasLabels);

    TGetDocPageEvent OnGetDocPage;
    TGetDocPageEvent OnGetLabelPage;
    // The printer setup of the system for the document printer; replaceable
    // where no window may wait for a user.
    std::function<void(QPrinter& APrinter)> OnPrinterSetup;

    int NextLabelOnSheet() const { return FNextLabelOnSheet; }

public slots:
    // OK: checks the choices, prints, stores the choices and closes; a
    // missing choice or a failed run leaves the dialog open.
    void accept() override;

private:
    void BuildControls();
    void FillSheets();
    void ReadSettings(int APageCount);
    void WriteSettings();
    void SheetChanged();
    void TemplateChanged();
    void LabelPartVisible(bool AVisible);
    bool CheckChoices();
    void PrintDocument();
    void PrintLabelRun();
    QString TemplateName() const;

    TDM1& FDM;
    QString FDataPath;
    QString FDocName;
    int FLabelCount = 0;
    bool FHasLabels = false;
    int FCopies = 1;
    int FNextLabelOnSheet = 1;
    QString FLastUsedLabelSheet;
    std::unique_ptr<QPrinter> FDocPrinter;

    QCheckBox* cbPrintDoc = nullptr;
    QComboBox* cbDocPrinter = nullptr;
    QListWidget* lbPages = nullptr;
    QSpinBox* seCopies = nullptr;
    QWidget* FLabelPart = nullptr;
    QCheckBox* cbPrintLabel = nullptr;
    QLabel* lblLabelCount = nullptr;
    QComboBox* cbLabelPrinter = nullptr;
    QComboBox* cbLabel = nullptr;
    QComboBox* cbSheet = nullptr;
    QWidget* FPreviewPart = nullptr;
    TPrintSheetPreview* pbSheet = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnSetup = nullptr;
};
