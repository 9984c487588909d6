#pragma once
// Option controls bound to settings-file keys. Each control names its key as
// section, ".", key ("Mail.SMTP_Port"); a name without "." has the section
// "X". A TSysVarManager, child of the options form, reads every bound control
// of that form from its IniFileName and writes them back:
// edit = text, check box = "1"/"0", spin box and combo box = integer.

#include "IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QSpinBox>

// What the four control kinds add to the Qt control they are.
class TSysVarControl {
public:
    virtual ~TSysVarControl() = default;

    const QString& Fieldname() const { return FFieldname; }
    void SetFieldname(const QString& fieldname) { FFieldname = fieldname; }
    QWidget* LinkedCtrl() const { return FLinkedCtrl; }
    void SetLinkedCtrl(QWidget* ctrl) { FLinkedCtrl = ctrl; }

    QString Section() const;
    QString Key() const;

    // The stored value, with the control's current value as default.
    virtual void ReadValue(const TIniFile& ini) = 0;
    virtual void WriteValue(TIniFile& ini) const = 0;

private:
    QString FFieldname;
    QPointer<QWidget> FLinkedCtrl;
};

class TSysVarEdit : public QLineEdit, public TSysVarControl {
public:
    using QLineEdit::QLineEdit;
    void ReadValue(const TIniFile& ini) override;
    void WriteValue(TIniFile& ini) const override;
};

class TSysVarCheckBox : public QCheckBox, public TSysVarControl {
public:
    using QCheckBox::QCheckBox;
    void ReadValue(const TIniFile& ini) override;
    void WriteValue(TIniFile& ini) const override;
};

class TSysVarSpinEdit : public QSpinBox, public TSysVarControl {
public:
    using QSpinBox::QSpinBox;
    void ReadValue(const TIniFile& ini) override;
    void WriteValue(TIniFile& ini) const override;
};

class TSysVarComboBox : public QComboBox, public TSysVarControl {
public:
    using QComboBox::QComboBox;
    void ReadValue(const TIniFile& ini) override;
    void WriteValue(TIniFile& ini) const override;
};

class TSysVarManager : public QObject {
public:
    // owner: the form whose bound controls (at any depth) are read and written.
    explicit TSysVarManager(QWidget* owner);

    QString IniFileName;

    void ReadIni();
    void WriteIni(); // throws ELNotaError when the file cannot be written

    // Enables or disables ctrl and the chain of controls linked from it; the
    // chain ends at a control without link, one that is no bound control, or
    // one already passed.
    static void EnableLinkedCtrl(QWidget* ctrl, bool enable);

private:
    QList<TSysVarControl*> BoundControls() const;
};
