#pragma once
// "Skicka e-post": the chosen pages of a document as PDF attachments of one
// e-mail, sent through the data folder's SMTP server. The sending runs on a
// thread of its own while the dialog shows its steps and can cancel it;
// each mail sent is logged in the mail table, which the dialog lists.

#include <QDialog>
#include <QStringList>

#include <memory>
#include <vector>

class QIODevice;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class TSecretStore;
class TSmtpSender;
struct TMailMessage;
struct TSmtpSettings;

class TfrmSendEMail : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSendEMail(QWidget* AParent = nullptr);
    ~TfrmSendEMail() override;

    // APages and AStreams are parallel: each page's name and its PDF, read
    // from the start whatever the stream's position; the caller keeps the
    // streams. AIniFile is the data folder's "SysVar.ini". True when the
    // mail was sent.
    bool Execute(const QStringList& APages, const std::vector<QIODevice*>& AStreams, const QString& ADocName,
                 const QString& ADocNumber, const QString& AIniFile);
    // Fills the dialog as Execute does, without showing it.
    void Setup(const QStringList& APages, const std::vector<QIODevice*>& AStreams, const QString& ADocName,
               const QString& ADocNumber, const QString& AIniFile);

    // Where the SMTP password is kept; the user's secret store unless
    // replaced.
    TSecretStore* SecretStore;

    QLineEdit* edFrom;
    QPushButton* btnTo;
    QLineEdit* edTo;
    QLineEdit* edSubject;
    QListWidget* clbPages;
    QPlainTextEdit* memMessage;
    QTreeWidget* lvSent;
    QLabel* lblStatus;
    QLabel* lblSecret; // what the user should know about the password
    QPushButton* btnOk;
    QPushButton* btnCancel;

public slots:
    void reject() override;

private:
    void FillSent();
    void PickRecipient();
    void Send();
    // The sending on its thread; the dialog's events go on meanwhile.
    bool Transmit(TSmtpSettings& ASettings, const TMailMessage& AMessage, QString& AError);

    std::vector<QIODevice*> FStreams;
    QString FDocName;
    QString FDocNumber;
    QString FIniFile;
    std::unique_ptr<TSmtpSender> FSender; // while sending
};
