// The waybill page: the number series, the appearance and the logo.
#include "Options.h"

#include "OptionsBuild.h"
#include "OptionsLogo.h"
#include "SysVar.h"
#include "SysVarKeys.h"
#include "WaybillNumberSeries.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* TfrmOptions::BuildWaybillPage()
{
    auto* page = new QWidget;
    auto* series = new QGroupBox(Text("Nummerserie", "Number serie"), page);
    auto* seriesForm = new QFormLayout(series);
    // The series edits are plain, not bound: ShowNumberSeries fills them, and WriteOwnKeys writes
    // them through TWaybillNumberSeries only when they changed.
    AddRow(seriesForm, "Första nummer i serien", "First number in serie",
           edFirstNumber = Named(new QLineEdit(page), "edFirstNumber"));
    AddRow(seriesForm, "Antal nummer i serien", "Numbers in serie",
           edNumberCount = Named(new QLineEdit(page), "edNumberCount"));
    AddRow(seriesForm, "Nuvarande nummer", "Current number",
           edCurrentNumber = Named(new QLineEdit(page), "edCurrentNumber"));
    btnNewSeries = Named(new QPushButton(Text("Skapa ny nummerserie", "Create new number serie"), page),
                         "btnNewSeries");
    connect(btnNewSeries, &QPushButton::clicked, this, &TfrmOptions::NewSeriesClick);
    seriesForm->addRow(btnNewSeries);

    auto* form = new QFormLayout;
    // ReadOwnKeys and WriteOwnKeys read and write these appearance controls in the Lastnota file,
    // zoom included.
    AddAppearanceRows(form, page, QStringLiteral("Waybill"), seWaybillZoom, seWaybillFontSize, cbWaybillBold);
    cbMultWeightVolume = Bound(new TSysVarCheckBox(QStringLiteral("Multiplicera Vikt/Volym med kolliantal"), page),
                               "Doc.MultWeightVolume");
    form->addRow(cbMultWeightVolume);

    // The waybill logo lives in the Lastnota file. The callback is shared by address, like the
    // other documents' logo boxes.
    WaybillLogo = new TLogoBox(SysVarFiles::Lastnota, page);
    WaybillLogo->OnChoosePicture = &OnChoosePicture;

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(series);
    layout->addLayout(form);
    layout->addWidget(WaybillLogo);
    layout->addStretch();
    return page;
}

// Besides filling the edits, it resets FSeriesAtOpening. After NewSeriesClick, the new series
// therefore counts as unchanged and is not written again on saving.
void TfrmOptions::ShowNumberSeries()
{
    const TIniFile lastnota(ProgDataPath + SysVarFiles::Lastnota);
    QLineEdit* const edits[3] = {edFirstNumber, edNumberCount, edCurrentNumber};
    const TIniKey<int>* const keys[3] = {&SysVarKeys::NummerserieForsta, &SysVarKeys::NummerserieAntal,
                                         &SysVarKeys::NummerserieNuvarande};
    for (int i = 0; i < 3; ++i) {
        // As stored, whatever it holds: the checks on closing judge it.
        FSeriesAtOpening[i] = lastnota.ReadString(QString::fromUtf8(keys[i]->Section),
                                                  QString::fromUtf8(keys[i]->Ident), QString());
        edits[i]->setText(FSeriesAtOpening[i]);
    }
}

void TfrmOptions::NewSeriesClick()
{
    // The series is shown again only when creating succeeded; otherwise the edits keep what they
    // held.
    if (TWaybillNumberSeries(ProgDataPath).CreateNummerserie())
        ShowNumberSeries();
}
