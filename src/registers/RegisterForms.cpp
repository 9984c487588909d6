/*
 * Holds the helpers the property dialogs build their forms with: binding a control to a table
 * field, labelled edits in a two-column grid, Tab handling for multi-line text, and lookups of a
 * row by id or by name.
 */
#include "RegisterForms.h"

#include "DbTable.h"
#include "KeyHook.h"
#include "LangText.h"
#include "LangTextWidgets.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>

QString FieldFullText(int AMaxLength)
{
    return LangText(QStringLiteral("Fältet rymmer högst %1 tecken."),
                    QStringLiteral("The field holds at most %1 characters."))
        .arg(AMaxLength);
}

void BindControl(QWidget* AControl, const TDbField* AField, int ATag)
{
    // Every control takes the field name as object name and ATag as its Tag property; only line
    // edits on a string field with a positive size also get a length limit.
    AControl->setObjectName(AField->FieldName());
    AControl->setProperty("Tag", ATag);
    auto* edit = qobject_cast<QLineEdit*>(AControl);
    if (!edit || AField->DataType() != TDbFieldType::ftString || AField->Size() <= 0)
        return;
    edit->setMaxLength(AField->Size());
    // inputRejected can fire for other refused input too, so the tip only shows once the text is
    // at the limit: a 30-character field shows it on the 31st key.
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit] {
        if (edit->text().size() >= edit->maxLength())
            QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())),
                               FieldFullText(edit->maxLength()), edit);
    });
}

void LeaveWithTab(QPlainTextEdit* AMemo)
{
    AMemo->setTabChangesFocus(true);
    // Plain Tab moves focus through setTabChangesFocus; only exactly Ctrl+Tab, with no other
    // modifier, is taken by the hook and types a tab.
    InstallKeyHook(AMemo, [AMemo](QKeyEvent* event) {
        if (event->key() != Qt::Key_Tab || event->modifiers() != Qt::ControlModifier)
            return false;
        AMemo->insertPlainText(QStringLiteral("\t"));
        return true;
    });
}

QLabel* AddFormLabel(QGridLayout* AGrid, int ARow, const QString& ATxtSVE, const QString& ATxtENG)
{
    auto* label = new QLabel;
    LangText(label, ATxtSVE, ATxtENG);
    AGrid->addWidget(label, ARow, 0);
    return label;
}

QLineEdit* AddBoundEdit(QGridLayout* AGrid, int ARow, const QString& ATxtSVE,
                        const QString& ATxtENG, const TDbField* AField, int ATag)
{
    QLabel* label = AddFormLabel(AGrid, ARow, ATxtSVE, ATxtENG);
    auto* edit = new QLineEdit;
    BindControl(edit, AField, ATag);
    // setBuddy lets the label's & shortcut move focus to the edit.
    label->setBuddy(edit);
    AGrid->addWidget(edit, ARow, 1);
    return edit;
}

bool FindRowById(TDbTable& ATable, int AId)
{
    // Negative ids are refused without a lookup, so -1 stands for no row.
    return AId >= 0 && ATable.FindKey({AId});
}

bool NameTaken(TDbTable& ATable, const TDbField* ANameField, const QString& AName, int AOwnId)
{
    // The name is cut to the field size before searching, like a stored value: with size 5,
    // "Warehouse" is looked up as "Wareh".
    const QString stored = ANameField->Size() > 0 ? AName.left(ANameField->Size()) : AName;
    if (!ATable.Locate(ANameField->FieldName(), {stored}, true))
        return false;
    // A match counts as taken only when it is another row; finding the row with AOwnId, the one
    // being edited, is no clash.
    return ATable.FieldByName(QStringLiteral("Id"))->AsInteger() != AOwnId;
}
