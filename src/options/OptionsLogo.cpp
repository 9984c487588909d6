/*
 * Shows and changes the logo picture of one document kind. The box reads the file name from the
 * LogotypeFilename key of its own settings file, previews the picture scaled into a fixed frame,
 * and enables removal only while a picture is shown. ReadLogo must run after OnChoosePicture is
 * set, because it decides then whether the select button is enabled. Selecting hands the settings
 * file's path to the callback and previews the file name it returns. Removing clears the key at
 * once, and write failures are shown in an error dialog rather than thrown.
 */
#include "OptionsLogo.h"

#include "LangText.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Fixed preview frame; Load scales each picture to fit inside it and keeps its aspect ratio.
constexpr int PreviewWidth = 200;
constexpr int PreviewHeight = 80;

} // namespace

TLogoBox::TLogoBox(const QString& AIniName, QWidget* AParent)
    : QGroupBox(LangText(QStringLiteral("Logotyp"), QStringLiteral("Logotype")), AParent), FIniName(AIniName)
{
    imgPreview = new QLabel(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setFixedSize(PreviewWidth, PreviewHeight);
    imgPreview->setFrameShape(QFrame::Box);
    imgPreview->setAlignment(Qt::AlignCenter);
    btnSelect = new QPushButton(LangText(QStringLiteral("Välj bild..."), QStringLiteral("Select picture...")), this);
    btnRemove = new QPushButton(LangText(QStringLiteral("Ta bort bild"), QStringLiteral("Remove picture")), this);
    btnRemove->setEnabled(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnRemove);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(imgPreview);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(btnSelect, &QPushButton::clicked, this, [this] { SelectClick(); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { RemoveClick(); });
}

QString TLogoBox::IniFile() const
{
    return ProgDataPath + FIniName;
}

// When the file cannot be decoded, it returns false without touching the preview, so the previous
// picture and button state stay.
bool TLogoBox::Load(const QString& AFileName)
{
    QPixmap picture;
    if (!picture.load(AFileName))
        return false;
    imgPreview->setPixmap(picture.scaled(imgPreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    btnRemove->setEnabled(true);
    return true;
}

void TLogoBox::ReadLogo()
{
    // Both the pointer and the std::function it points to must be set; if either is missing, the
    // button is disabled.
    btnSelect->setEnabled(OnChoosePicture && *OnChoosePicture);
    imgPreview->clear();
    btnRemove->setEnabled(false);
    const QString file = TIniFile(IniFile()).Read(SysVarKeys::LogotypeFilename);
    // Stops when nothing is stored, when the named file does not exist (the key is kept), or when
    // the picture loads. Only an existing file that fails to load reaches the clearing below.
    if (file.isEmpty() || !QFileInfo(file).isFile() || Load(file))
        return;
    try {
        // The write error is reported, not thrown, because ReadOwnKeys calls this while it fills
        // the dialog.
        TIniFile(IniFile()).Write(SysVarKeys::LogotypeFilename, QString());
    } catch (const ELNotaError& error) {
        ErrorDialog(error.Message());
    }
}

void TLogoBox::SelectClick()
{
    if (!OnChoosePicture || !*OnChoosePicture)
        return;
    const QString file = (*OnChoosePicture)(IniFile());
    // An empty name means nothing was chosen and is not an error. A name that cannot be loaded
    // leaves the old preview and is reported.
    if (!file.isEmpty() && !Load(file))
        ErrorDialog(LangText(QStringLiteral("Bilden \"%1\" kan inte visas."),
                             QStringLiteral("The picture \"%1\" cannot be shown."))
                        .arg(file));
}

void TLogoBox::RemoveClick()
{
    // The preview is cleared before the write, so it stays empty even when the write fails and
    // only the error is shown.
    imgPreview->clear();
    btnRemove->setEnabled(false);
    try {
        TIniFile(IniFile()).Write(SysVarKeys::LogotypeFilename, QString());
    } catch (const ELNotaError& error) {
        ErrorDialog(error.Message());
    }
}
