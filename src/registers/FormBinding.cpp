// The binding between a register row and the controls of its property
// dialog: a control whose "Tag" property lies in 100..199 is bound to the
// field named like the control; the kind of control and its Tag decide the
// conversion.

#include "FormBinding.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

int tagOf(const QWidget* widget)
{
    bool ok = false;
    const int tag = widget->property("Tag").toInt(&ok);
    return ok ? tag : 0;
}

QList<QWidget*> boundControls(QWidget* form)
{
    QList<QWidget*> bound;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        const int tag = tagOf(widget);
        if (tag >= 100 && tag <= 199)
            bound << widget;
    }
    return bound;
}

QLocale userLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

int integerOrZero(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

void TblToForm(TDbTable* T, QWidget* F)
{
    for (QWidget* control : boundControls(F)) {
        const TDbField* field = T->FieldByName(control->objectName());
        const int tag = tagOf(control);
        if (auto* spin = qobject_cast<QSpinBox*>(control)) {
            spin->setValue(field->AsInteger());
        } else if (auto* date = qobject_cast<QDateTimeEdit*>(control)) {
            if (!field->IsNull())
                date->setDateTime(field->AsDateTime());
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(tag == 101 ? userLocale().toString(field->AsFloat(), 'f', 2)
                                     : field->AsString());
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            QString text = field->AsString();
            text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
            memo->setPlainText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (tag >= 101)
                combo->setCurrentIndex(field->AsInteger() < 0 ? -1 : field->AsInteger());
        }
    }
}

void FormToTbl(QWidget* F, TDbTable* T)
{
    for (QWidget* control : boundControls(F)) {
        TDbField* field = T->FieldByName(control->objectName());
        const int tag = tagOf(control);
        if (auto* spin = qobject_cast<QSpinBox*>(control)) {
            field->SetAsInteger(integerOrZero(spin->cleanText()));
        } else if (auto* date = qobject_cast<QDateTimeEdit*>(control)) {
            field->SetAsDateTime(date->dateTime());
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            if (tag == 101) {
                bool ok = false;
                const double value = userLocale().toDouble(edit->text().trimmed(), &ok);
                field->SetAsFloat(ok ? value : 0);
            } else if (tag == 102) {
                field->SetAsInteger(integerOrZero(edit->text()));
            } else {
                field->SetAsString(edit->text());
            }
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            QString text;
            const QString plain = memo->toPlainText();
            if (!plain.isEmpty())
                for (const QString& line : plain.split('\n'))
                    text += line + QLatin1String("\r\n");
            field->SetAsString(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (tag >= 101)
                field->SetAsInteger(combo->currentIndex());
        }
    }
}
