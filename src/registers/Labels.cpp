/*
 * Shows the label sheet register. The base register list shows each sheet's name, size, columns
 * and rows, opens TfrmPropsLabel for new and edited rows, and asks before deleting. Unlike the
 * goods window, Execute reports nothing back to its caller.
 */
#include "Labels.h"

#include "DM.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "PropsLabel.h"
#include "RegisterModal.h"

TfrmLabels::TfrmLabels(QWidget* AParent) : TfrmRegisterList(DM1->tblLabels, AParent)
{
    setWindowTitle(QStringLiteral("Etikettark"));
    TDM1& dm = *DM1;
    AddColumn(QStringLiteral("Namn"), QStringLiteral("Name"), dm.tblLabelsName, 0);
    AddColumn(QStringLiteral("Bredd"), QStringLiteral("Width"), dm.tblLabelsWidth, 75, true);
    AddColumn(QStringLiteral("Höjd"), QStringLiteral("Height"), dm.tblLabelsHeight, 75, true);
    AddColumn(QStringLiteral("Kolumner"), QStringLiteral("Columns"), dm.tblLabelsColCount, 75, true);
    AddColumn(QStringLiteral("Rader"), QStringLiteral("Rows"), dm.tblLabelsRowCount, 75, true);
    FSortColumn = -1;
    FMakeProps = [](QWidget* parent) { return std::make_unique<TfrmPropsLabel>(parent); };
    FDeleteQuestion = [] {
        return LangText(QStringLiteral("Radera etikettark?"), QStringLiteral("Delete label sheet?"));
    };
    FinishLayout();
    FillList();
}

void TfrmLabels::Execute()
{
    RunModal(*this);
}
