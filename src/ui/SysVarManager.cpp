/*
 * Splits each bound control's field name into section and key at the first dot. Each control kind
 * reads and writes its value through TIniFile, with the control's current value as the default.
 * TSysVarManager keeps no list of controls: every read or write searches its parent's descendants
 * again. EnableLinkedCtrl follows LinkedCtrl pointers from control to control.
 */
#include "SysVarManager.h"

#include <QSet>

namespace {

const QString& NoSection()
{
    // The section used for field names without a dot.
    static const QString section = QStringLiteral("X");
    return section;
}

} // namespace

QString TSysVarControl::Section() const
{
    // Only the first dot splits: "A.B.C" gives section "A" and key "B.C"; ".Port" gives an empty
    // section.
    const qsizetype dot = FFieldname.indexOf(QLatin1Char('.'));
    return dot < 0 ? NoSection() : FFieldname.left(dot);
}

QString TSysVarControl::Key() const
{
    const qsizetype dot = FFieldname.indexOf(QLatin1Char('.'));
    return dot < 0 ? FFieldname : FFieldname.mid(dot + 1);
}

void TSysVarEdit::ReadValue(const TIniFile& ini)
{
    setText(ini.ReadString(Section(), Key(), text()));
}

void TSysVarEdit::WriteValue(TIniFile& ini) const
{
    ini.WriteString(Section(), Key(), text());
}

void TSysVarCheckBox::ReadValue(const TIniFile& ini)
{
    setChecked(ini.ReadBool(Section(), Key(), isChecked()));
}

void TSysVarCheckBox::WriteValue(TIniFile& ini) const
{
    ini.WriteBool(Section(), Key(), isChecked());
}

void TSysVarSpinEdit::ReadValue(const TIniFile& ini)
{
    setValue(ini.ReadInteger(Section(), Key(), value()));
}

void TSysVarSpinEdit::WriteValue(TIniFile& ini) const
{
    ini.WriteInteger(Section(), Key(), value());
}

void TSysVarComboBox::ReadValue(const TIniFile& ini)
{
    setCurrentIndex(ini.ReadInteger(Section(), Key(), currentIndex()));
}

void TSysVarComboBox::WriteValue(TIniFile& ini) const
{
    ini.WriteInteger(Section(), Key(), currentIndex());
}

TSysVarManager::TSysVarManager(QWidget* owner)
    : QObject(owner)
{
}

QList<TSysVarControl*> TSysVarManager::BoundControls() const
{
    QList<TSysVarControl*> controls;
    // A manager without a parent finds nothing; findChildren searches all depths.
    if (QObject* owner = parent())
        for (QWidget* widget : owner->findChildren<QWidget*>())
            if (auto* control = dynamic_cast<TSysVarControl*>(widget))
                controls.append(control);
    return controls;
}

void TSysVarManager::ReadIni()
{
    const TIniFile ini(IniFileName);
    for (TSysVarControl* control : BoundControls())
        control->ReadValue(ini);
}

void TSysVarManager::WriteIni()
{
    TIniFile ini(IniFileName);
    // All controls are written through one TIniFile between BeginUpdate and EndUpdate.
    ini.BeginUpdate();
    for (TSysVarControl* control : BoundControls())
        control->WriteValue(ini);
    ini.EndUpdate();
}

void TSysVarManager::EnableLinkedCtrl(QWidget* ctrl, bool enable)
{
    // The set ends cycles: with A linked to B and B linked to A, each is toggled once. A control
    // that is not bound is still toggled, but the chain stops there.
    QSet<QWidget*> passed;
    while (ctrl && !passed.contains(ctrl)) {
        passed.insert(ctrl);
        ctrl->setEnabled(enable);
        const auto* bound = dynamic_cast<const TSysVarControl*>(ctrl);
        ctrl = bound ? bound->LinkedCtrl() : nullptr;
    }
}
