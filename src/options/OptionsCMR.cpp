// The CMR page: appearance, the two caption languages of the front and the
// four of the back, chosen from the language workbook, and the logo.
#include "Options.h"

#include "CMRLanguages.h"
#include "OptionsBuild.h"
#include "OptionsLogo.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Looked for in ProgDocPath, not in the data folder.
const QString Workbook = QStringLiteral("CMRLanguages.xlsx");
// The workbook of earlier versions, in a format the reader does not take.
const QString OldWorkbook = QStringLiteral("CMR_Languages.xls");

} // namespace

// The language boxes are left empty here; ReadCMRLanguages fills them each time the dialog is
// shown. The note label stays hidden until it is given text.
QWidget* TfrmOptions::BuildCMRPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    AddAppearanceRows(form, page, QStringLiteral("CMR"), seCMRZoom, seCMRFontSize, cbCMRBold);

    auto* front = new QGroupBox(Text("Framsida", "Front"), page);
    auto* frontForm = new QFormLayout(front);
    AddRow(frontForm, "Språk rad 1", "Row 1", cbLangLine1 = Named(new QComboBox(page), "cbLangLine1"));
    AddRow(frontForm, "Språk rad 2", "Row 2", cbLangLine2 = Named(new QComboBox(page), "cbLangLine2"));
    auto* back = new QGroupBox(Text("Baksida", "Back"), page);
    auto* backForm = new QFormLayout(back);
    for (int i = 0; i < 4; ++i) {
        cbLangCol[i] = new QComboBox(page);
        cbLangCol[i]->setObjectName(QStringLiteral("cbLangCol%1").arg(i + 1));
        backForm->addRow(LangText(QStringLiteral("Språk kolumn %1"), QStringLiteral("Column %1")).arg(i + 1),
                         cbLangCol[i]);
    }
    lblLanguagesNote = Named(new QLabel(page), "lblLanguagesNote");
    lblLanguagesNote->setWordWrap(true);
    lblLanguagesNote->hide();

    CMRLogo = new TLogoBox(SysVarFiles::CMR, page);
    CMRLogo->OnChoosePicture = &OnChoosePicture;

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(front);
    layout->addWidget(back);
    layout->addWidget(lblLanguagesNote);
    layout->addWidget(CMRLogo);
    layout->addStretch();
    return page;
}

// Clears all six boxes first, so showing the dialog again does not add the names twice. A readable
// workbook supplies the names. An unreadable one gives a note with the reader's error. When only
// the old workbook exists, a note says how to convert it. When neither file exists, nothing is
// shown and the fallback is used without a note.
void TfrmOptions::ReadCMRLanguages()
{
    QComboBox* const boxes[6] = {cbLangLine1, cbLangLine2, cbLangCol[0], cbLangCol[1], cbLangCol[2], cbLangCol[3]};
    for (QComboBox* box : boxes)
        box->clear();
    QStringList names;
    QString note;
    const QString file = ProgDocPath + Workbook;
    if (QFileInfo(file).isFile()) {
        try {
            names = ReadCMRLanguageNames(file);
        } catch (const ELNotaError& error) {
            note = Text("Språkfilen kunde inte läsas, bara tyska och engelska kan väljas. %1",
                        "The language workbook cannot be read; only German and English can be chosen. %1")
                       .arg(error.Message());
        }
    } else if (QFileInfo(ProgDocPath + OldWorkbook).isFile()) {
        note = Text("\"%1\" har ett äldre format som inte kan läsas; spara den som \"%2\" i datamappen. "
                    "Bara tyska och engelska kan väljas.",
                    "\"%1\" is in an older format that cannot be read; save it as \"%2\" in the data folder. "
                    "Only German and English can be chosen.")
                   .arg(OldWorkbook, Workbook);
    }
    // A workbook that is read but lists no names counts as not read and also gets the fallback.
    FLanguagesRead = !names.isEmpty();
    lblLanguagesNote->setText(note);
    lblLanguagesNote->setVisible(!note.isEmpty());
    // Fallback: each front box gets one fixed language, and the four back boxes stay empty.
    if (names.isEmpty()) {
        cbLangLine1->addItem(QStringLiteral("German"));
        cbLangLine1->setCurrentIndex(0);
        cbLangLine2->addItem(QStringLiteral("English"));
        cbLangLine2->setCurrentIndex(0);
        return;
    }
    // The stored choices are indexes into the workbook's name list. They are read from the CMR
    // file in ProgDataPath, while the workbook comes from ProgDocPath.
    const TIniFile cmr(ProgDataPath + SysVarFiles::CMR);
    const TIniKey<int>* const keys[6] = {&SysVarKeys::LanguagesLine1, &SysVarKeys::LanguagesLine2,
                                         &SysVarKeys::LanguagesCol1,  &SysVarKeys::LanguagesCol2,
                                         &SysVarKeys::LanguagesCol3,  &SysVarKeys::LanguagesCol4};
    for (int i = 0; i < 6; ++i) {
        boxes[i]->addItems(names);
        boxes[i]->setCurrentIndex(cmr.Read(*keys[i]));
    }
}
