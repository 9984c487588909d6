#pragma once
// "Lastnota Online": logs in to the maker's web service and uploads the
// registers, the saved waybills and CMR notes and part of the settings,
// one request per data set, with a one-line report for each.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TOnlineClient;

class TLastnotaOnlineForm : public QDialog {
    Q_OBJECT
public:
    explicit TLastnotaOnlineForm(QWidget* AParent = nullptr);
    ~TLastnotaOnlineForm() override;

    // The service; from the setting [Online] Url of "SysVar.ini", https by default.
    QString ServiceUrl;
    // Certificate authorities to trust besides the system's ("" for none).
    QString CaFile;
    // How long a request may wait for an answer.
    int LoginResponseMs = 15000;
    int UploadResponseMs = 300000;

    void Connect();  // "Anslut"
    void Transfer(); // "Överför data"

    QLineEdit* edUser;
    QLineEdit* edPassword;
    QPushButton* btnConnect;
    QPushButton* btnTransfer;
    QPushButton* btnClose;
    QLabel* lblStatus;
    QLabel* lblLink;

private:
    void setStatus(const QString& AText, bool AError);
    TOnlineClient client(int AResponseMs) const;
    QString FUser;
    QString FPassword;
};

// The default service address.
extern const char* const kOnlineServiceUrl;
