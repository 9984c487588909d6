/*
 * A list of the waybill's dangerous-goods texts on TfrmRegisterList, with the column headers
 * hidden and each text shown on a single line. Execute only reports whether the window closed as
 * accepted.
 */
#include "Dangerous.h"

#include "DM.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "PropsDangerous.h"
#include "QvFMXListView.h"
#include "RegisterModal.h"

TfrmDangerous::TfrmDangerous(QWidget* AParent) : TfrmRegisterList(DM1->tblWaybillDan, AParent)
{
    setWindowTitle(QStringLiteral("Farligt gods"));
    TDM1& dm = *DM1;
    AddColumn(QStringLiteral("Namn"), QStringLiteral("Name"), dm.tblWaybillDanName);
    AddColumn(QStringLiteral("Text"), QStringLiteral("Text"), dm.tblWaybillDanText, 0);
    lvList->SetShowColumns(false);
    lvList->SetRowHeight(20);
    FSortColumn = -1;
    FMakeProps = [](QWidget* parent) { return std::make_unique<TfrmPropsDangerous>(parent); };
    FDeleteQuestion = [this] {
        return LangText(QStringLiteral("Radera %1?"), QStringLiteral("Delete %1?")).arg(FocusedName());
    };
    FinishLayout();
}

void TfrmDangerous::Setup(bool ASelect)
{
    SetSelectMode(ASelect);
    FillList();
}

bool TfrmDangerous::Execute(bool ASelect)
{
    Setup(ASelect);
    return RunModal(*this) == QDialog::Accepted;
}

QString TfrmDangerous::CellText(const TDbField* AField) const
{
    // A text of several lines is shown on one.
    return TfrmRegisterList::CellText(AField).replace(QLatin1String("\r\n"), QLatin1String(" "))
        .replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
}
