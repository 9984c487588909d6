/*
 * Lists the senders table with name, address and city columns, the name column sizing itself, and
 * opens TfrmPropsSender for new and edited rows. The constructor finishes the layout and fills the
 * list, so the window is ready when Execute shows it modally.
 */
#include "Senders.h"

#include "DM.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "PropsSender.h"
#include "RegisterModal.h"

#include <QAction>

TfrmSenders::TfrmSenders(QWidget* AParent) : TfrmRegisterList(DM1->tblSenders, AParent)
{
    setWindowTitle(QStringLiteral("Avsändare"));
    TDM1& dm = *DM1;
    AddColumn(QStringLiteral("Namn"), QStringLiteral("Name"), dm.tblSendersName, 0);
    AddColumn(QStringLiteral("Adress"), QStringLiteral("Address"), dm.tblSendersAddress);
    AddColumn(QStringLiteral("Ort"), QStringLiteral("City"), dm.tblSendersCity);
    FMakeProps = [](QWidget* parent) { return std::make_unique<TfrmPropsSender>(parent); };
    FDeleteQuestion = [] {
        return LangText(QStringLiteral("Radera avsändare?"), QStringLiteral("Delete senders?"));
    };
    UseSwedishToolBar(QStringLiteral("avsändare"));
    FinishLayout();
    FillList();
}

void TfrmSenders::Execute()
{
    RunModal(*this);
}
