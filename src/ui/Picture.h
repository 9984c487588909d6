#pragma once
// The picture dialog of a document's logo: the picture file and where it
// stands on the page, in centimetres, kept in the section "Logotype" of the
// document's settings file. Nothing is kept between uses: every Execute
// reads the file anew and OK writes it back.

#include <QDialog>

#include <functional>

class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmPicture : public QDialog {
    Q_OBJECT
public:
    // The chooser's filter, the same in both languages.
    static const QString PictureFilter;
    // The preview area; larger pictures are scaled down into it.
    static constexpr int PreviewWidth = 401;
    static constexpr int PreviewHeight = 153;

    explicit TfrmPicture(QWidget* parent = nullptr);

    // Shows the dialog for the settings file AIniFile (a full path) and
    // returns the picture file name confirmed with OK; "" when cancelled.
    QString Execute(const QString& AIniFile);

    // The "..." button: picks a picture file with dlgOpenPict.
    void Button7Click();

    // Runs the file chooser modally; tests put in one that answers at once.
    std::function<int(QFileDialog& ADialog)> OnRunFileDialog;

    QLabel* lblFilename;
    QLineEdit* edFilename;
    QPushButton* Button7;
    QLabel* lblHoriz;
    QLineEdit* edLeft;
    QLabel* lblWidth;
    QLineEdit* edWidth;
    QLabel* lblVert;
    QLineEdit* edTop;
    QLabel* lblHeight;
    QLineEdit* edHeight;
    QLabel* lblTxtPict;
    QFrame* Shape1;
    QLabel* Image;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QFileDialog* dlgOpenPict;

private:
    void SetTexts();
    void ReadSettings();
    // Shows the picture in the preview; an error message and an empty
    // preview when the file cannot be read as a picture.
    bool LoadPreview(const QString& AFileName);
    // The OK button: every number must read, then the settings are written;
    // the dialog stays open when either fails.
    void OkClick();
    bool WriteSettings();

    QString FIniFile;
};
