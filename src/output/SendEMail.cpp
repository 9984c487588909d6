#include "SendEMail.h"

#include "Addresses.h"
#include "DM.h"
#include "DocMail.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "MailAddress.h"
#include "MailLog.h"
#include "MailSettings.h"
#include "MyIniFile.h"
#include "RegisterModal.h"
#include "SecretStore.h"
#include "SmtpSender.h"
#include "StdDialogs.h"
#include "SysVarKeys.h"

#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <thread>

namespace {

const QString kIncludeSection = QStringLiteral("EMail");
const QString kIncludeKey = QStringLiteral("IncludePages");

TSecretStore& KeychainStore()
{
    static TKeychainStore store;
    return store;
}

QByteArray WholeStream(QIODevice* AStream)
{
    if (!AStream || !AStream->isOpen() || !AStream->seek(0))
        return {};
    return AStream->readAll();
}

QLabel* NewLabel(const char* AName, const QString& ASve, const QString& AEng)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(AName));
    LangText(label, ASve, AEng);
    return label;
}

template <class T> T* Named(T* AWidget, const char* AName)
{
    AWidget->setObjectName(QLatin1String(AName));
    return AWidget;
}

} // namespace

TfrmSendEMail::TfrmSendEMail(QWidget* AParent) : QDialog(AParent), SecretStore(&KeychainStore())
{
    setObjectName(QStringLiteral("frmSendEMail"));
    LangText(this, QStringLiteral("Skicka e-post"), QStringLiteral("Send e-mail"));
    edFrom = Named(new QLineEdit, "edFrom");
    btnTo = Named(new QPushButton, "btnTo");
    LangText(btnTo, QStringLiteral("Till..."), QStringLiteral("To..."));
    edTo = Named(new QLineEdit, "edTo");
    edSubject = Named(new QLineEdit, "edSubject");
    clbPages = Named(new QListWidget, "clbPages");
    memMessage = Named(new QPlainTextEdit, "memMessage");
    lvSent = Named(new QTreeWidget, "lvSent");
    lvSent->setRootIsDecorated(false);
    lvSent->setFrameShape(QFrame::Box);
    lvSent->setHeaderLabels({LangText(QStringLiteral("Datum"), QStringLiteral("Date")),
                             LangText(QStringLiteral("Till"), QStringLiteral("To")),
                             LangText(QStringLiteral("Ämne"), QStringLiteral("Subject"))});
    lblStatus = Named(new QLabel, "lblStatus");
    lblSecret = Named(new QLabel, "lblSecret");
    lblSecret->setWordWrap(true);
    lblSecret->hide();
    btnOk = Named(new QPushButton(QStringLiteral("OK")), "btnOk");
    btnOk->setDefault(true);
    btnCancel = Named(new QPushButton(QStringLiteral("Avbryt")), "btnCancel");

    auto* form = new QFormLayout;
    form->addRow(NewLabel("lblFrom", QStringLiteral("Från"), QStringLiteral("From")), edFrom);
    form->addRow(btnTo, edTo);
    form->addRow(NewLabel("lblSubject", QStringLiteral("Ämne"), QStringLiteral("Subject")), edSubject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblStatus, 1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NewLabel("lblPages", QStringLiteral("Bifoga dessa sidor"), QStringLiteral("Include these pages")));
    layout->addWidget(clbPages);
    layout->addWidget(NewLabel("lblMessage", QStringLiteral("Meddelande"), QStringLiteral("Message")));
    layout->addWidget(memMessage, 1);
    layout->addWidget(NewLabel("lblSent", QStringLiteral("Skickade"), QStringLiteral("Sent")));
    layout->addWidget(lvSent, 1);
    layout->addWidget(lblSecret);
    layout->addLayout(buttons);
    resize(560, 640);

    connect(btnTo, &QPushButton::clicked, this, &TfrmSendEMail::PickRecipient);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSendEMail::Send);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSendEMail::reject);
}

TfrmSendEMail::~TfrmSendEMail() = default;

bool TfrmSendEMail::Execute(const QStringList& APages, const std::vector<QIODevice*>& AStreams,
                            const QString& ADocName, const QString& ADocNumber, const QString& AIniFile)
{
    Setup(APages, AStreams, ADocName, ADocNumber, AIniFile);
    return RunModal(*this) == QDialog::Accepted;
}

void TfrmSendEMail::Setup(const QStringList& APages, const std::vector<QIODevice*>& AStreams,
                          const QString& ADocName, const QString& ADocNumber, const QString& AIniFile)
{
    FStreams = AStreams;
    FDocName = ADocName;
    FDocNumber = ADocNumber;
    FIniFile = AIniFile;
    clbPages->clear();
    for (const QString& page : APages) {
        auto* item = new QListWidgetItem(page, clbPages);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    const TMyIniFile ini(AIniFile);
    ini.ReadCheckListBox(clbPages, kIncludeSection, kIncludeKey, true);
    memMessage->setPlainText(DocMailText(ADocName, ADocNumber, ini));
    edFrom->setText(ini.Read(SysVarKeys::MailSenderAddress));
    edSubject->setText(DocMailSubject(ADocName, ADocNumber));
    FillSent();
}

void TfrmSendEMail::FillSent()
{
    lvSent->clear();
    if (!DM1)
        return;
    for (const TMailLogRow& row : ReadMailLog(DM1->tblMail))
        new QTreeWidgetItem(lvSent, {QLocale().toString(row.Date, QLocale::ShortFormat), row.To, row.Subject});
    lvSent->setColumnWidth(0, 150);
    lvSent->resizeColumnToContents(1);
    lvSent->setColumnWidth(2, 150);
}

void TfrmSendEMail::PickRecipient()
{
    TfrmAddresses addresses(this);
    const QString picked = addresses.Execute(true);
    if (!picked.isEmpty())
        edTo->setText(picked);
}

void TfrmSendEMail::reject()
{
    // While sending, "Avbryt" and Escape stop the sending; the dialog stays.
    if (FSender)
        FSender->Cancel();
    else
        QDialog::reject();
}

void TfrmSendEMail::Send()
{
    if (FSender)
        return;
    TMyIniFile ini(FIniFile);
    TSmtpSettings settings = ReadSmtpSettings(ini);
    if (settings.Host.isEmpty()) {
        ErrorDialog(LangText(QStringLiteral("Server för utgående e-post ej angiven"),
                             QStringLiteral("Server for sending e-mail is missing")));
        return;
    }
    if (CheckEdit(edFrom) || CheckEdit(edTo) || CheckEdit(edSubject))
        return;

    TMailMessage message;
    message.From = edFrom->text().trimmed();
    SplitNameAddress(edTo->text(), message.ToName, message.ToAddress);
    message.Subject = edSubject->text();
    message.Text = memMessage->toPlainText();
    for (int i = 0; i < clbPages->count(); ++i)
        if (clbPages->item(i)->checkState() == Qt::Checked && size_t(i) < FStreams.size() && FStreams[size_t(i)])
            message.Attachments.push_back(
                {DocMailAttachmentName(FDocName, i), WholeStream(FStreams[size_t(i)])});

    QString error = MailMessageFault(message);
    if (error.isEmpty() && settings.Auth) {
        const TMailPassword password = LoadMailPassword(ini, settings, *SecretStore);
        settings.Password = password.Password;
        error = password.Error;
        lblSecret->setText(password.Note);
        lblSecret->setVisible(!password.Note.isEmpty());
    }
    if (error.isEmpty() && Transmit(settings, message, error)) {
        if (DM1)
            WriteMailLog(DM1->tblMail, edTo->text(), message.Subject, FDocNumber);
        ini.WriteCheckListBox(clbPages, kIncludeSection, kIncludeKey);
        accept();
        return;
    }
    if (!error.isEmpty()) {
        lblStatus->clear();
        ErrorDialog(DocMailFailedText() + u'\r' + error);
    }
}

bool TfrmSendEMail::Transmit(TSmtpSettings& ASettings, const TMailMessage& AMessage, QString& AError)
{
    FSender = std::make_unique<TSmtpSender>();
    FSender->OnStatus = [this](TSmtpStatus AStatus) {
        QMetaObject::invokeMethod(this, [this, AStatus] { lblStatus->setText(SmtpStatusText(AStatus)); },
                                  Qt::QueuedConnection);
    };
    btnOk->setEnabled(false);
    QEventLoop loop;
    TSmtpResult result;
    std::thread worker([&] {
        try {
            result = FSender->Send(ASettings, AMessage);
        } catch (const std::exception& e) {
            result.Error = QString::fromLocal8Bit(e.what());
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    ASettings.Password.fill(u'\0');
    FSender.reset();
    btnOk->setEnabled(true);
    AError = result.Error;
    if (result.Cancelled) {
        lblStatus->setText(SmtpStatusText(TSmtpStatus::Aborted));
        AError.clear();
    }
    return result.Ok;
}
