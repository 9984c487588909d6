/*
 * Logs in to the online service and uploads the registers, the saved documents and part of the
 * settings. Connect posts a JSON login; on an ok answer it keeps the user and password and enables
 * Transfer, so Transfer runs with credentials from a successful connect. Transfer walks kDataSets
 * in order and sends each set as one multipart request, carrying a Basic authorization built from
 * those credentials. It then sends the [Sender] and [Doc] sections of the settings file. Each
 * request gets its own TOnlineClient from client(), and every outcome adds one line to a report
 * shown in the status label.
 */
#include "LastnotaOnline.h"

#include "DM.h"
#include "DbFiles.h"
#include "IniFile.h"
#include "OnlineClient.h"
#include "XmlExport.h"
#include "ZipArchive.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Used when SysVar.ini has no [Online] Url.
const char* const kOnlineServiceUrl = "https://online.lastnota.se";

namespace {

// One uploaded data set. Label starts its report line and Path ends the request path after
// "import/". Table is the TDM1 member to export, and Root and Row name the XML elements.
struct TDataSet {
    const char* Label;
    const char* Path;
    TDbTable TDM1::*Table;
    const char* Root;
    const char* Row;
    const char* Folder; // the saved documents sent with the rows, or nullptr
};

// Sent in this order. The four registers send a schema part and their data. The waybill and CMR
// sets send no schema but add a zip of their saved documents from the named folder.
const TDataSet kDataSets[] = {
    {"Mottagare", "recipients", &TDM1::tblReceivers, "Receivers", "Receiver", nullptr},
    {"Godsavsändare", "senders", &TDM1::tblSenders, "Senders", "Sender", nullptr},
    {"Gods", "cargo", &TDM1::tblItems, "Items", "Item", nullptr},
    {"Farligt gods", "farligtgods", &TDM1::tblWaybillDan, "WaybillDans", "WaybillDan", nullptr},
    {"Lastnotor", "waybill", &TDM1::tblWaybill, "Waybills", "Waybill", "Lastnota"},
    {"CMR", "cmr", &TDM1::tblCMR, "CMRs", "CMR", "CMR"},
};

const QString kApi = QStringLiteral("/api/desktop/");

// Every *.xml directly in the folder, zipped under "folder/name".
QByteArray documentsZip(const QString& AData, const QString& AFolder)
{
    // A missing folder still yields a zip, an empty one, so the files part is sent for every
    // document set. Only plain files are taken, in name order.
    TZipWriter zip;
    const QString dir = DbFiles::ResolveEntry(AData, AFolder);
    const QDir folder(dir);
    if (folder.exists())
        for (const QString& name : folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            zip.AddFile(AFolder + '/' + name, folder.filePath(name));
    return zip.Close();
}

// Builds an ini text of only the [Sender] and [Doc] sections, each line ending in CRLF. A section
// with no keys still gets its header. For example, a single key Name=X under Sender gives
// "[Sender]\r\nName=X\r\n[Doc]\r\n".
QByteArray settingsText(const QString& AFile)
{
    const TIniFile ini(AFile);
    QString text;
    for (const QString& section : {QStringLiteral("Sender"), QStringLiteral("Doc")}) {
        text += '[' + section + QStringLiteral("]\r\n");
        for (const QString& key : ini.ReadSection(section))
            text += key + '=' + ini.ReadString(section, key, QString()) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

} // namespace

TLastnotaOnlineForm::TLastnotaOnlineForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("LastnotaOnlineForm"));
    setWindowTitle(QStringLiteral("Lastnota Online"));
    // With no data module the file is resolved against an empty data folder. A missing setting
    // gives the default address.
    ServiceUrl = TIniFile(DbFiles::ResolveEntry(DM1 ? DM1->DataPath : QString(), QStringLiteral("SysVar.ini")))
                     .ReadString(QStringLiteral("Online"), QStringLiteral("Url"), QString::fromLatin1(kOnlineServiceUrl));
    edUser = new QLineEdit;
    edUser->setObjectName(QStringLiteral("edUser"));
    edPassword = new QLineEdit;
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    btnConnect = new QPushButton(QStringLiteral("Anslut"));
    btnConnect->setObjectName(QStringLiteral("btnConnect"));
    btnConnect->setDefault(true);
    btnTransfer = new QPushButton(QStringLiteral("Överför data"));
    btnTransfer->setObjectName(QStringLiteral("btnTransfer"));
    btnTransfer->setEnabled(false);
    btnClose = new QPushButton(QStringLiteral("Stäng"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    lblStatus = new QLabel;
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    lblLink = new QLabel(QStringLiteral("<a href=\"https://www.lastnota.se\">www.lastnota.se</a>"));
    lblLink->setObjectName(QStringLiteral("lblLink"));
    lblLink->setOpenExternalLinks(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Användarnamn")), 0, 0);
    grid->addWidget(edUser, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kod/lösenord")), 1, 0);
    grid->addWidget(edPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnConnect);
    buttons->addWidget(btnTransfer);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->addWidget(lblStatus, 3, 0, 1, 2);
    auto* link = new QHBoxLayout;
    link->addWidget(new QLabel(QStringLiteral("Öppna webbsida")));
    link->addWidget(lblLink, 1);
    grid->addLayout(link, 4, 0, 1, 2);

    connect(btnConnect, &QPushButton::clicked, this, &TLastnotaOnlineForm::Connect);
    connect(btnTransfer, &QPushButton::clicked, this, &TLastnotaOnlineForm::Transfer);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TLastnotaOnlineForm::~TLastnotaOnlineForm()
{
    // The password lives only as long as the dialog.
    FPassword.fill(QChar(' '));
}

// A fresh client for each request. Connect passes LoginResponseMs, the uploads pass
// UploadResponseMs, and CaFile is set each time.
TOnlineClient TLastnotaOnlineForm::client(int AResponseMs) const
{
    TOnlineClient c(ServiceUrl);
    c.CaFile = CaFile;
    c.ResponseTimeoutMs = AResponseMs;
    return c;
}

void TLastnotaOnlineForm::setStatus(const QString& AText, bool AError)
{
    lblStatus->setStyleSheet(AError ? QStringLiteral("color: red;") : QStringLiteral("color: green;"));
    lblStatus->setText(AText);
    // Paints at once, because the requests that follow block the event loop. Without this the text
    // would not appear until they finish.
    lblStatus->repaint();
}

void TLastnotaOnlineForm::Connect()
{
    // The user name is trimmed; the password is taken exactly as typed.
    const QString user = edUser->text().trimmed();
    const QString password = edPassword->text();
    if (user.isEmpty() || password.isEmpty()) {
        setStatus(QStringLiteral("Ange användarnamn och lösenord."), true);
        return;
    }
    btnConnect->setEnabled(false);
    // Transfer is off during the attempt and is enabled again only on success, so a failed
    // reconnect also blocks uploads.
    btnTransfer->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setStatus(QStringLiteral("Ansluter..."), false);
    try {
        // The credentials are stored only when Ok() holds: HTTP 200 with a JSON object whose "ok"
        // is true.
        const TOnlineAnswer answer = client(LoginResponseMs).PostJson(kApi + QStringLiteral("connect"),
                                                                      OnlineLoginJson(user, password));
        if (answer.Ok()) {
            FUser = user;
            FPassword = password;
            btnTransfer->setEnabled(true);
            const QString company = answer.Text("company");
            setStatus(company.isEmpty() ? QStringLiteral("Ansluten.")
                                        : QStringLiteral("Ansluten (%1).").arg(company),
                      false);
        } else {
            // Error prefers the server's "error" text and otherwise falls back to the message
            // holding the HTTP status, e.g. 401.
            setStatus(answer.Error(QStringLiteral("Anslutningen misslyckades (HTTP %1).").arg(answer.Status)), true);
        }
    } catch (const std::exception& e) {
        setStatus(QStringLiteral("Kunde inte nå servern: ") + QString::fromUtf8(e.what()), true);
    }
    // Reached after success, refusal or a caught exception, so the cursor and the Connect button
    // are restored in each of those cases.
    QApplication::restoreOverrideCursor();
    btnConnect->setEnabled(true);
}

void TLastnotaOnlineForm::Transfer()
{
    // All three buttons stay off until the end, so the dialog cannot be closed, and no second
    // transfer started, while requests run.
    for (QPushButton* b : {btnConnect, btnTransfer, btnClose})
        b->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setStatus(QStringLiteral("Överför..."), false);
    QString report;
    bool failed = false;
    // Built once from the credentials Connect stored, and sent with every upload below.
    const QByteArray authorization = BasicAuthorization(FUser, FPassword);
    // Adds a report line. failed only ever turns true, so one failed set keeps the final status
    // red.
    const auto line = [&](const QString& AText, bool AFailed) {
        report += AText + QStringLiteral("\r\n");
        failed = failed || AFailed;
    };
    for (const TDataSet& set : kDataSets) {
        const QString label = QString::fromUtf8(set.Label);
        try {
            // Closed tables are opened so they can be exported.
            TDbTable* table = &(DM1->*set.Table);
            if (!table->Active())
                table->Open();
            QList<TOnlinePart> parts;
            if (!set.Folder)
                parts << TOnlinePart{QStringLiteral("schema"),
                                     DataSetToXmlSchema(table, QString::fromLatin1(set.Root), QString::fromLatin1(set.Row)).toUtf8(),
                                     {}, {}};
            parts << TOnlinePart{QStringLiteral("data"),
                                 DataSetToZippedXml(table, QString::fromLatin1(set.Root), QString::fromLatin1(set.Row),
                                                    QStringLiteral("data.xml"))->data(),
                                 QStringLiteral("data.zip"), QStringLiteral("application/zip")};
            if (set.Folder)
                parts << TOnlinePart{QStringLiteral("files"), documentsZip(DM1->DataPath, QString::fromLatin1(set.Folder)),
                                     QStringLiteral("files.zip"), QStringLiteral("application/zip")};
            const TOnlineAnswer answer =
                client(UploadResponseMs).PostForm(kApi + QStringLiteral("import/") + set.Path, parts, authorization);
            if (answer.Ok()) {
                // For example, "Gods: 40 av 42 sparade" when the server imported 40 of 42 rows. A
                // missing number reads as 0.
                QString text = QStringLiteral("%1: %2 av %3 sparade")
                                   .arg(label).arg(answer.Number("imported")).arg(answer.Number("rows"));
                // Documents the server found without a file are counted only for the document
                // sets.
                if (set.Folder && answer.Number("missingFile") > 0)
                    text += QStringLiteral(" (%1 utan fil)").arg(answer.Number("missingFile"));
                line(text, false);
            } else {
                line(label + QStringLiteral(": ") + answer.Error(QStringLiteral("HTTP %1").arg(answer.Status)), true);
            }
        } catch (const std::exception& e) {
            // A failure in one set is reported, and the loop goes on with the next.
            line(label + QStringLiteral(": ") + QString::fromUtf8(e.what()), true);
        }
        // Updated after each set, so the user sees progress during the long uploads.
        setStatus(report.trimmed(), failed);
    }
    const QString settings = QStringLiteral("Inställningar");
    const QString sysVar = DbFiles::ResolveEntry(DM1->DataPath, QStringLiteral("Sysvar.ini"));
    // A missing settings file is noted but does not count as a failure.
    if (!QFileInfo::exists(sysVar)) {
        line(QStringLiteral("Inställningar: ingen Sysvar.ini hittades"), false);
    } else {
        try {
            const TOnlineAnswer answer = client(UploadResponseMs).PostForm(
                kApi + QStringLiteral("import/settings"), {{QStringLiteral("ini"), settingsText(sysVar), {}, {}}},
                authorization);
            if (answer.Ok())
                line(QStringLiteral("Inställningar: %1 värden sparade").arg(answer.Number("saved")), false);
            else
                line(settings + QStringLiteral(": ") + answer.Error(QStringLiteral("HTTP %1").arg(answer.Status)), true);
        } catch (const std::exception& e) {
            line(settings + QStringLiteral(": ") + QString::fromUtf8(e.what()), true);
        }
    }
    setStatus(report.trimmed(), failed);
    QApplication::restoreOverrideCursor();
    for (QPushButton* b : {btnConnect, btnTransfer, btnClose})
        b->setEnabled(true);
}
