#pragma once
// The options dialog ("Inställningar"): every setting of the data folder on
// eight pages chosen from a list. The own company, document, mail and
// delivery-note-number controls are bound to "SysVar.ini" through the
// settings binder; the number series, labels, CMR and document appearance
// live in their own files and are read and written here. Every file is
// written key by key through TIniFile, so keys this dialog does not know
// (another workstation's, a later version's) stay as they are.

#include "SysVarManager.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TLogoBox;
class TSecretStore;

class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    enum TPage { pgGeneral, pgDocument, pgMail, pgLabels, pgDatabase, pgWaybill, pgCMR, pgDeliveryNote, PageCount };

    explicit TfrmOptions(QWidget* AParent = nullptr);
    ~TfrmOptions() override;

    // True when closed with OK. ANeedRestart: the database path was changed;
    // ProgDataPath and ProgDocPath then already hold the new one.
    bool Execute(bool& ANeedRestart);

    // The database-path dialog without its not-found text: a folder, or ""
    // when the user gave up. Unset, "..." is disabled.
    std::function<QString()> OnAskDataPath;
    // The picture dialog for one document's settings file: the confirmed
    // picture file, or "". TfrmPicture unless replaced.
    std::function<QString(const QString& AIniFile)> OnChoosePicture;
    // Where the SMTP password is kept; the user's secret store unless set.
    TSecretStore* SecretStore = nullptr;

    // The steps of Execute, for a caller that shows the dialog itself.
    void FormShow();
    // Runs the checks and, when they pass, writes every file and accepts.
    void OkClick();

    QListWidget* lbPages = nullptr;
    QStackedWidget* pcPages = nullptr;
    TSysVarManager* SysVarManager = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // "Allmänt"
    TSysVarEdit* edSenderName = nullptr;
    TSysVarEdit* edSenderAddress = nullptr;
    TSysVarEdit* edSenderZip = nullptr;
    TSysVarEdit* edSenderCity = nullptr;
    TSysVarEdit* edSenderCountry = nullptr;
    TSysVarEdit* edSenderPhone = nullptr;
    TSysVarEdit* edSenderFax = nullptr;
    TSysVarEdit* edSenderEMail = nullptr;
    TSysVarEdit* edSenderGAN = nullptr;
    TSysVarEdit* edSenderPallregNo = nullptr;
    TSysVarEdit* edSenderCarrier1 = nullptr;

    // "Dokument"
    TSysVarSpinEdit* seDecimalsWeight = nullptr;
    TSysVarSpinEdit* seDecimalsSumWeight = nullptr;
    TSysVarSpinEdit* seDecimalsVolume = nullptr;
    TSysVarSpinEdit* seDecimalsSumVolume = nullptr;
    TSysVarComboBox* cbLanguage = nullptr;
    TSysVarCheckBox* cbSeekSender = nullptr;
    TSysVarCheckBox* cbSeekReceiver = nullptr;
    TSysVarCheckBox* cbSeekGoods = nullptr;

    // "E-post"
    TSysVarEdit* edMailServer = nullptr;
    TSysVarEdit* edMailPort = nullptr;
    TSysVarComboBox* cbMailSecurity = nullptr;
    TSysVarCheckBox* cbMailAuth = nullptr;
    TSysVarEdit* edMailAccount = nullptr;
    QLineEdit* edMailPassword = nullptr; // kept in the secret store only
    TSysVarEdit* edMailSenderName = nullptr;
    TSysVarEdit* edMailSenderAddress = nullptr;
    QPushButton* btnTestSmtp = nullptr;
    QLabel* lblTestSmtp = nullptr;

    // "Etikett"
    QLineEdit* edOrgNumber = nullptr;
    QLineEdit* edLabelLogo = nullptr;
    QPushButton* btnLabelLogo = nullptr;
    QLineEdit* edLabelHoriz = nullptr;
    QLineEdit* edLabelVert = nullptr;
    QLineEdit* edLabelWidth = nullptr;
    QLineEdit* edLabelHeight = nullptr;
    QCheckBox* cbOneLabelPerRow = nullptr;

    // "Databas"
    QCheckBox* cbManualPath = nullptr;
    QLabel* lblPath = nullptr;
    QLineEdit* edPath = nullptr;
    QPushButton* btnPath = nullptr;
    QPushButton* btnCreateDatabase = nullptr;

    // "Lastnota"
    QLineEdit* edFirstNumber = nullptr;
    QLineEdit* edNumberCount = nullptr;
    QLineEdit* edCurrentNumber = nullptr;
    QPushButton* btnNewSeries = nullptr;
    QSpinBox* seWaybillZoom = nullptr;
    QSpinBox* seWaybillFontSize = nullptr;
    QCheckBox* cbWaybillBold = nullptr;
    TSysVarCheckBox* cbMultWeightVolume = nullptr;
    TLogoBox* WaybillLogo = nullptr;

    // "CMR"
    QSpinBox* seCMRZoom = nullptr;
    QSpinBox* seCMRFontSize = nullptr;
    QCheckBox* cbCMRBold = nullptr;
    QComboBox* cbLangLine1 = nullptr;
    QComboBox* cbLangLine2 = nullptr;
    QComboBox* cbLangCol[4] = {};
    QLabel* lblLanguagesNote = nullptr; // why only German and English are offered
    TLogoBox* CMRLogo = nullptr;

    // "Följesedel"
    QLineEdit* edDeliveryNoteFile = nullptr;
    QPushButton* btnDeliveryNoteFile = nullptr;
    TSysVarSpinEdit* seDeliveryNoteNumber = nullptr;
    QSpinBox* seDeliveryNoteZoom = nullptr;
    QSpinBox* seDeliveryNoteFontSize = nullptr;
    QCheckBox* cbDeliveryNoteBold = nullptr;
    TLogoBox* DeliveryNoteLogo = nullptr;

private:
    QWidget* BuildGeneralPage();
    QWidget* BuildDocumentPage();
    QWidget* BuildMailPage();
    QWidget* BuildLabelsPage();
    QWidget* BuildDatabasePage();
    QWidget* BuildWaybillPage();
    QWidget* BuildCMRPage();
    QWidget* BuildDeliveryNotePage();

    void ReadOwnKeys();
    void ReadCMRLanguages();
    void ReadMailPassword();
    void WriteOwnKeys();
    void WriteMailPassword();
    // The closing checks; false (after the message) when one failed.
    bool CheckFields();

    void SecurityChosen(int AIndex);
    void TestSmtpClick();
    void CreateDatabaseClick();
    void NewSeriesClick();
    void ShowNumberSeries();
    QString SmtpKeyNow() const;

    TSecretStore& Store();

    QString FPathAtOpening; // lower case
    QString FSeriesAtOpening[3];
    int FDeliveryNoteNumberAtOpening = 0;
    bool FLanguagesRead = false; // the CMR boxes offer the workbook's languages
    QString FPasswordAtOpening;
    QString FSecretKeyAtOpening;
    std::unique_ptr<TSecretStore> FOwnStore;
};
