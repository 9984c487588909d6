// The two caption languages of the CMR note and its five copies.
#include "LNotaDocCMR.h"

#include "CMRLanguages.h"
#include "DocUpdateScope.h"
#include "LNotaError.h"
#include "LangText.h"
#include "QvSVGImage.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QFileInfo>

namespace {

// The workbook is looked for under ProgDocPath, while CmrIni lives under ProgDataPath.
const QString Workbook = QStringLiteral("CMRLanguages.xlsx");

void SetExtText(TQvGDIManager* AManager, const QString& AId, const QString& AText)
{
    // An id that finds nothing, or finds an object that is not a text object, changes nothing.
    if (auto* text = dynamic_cast<TQvGDITextObject*>(AManager->Find(AId)))
        text->SetExtText(AText);
}

} // namespace

void TLNotaDocCMR::SetLanguages()
{
    const QString file = ProgDocPath + Workbook;
    // A missing workbook returns quietly: no dialog is shown, SelectPage is not called, and the
    // page names keep their current values.
    if (!QFileInfo(file).isFile())
        return;
    const TIniFile cmr(CmrIni());
    // The stored choice plus one is the column handed to ReadCMRCaptions, so a stored 0 gives
    // column 1.
    const int col1 = cmr.Read(SysVarKeys::LanguagesLine1) + 1;
    const int col2 = cmr.Read(SysVarKeys::LanguagesLine2) + 1;
    // All of the workbook is read before the form changes, so a damaged
    // one leaves the template's captions whole.
    TCMRCaptions captions;
    try {
        captions = ReadCMRCaptions(file, col1, col2);
    } catch (const ELNotaError& error) {
        ErrorDialog(LangText(QStringLiteral("Språkfilen för CMR kunde inte läsas, formuläret behåller "
                                            "sina texter. %1"),
                             QStringLiteral("The CMR language workbook cannot be read; the form keeps its "
                                            "captions. %1"))
                        .arg(error.Message()));
        return;
    }

    TQvGDIManager* svg = FSVG->SVG();
    const TDocUpdateScope update(svg);
    for (int copy = 0; copy < Copies; ++copy) {
        // A copy for which the workbook has no names keeps its previous names in both arrays.
        if (const auto& names = captions.PageNames[size_t(copy)]) {
            FPageNamesLang1[size_t(copy)] = names->Line1;
            FPageNamesLang2[size_t(copy)] = names->Line2;
        }
    }
    if (captions.HeadingA) {
        SetExtText(svg, QStringLiteral("lblHeadingAR1"), captions.HeadingA->Line1);
        SetExtText(svg, QStringLiteral("lblHeadingAR2"), captions.HeadingA->Line2);
    }
    for (auto it = captions.Captions.cbegin(); it != captions.Captions.cend(); ++it) {
        // The label name is "lbl", then the key, then "R1" or "R2"; for a key "5" these are lbl5R1
        // and lbl5R2. An empty text leaves the template's caption in place.
        if (!it->Line1.isEmpty())
            SetObjText(QStringLiteral("lbl") + it.key() + QStringLiteral("R1"), it->Line1);
        if (!it->Line2.isEmpty())
            SetObjText(QStringLiteral("lbl") + it.key() + QStringLiteral("R2"), it->Line2);
    }
    // The copy on screen speaks the chosen languages too.
    SelectPage(0);
}

void TLNotaDocCMR::SelectPage(int APage)
{
    // A page outside 0 to 4 is ignored, and the labels stay as they were.
    if (APage < 0 || APage >= Copies)
        return;
    const TDocUpdateScope update(FSVG->SVG());
    // APage 0 shows "1.".
    SetObjText(QStringLiteral("lblPageNo"), QString::number(APage + 1) + QLatin1Char('.'));
    SetObjText(QStringLiteral("lblPageNameR1"), FPageNamesLang1[size_t(APage)]);
    SetObjText(QStringLiteral("lblPageNameR2"), FPageNamesLang2[size_t(APage)]);
}

QStringList TLNotaDocCMR::PageNames()
{
    // Only the first language is returned here; PageNamesLine2 gives the second.
    return {FPageNamesLang1.cbegin(), FPageNamesLang1.cend()};
}

QStringList TLNotaDocCMR::PageNamesLine2() const
{
    return {FPageNamesLang2.cbegin(), FPageNamesLang2.cend()};
}
