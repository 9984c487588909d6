#pragma once
// The logo of one document kind on the options dialog: a preview of the
// picture named in the section "Logotype" of the document's settings file,
// "Välj bild..." through the picture dialog and "Ta bort bild". Both buttons
// write the settings file at once; cancelling the options keeps that.

#include <QGroupBox>

#include <functional>

class QLabel;
class QPushButton;

class TLogoBox : public QGroupBox {
public:
    // AIniName: the document's settings file in the data folder.
    TLogoBox(const QString& AIniName, QWidget* AParent);

    // The picture dialog; unset, "Välj bild..." is disabled.
    std::function<QString(const QString& AIniFile)>* OnChoosePicture = nullptr;

    // Shows the stored picture. One that exists but cannot be loaded is
    // cleared from the settings file.
    void ReadLogo();
    void SelectClick();
    void RemoveClick();

    QLabel* imgPreview;
    QPushButton* btnSelect;
    QPushButton* btnRemove;

private:
    bool Load(const QString& AFileName);
    QString IniFile() const;

    QString FIniName;
};
