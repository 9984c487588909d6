// The settings the options dialog reads and writes itself, in the files of
// the documents and the labels. Each file is written in one update of only
// the dialog's keys; counters other workstations move on meanwhile (the
// waybill series, the delivery-note number) are written only when the user
// changed them here.
#include "Options.h"

#include "CommonFuncs.h"
#include "OptionsBuild.h"
#include "OptionsLogo.h"
#include "SysVar.h"
#include "SysVarKeys.h"
#include "WaybillNumberSeries.h"

namespace {

using namespace SysVarKeys;

// Same order as the size edits in ReadOwnKeys and WriteOwnKeys (horizontal, vertical, width,
// height), so index i pairs edit i with key i.
const TIniKey<double>* const LabelLogoKeys[4] = {&LogotypeHoriz, &LogotypeVert, &LogotypeWidth, &LogotypeHeight};
// Same order as the language boxes in WriteOwnKeys: the two line boxes, then cbLangCol[0] to
// cbLangCol[3].
const TIniKey<int>* const LanguageKeys[6] = {&LanguagesLine1, &LanguagesLine2, &LanguagesCol1,
                                             &LanguagesCol2,  &LanguagesCol3,  &LanguagesCol4};

QString DataFile(const char* AName)
{
    // Plain concatenation: the file name is appended to ProgDataPath as it stands.
    return ProgDataPath + AName;
}

// AZoom may be null for a file whose zoom is not kept, as with the delivery note. Font size and
// bold are read in every case.
void ReadAppearance(const TIniFile& AIni, QSpinBox* AZoom, QSpinBox* AFontSize, QCheckBox* ABold)
{
    if (AZoom)
        AZoom->setValue(AIni.Read(GeneralZoom));
    AFontSize->setValue(AIni.Read(ItemsFontsize));
    ABold->setChecked(AIni.Read(ItemsFontBold));
}

void WriteAppearance(TIniFile& AIni, const QSpinBox* AZoom, const QSpinBox* AFontSize, const QCheckBox* ABold)
{
    if (AZoom)
        AIni.Write(GeneralZoom, AZoom->value());
    AIni.Write(ItemsFontsize, AFontSize->value());
    AIni.Write(ItemsFontBold, ABold->isChecked());
}

} // namespace

// Fills the dialog's unbound widgets from the Lastnota, Labels, CMR and UserDoc files. It also
// records the waybill series (through ShowNumberSeries) and the delivery-note number as they stood
// at opening, which WriteOwnKeys compares against.
void TfrmOptions::ReadOwnKeys()
{
    const TIniFile lastnota(DataFile(SysVarFiles::Lastnota));
    edOrgNumber->setText(lastnota.Read(OrganisationsnummerNummer));
    ShowNumberSeries();
    ReadAppearance(lastnota, seWaybillZoom, seWaybillFontSize, cbWaybillBold);

    const TIniFile labels(DataFile(SysVarFiles::Labels));
    edLabelLogo->setText(labels.Read(LogotypeFilename));
    QLineEdit* const sizes[4] = {edLabelHoriz, edLabelVert, edLabelWidth, edLabelHeight};
    for (int i = 0; i < 4; ++i)
        sizes[i]->setText(FloatToStr(labels.Read(*LabelLogoKeys[i])));
    cbOneLabelPerRow->setChecked(labels.Read(UtskriftEnEtikettPerRad));

    ReadAppearance(TIniFile(DataFile(SysVarFiles::CMR)), seCMRZoom, seCMRFontSize, cbCMRBold);

    const TIniFile userDoc(DataFile(SysVarFiles::UserDoc));
    edDeliveryNoteFile->setText(userDoc.Read(DocFilename));
    ReadAppearance(userDoc, nullptr, seDeliveryNoteFontSize, cbDeliveryNoteBold);
    // The counter the delivery note draws from: what is shown here is the
    // number the next delivery note gets.
    seDeliveryNoteNumber->setValue(userDoc.Read(NumberCurrent));
    // Taken after setValue, which clamps to the spin box's range. If a stored 0 is shown as 1 and
    // left alone, 1 equals 1 and nothing is written back.
    FDeliveryNoteNumberAtOpening = seDeliveryNoteNumber->value();

    // Each box reads its own file. A stored picture that exists but cannot be loaded is cleared
    // there.
    for (TLogoBox* logo : {WaybillLogo, CMRLogo, DeliveryNoteLogo})
        logo->ReadLogo();
}

// The number series is written first. If its lock fails, ELNotaError is thrown and none of the
// four files below is written.
void TfrmOptions::WriteOwnKeys()
{
    const QString series[3] = {edFirstNumber->text(), edNumberCount->text(), edCurrentNumber->text()};
    // Compared as text with what ShowNumberSeries read. For example, the dialog opens with 120,
    // another workstation moves the counter to 121, and the edit still says 120: nothing is
    // written.
    if (series[0] != FSeriesAtOpening[0] || series[1] != FSeriesAtOpening[1] || series[2] != FSeriesAtOpening[2]) {
        if (!TWaybillNumberSeries(ProgDataPath).WriteNummerserie(series[0], series[1], series[2]))
            throw ELNotaError(Text("Nummerserien kunde inte sparas: den är låst av en annan användare.",
                                   "The number serie could not be saved: another user holds its lock."));
        // Updated only after a successful write, so a second save in the same session compares
        // against what is now stored.
        for (int i = 0; i < 3; ++i)
            FSeriesAtOpening[i] = series[i];
    }

    TIniFile lastnota(DataFile(SysVarFiles::Lastnota));
    lastnota.BeginUpdate();
    lastnota.Write(OrganisationsnummerNummer, edOrgNumber->text());
    WriteAppearance(lastnota, seWaybillZoom, seWaybillFontSize, cbWaybillBold);
    lastnota.EndUpdate();

    TIniFile labels(DataFile(SysVarFiles::Labels));
    labels.BeginUpdate();
    labels.Write(LogotypeFilename, edLabelLogo->text());
    const QLineEdit* const sizes[4] = {edLabelHoriz, edLabelVert, edLabelWidth, edLabelHeight};
    for (int i = 0; i < 4; ++i)
        labels.Write(*LabelLogoKeys[i], StrToFloatDef(sizes[i]->text(), 0));
    labels.Write(UtskriftEnEtikettPerRad, cbOneLabelPerRow->isChecked());
    labels.EndUpdate();

    TIniFile cmr(DataFile(SysVarFiles::CMR));
    cmr.BeginUpdate();
    WriteAppearance(cmr, seCMRZoom, seCMRFontSize, cbCMRBold);
    // Without the workbook the boxes offer stand-ins, not the stored choice.
    const QComboBox* const languages[6] = {cbLangLine1,  cbLangLine2,  cbLangCol[0],
                                           cbLangCol[1], cbLangCol[2], cbLangCol[3]};
    if (FLanguagesRead)
        for (int i = 0; i < 6; ++i)
            if (languages[i]->currentIndex() >= 0)
                cmr.Write(*LanguageKeys[i], languages[i]->currentIndex());
    cmr.EndUpdate();

    TIniFile userDoc(DataFile(SysVarFiles::UserDoc));
    userDoc.BeginUpdate();
    userDoc.Write(DocFilename, edDeliveryNoteFile->text());
    WriteAppearance(userDoc, nullptr, seDeliveryNoteFontSize, cbDeliveryNoteBold);
    // Same rule as the series: when the value equals the one at opening, it is not written, even
    // if the stored number moved meanwhile.
    if (seDeliveryNoteNumber->value() != FDeliveryNoteNumberAtOpening) {
        userDoc.Write(NumberCurrent, seDeliveryNoteNumber->value());
        // Where earlier versions of this dialog kept it.
        userDoc.Write(NummerNuvarande, seDeliveryNoteNumber->value());
    }
    userDoc.EndUpdate();
}
