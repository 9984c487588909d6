#include "MailLogWindow.h"

#include "DM.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "MailLog.h"
#include "RegisterModal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmMailLog::TfrmMailLog(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmMailLog"));
    LangText(this, QStringLiteral("E-post"), QStringLiteral("E-mail"));
    lvMail = new QTreeWidget;
    lvMail->setObjectName(QStringLiteral("lvMail"));
    lvMail->setRootIsDecorated(false);
    lvMail->setHeaderLabels({QStringLiteral("Status"), LangText(QStringLiteral("Datum"), QStringLiteral("Date")),
                             LangText(QStringLiteral("Rubrik"), QStringLiteral("Subject")),
                             LangText(QStringLiteral("Till/Från"), QStringLiteral("To/From")),
                             LangText(QStringLiteral("Nummer"), QStringLiteral("Number"))});
    memMessage = new QPlainTextEdit;
    memMessage->setObjectName(QStringLiteral("memMessage"));
    memMessage->setReadOnly(true);
    btnClose = NewLangButton("btnClose", qfbClose);
    btnReceive = new QPushButton;
    btnReceive->setObjectName(QStringLiteral("btnReceive"));
    LangText(btnReceive, QStringLiteral("Hämta e-post"), QStringLiteral("Receive e-mail"));
    btnReply = new QPushButton;
    btnReply->setObjectName(QStringLiteral("btnReply"));
    LangText(btnReply, QStringLiteral("Svara"), QStringLiteral("Reply"));
    btnDelete = NewLangButton("btnDelete", qfbDelete);
    for (QPushButton* unused : {btnReceive, btnReply, btnDelete})
        unused->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnClose, btnReceive, btnReply, btnDelete})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(lvMail, 2);
    layout->addWidget(memMessage, 1);
    resize(760, 520);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmMailLog::Execute()
{
    FillList();
    RunModal(*this);
}

void TfrmMailLog::FillList()
{
    lvMail->clear();
    if (!DM1)
        return;
    for (const TMailLogRow& row : ReadMailLog(DM1->tblMail)) {
        const QString status = row.Status == 1 ? LangText(QStringLiteral("Skickad"), QStringLiteral("Sent"))
                                               : QString::number(row.Status);
        new QTreeWidgetItem(lvMail, {status, QLocale().toString(row.Date, QLocale::ShortFormat), row.Subject,
                                     row.To, row.Number});
    }
    lvMail->setColumnWidth(0, 50);
    lvMail->setColumnWidth(1, 100);
    lvMail->resizeColumnToContents(2);
    lvMail->setColumnWidth(3, 200);
}
