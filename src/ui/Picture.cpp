/*
 * A dialog for the logotype picture: a file name, plus its horizontal and vertical position, width
 * and height in centimetres, kept in an ini file. Execute reads these from the file named by
 * AIniFile, previews the picture and returns the name when the dialog is accepted. The "..."
 * button runs a file dialog through OnRunFileDialog and previews the choice. OK writes the
 * settings, and closes the dialog only when every number parses and the write succeeds.
 */
#include "Picture.h"

#include "CommonFuncs.h"
#include "IniFile.h"
#include "LNotaError.h"
#include "LangTextWidgets.h"
#include "StdDialogs.h"
#include "SysVarKeys.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <array>

const QString TfrmPicture::PictureFilter =
    QStringLiteral("Bilder (*.bmp *.png *.jpg);;Alla filer (*.*)");

namespace {

// Sets the object name and returns the same widget, so that creating and naming fit in one
// expression.
template <class W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The label is sized to its text now; labels created without text are sized again in SetTexts.
QLabel* NewLabel(QWidget* parent, const char* name, int x, int y, const QString& text = QString())
{
    auto* label = Named(new QLabel(text, parent), name);
    label->setWordWrap(false);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setGeometry(x, y, w, h);
    return edit;
}

} // namespace

TfrmPicture::TfrmPicture(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPicture"));
    setWindowTitle(QStringLiteral("Bild i document"));
    // The size is fixed because every child is placed with absolute coordinates.
    setFixedSize(423, 312);

    lblFilename = NewLabel(this, "lblFilename", 11, 20);
    edFilename = NewEdit(this, "edFilename", 64, 16, 328, 21);
    Button7 = Named(new QPushButton(QStringLiteral("..."), this), "Button7");
    Button7->setGeometry(395, 16, 23, 21);
    Button7->setAutoDefault(false);
    lblHoriz = NewLabel(this, "lblHoriz", 11, 48);
    edLeft = NewEdit(this, "edLeft", 131, 44, 65, 21);
    NewLabel(this, "lblHorizCm", 199, 48, QStringLiteral("cm"));
    lblWidth = NewLabel(this, "lblWidth", 231, 48);
    edWidth = NewEdit(this, "edWidth", 267, 44, 65, 21);
    NewLabel(this, "lblWidthCm", 335, 48, QStringLiteral("cm"));
    lblVert = NewLabel(this, "lblVert", 11, 72);
    edTop = NewEdit(this, "edTop", 131, 68, 65, 21);
    NewLabel(this, "lblVertCm", 199, 72, QStringLiteral("cm"));
    lblHeight = NewLabel(this, "lblHeight", 231, 72);
    edHeight = NewEdit(this, "edHeight", 267, 68, 65, 21);
    NewLabel(this, "lblHeightCm", 335, 72, QStringLiteral("cm"));
    lblTxtPict = NewLabel(this, "lblTxtPict", 12, 96);

    // A boxed frame around the preview area, which sits 4 pixels inside it.
    Shape1 = Named(new QFrame(this), "Shape1");
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(8, 112, 409, 161);
    Image = Named(new QLabel(this), "Image");
    Image->setGeometry(12, 116, PreviewWidth, PreviewHeight);
    Image->setAlignment(Qt::AlignCenter);

    btnOk = Named(new QPushButton(this), "btnOk");
    btnOk->setGeometry(8, 280, 75, 25);
    btnOk->setDefault(true);
    btnCancel = Named(new QPushButton(this), "btnCancel");
    btnCancel->setGeometry(96, 280, 75, 25);
    btnCancel->setAutoDefault(false);

    dlgOpenPict = Named(new QFileDialog(this), "dlgOpenPict");
    dlgOpenPict->setFileMode(QFileDialog::ExistingFile);
    dlgOpenPict->setAcceptMode(QFileDialog::AcceptOpen);
    dlgOpenPict->setNameFilter(PictureFilter);

    // By default the file dialog runs modally; replacing this function changes how Button7Click
    // gets a choice without touching the click logic.
    OnRunFileDialog = [](QFileDialog& dialog) { return dialog.exec(); };

    connect(Button7, &QPushButton::clicked, this, &TfrmPicture::Button7Click);
    connect(btnOk, &QPushButton::clicked, this, &TfrmPicture::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    SetTexts();
}

void TfrmPicture::SetTexts()
{
    LangText(lblFilename, QStringLiteral("Filnamn"), QStringLiteral("Filename"));
    LangText(lblHoriz, QStringLiteral("Placering, horisontellt"), QStringLiteral("Horizontal position"));
    LangText(lblWidth, QStringLiteral("Bredd"), QStringLiteral("Width"));
    LangText(lblVert, QStringLiteral("Placering, vertikalt"), QStringLiteral("Vertical position"));
    LangText(lblHeight, QStringLiteral("Höjd"), QStringLiteral("Height"));
    LangText(lblTxtPict, QStringLiteral("Bild"), QStringLiteral("Picture"));
    // The labels were created empty, so they must be resized to fit their new texts.
    for (QLabel* label : {lblFilename, lblHoriz, lblWidth, lblVert, lblHeight, lblTxtPict})
        label->adjustSize();
    LangText(btnOk, qfbOk);
    LangText(btnCancel, qfbCancel);
}

void TfrmPicture::ReadSettings()
{
    const TIniFile ini(FIniFile);
    edFilename->setText(ini.Read(SysVarKeys::LogotypeFilename));
    // The four numbers are shown as text through FloatToStr and are parsed back only in
    // WriteSettings.
    edLeft->setText(FloatToStr(ini.Read(SysVarKeys::LogotypeHoriz)));
    edTop->setText(FloatToStr(ini.Read(SysVarKeys::LogotypeVert)));
    edWidth->setText(FloatToStr(ini.Read(SysVarKeys::LogotypeWidth)));
    edHeight->setText(FloatToStr(ini.Read(SysVarKeys::LogotypeHeight)));
}

bool TfrmPicture::LoadPreview(const QString& AFileName)
{
    Image->clear();
    QImageReader reader(AFileName);
    // Orientation metadata stored in the image is applied, so the preview is shown upright.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        ErrorDialog(LangText(QStringLiteral("Kan inte läsa bilden %1\n%2"),
                             QStringLiteral("Unable to read the picture %1\n%2"))
                        .arg(QDir::toNativeSeparators(AFileName), reader.errorString()));
        return false;
    }
    QPixmap pixmap = QPixmap::fromImage(picture);
    // Only a picture larger than the preview area is scaled down, keeping its aspect ratio;
    // smaller ones are shown at their own size.
    if (pixmap.width() > PreviewWidth || pixmap.height() > PreviewHeight)
        pixmap = pixmap.scaled(PreviewWidth, PreviewHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Image->setPixmap(pixmap);
    return true;
}

QString TfrmPicture::Execute(const QString& AIniFile)
{
    FIniFile = AIniFile;
    // Texts are set again on each call, so the current language shows even on a dialog built
    // earlier.
    SetTexts();
    ReadSettings();
    Image->clear();
    // A picture that cannot be read is reported, and the dialog still opens
    // so that another one can be chosen.
    if (QFileInfo(edFilename->text()).isFile())
        LoadPreview(edFilename->text());
    // Centres the dialog on the primary screen's available area, when there is a primary screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Cancel gives an empty string; an accepted dialog can also return an empty name, when the
    // field is empty.
    if (exec() != QDialog::Accepted)
        return {};
    return edFilename->text();
}

void TfrmPicture::Button7Click()
{
    // Opens the file dialog at the name already typed.
    dlgOpenPict->selectFile(edFilename->text());
    if (OnRunFileDialog(*dlgOpenPict) != QDialog::Accepted)
        return;
    const QStringList chosen = dlgOpenPict->selectedFiles();
    if (chosen.isEmpty())
        return;
    // The field gets the absolute path with native separators, while the preview reads the path
    // just as the dialog returned it.
    edFilename->setText(QDir::toNativeSeparators(QFileInfo(chosen.first()).absoluteFilePath()));
    LoadPreview(chosen.first());
}

void TfrmPicture::OkClick()
{
    // The dialog stays open when a number is invalid or the write fails, so the user can correct
    // it.
    if (WriteSettings())
        accept();
}

bool TfrmPicture::WriteSettings()
{
    // A mistyped number would otherwise go to the file as 0 and the logo
    // would vanish from the documents without a word.
    const std::array<QLineEdit*, 4> edits{edLeft, edTop, edWidth, edHeight};
    std::array<double, 4> values{};
    // All four numbers are parsed before anything is written, so a bad one leaves the file as it
    // was.
    for (size_t i = 0; i < edits.size(); ++i) {
        if (!TryStrToFloat(edits[i]->text(), values[i])) {
            ErrorDialog(LangText(QStringLiteral("Ogiltigt tal: %1"), QStringLiteral("Invalid number: %1"))
                            .arg(edits[i]->text()));
            // Focus and selection go to the first invalid field.
            edits[i]->setFocus();
            edits[i]->selectAll();
            return false;
        }
    }
    try {
        TIniFile ini(FIniFile);
        // The five writes are grouped between BeginUpdate and EndUpdate.
        ini.BeginUpdate();
        ini.Write(SysVarKeys::LogotypeFilename, edFilename->text());
        ini.Write(SysVarKeys::LogotypeHoriz, values[0]);
        ini.Write(SysVarKeys::LogotypeVert, values[1]);
        ini.Write(SysVarKeys::LogotypeWidth, values[2]);
        ini.Write(SysVarKeys::LogotypeHeight, values[3]);
        ini.EndUpdate();
    } catch (const ELNotaError& e) {
        // A failure to write is shown, and returning false keeps the dialog open.
        ErrorDialog(e.Message());
        return false;
    }
    return true;
}
