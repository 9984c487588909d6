#include "RegisterForms.h"

#include "DbTable.h"
#include "LangText.h"
#include "LangTextWidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

void BindControl(QWidget* AControl, const TDbField* AField, int ATag)
{
    AControl->setObjectName(AField->FieldName());
    AControl->setProperty("Tag", ATag);
    if (auto* edit = qobject_cast<QLineEdit*>(AControl);
        edit && AField->DataType() == TDbFieldType::ftString && AField->Size() > 0)
        edit->setMaxLength(AField->Size());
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
    label->setBuddy(edit);
    AGrid->addWidget(edit, ARow, 1);
    return edit;
}

bool FindRowById(TDbTable& ATable, int AId)
{
    return AId >= 0 && ATable.FindKey({AId});
}

bool NameTaken(TDbTable& ATable, const TDbField* ANameField, const QString& AName, int AOwnId)
{
    const QString stored = ANameField->Size() > 0 ? AName.left(ANameField->Size()) : AName;
    if (!ATable.Locate(ANameField->FieldName(), {stored}, true))
        return false;
    return ATable.FieldByName(QStringLiteral("Id"))->AsInteger() != AOwnId;
}
