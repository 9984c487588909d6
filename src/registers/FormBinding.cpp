// The binding between a register row and the controls of its property
// dialog: a control whose "Tag" property lies in 100..199 is bound to the
// field named like the control; the kind of control and its Tag decide the
// conversion.

#include "FormBinding.h"

#include "CommonFuncs.h"
#include "LangText.h"
#include "StdDialogs.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextDocument>

#include <functional>
#include <vector>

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

// A number box left blank stores 0. The minus sign U+2212 is what a spin box
// shows for a negative value under Swedish settings.
bool readInteger(const QString& text, int& value)
{
    QString plain = text.trimmed();
    if (plain.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    const int read = plain.replace(QChar(0x2212), QLatin1Char('-')).toInt(&ok);
    if (ok)
        value = read;
    return ok;
}

bool readFloat(const QString& text, double& value)
{
    if (text.trimmed().isEmpty()) {
        value = 0;
        return true;
    }
    return TryStrToFloat(text, value);
}

// The line breaks of a memo as the control holds them: stored texts use
// CR LF, older or imported ones a bare CR or LF.
QString memoLines(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
        .replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

// The memo's text as typed: toPlainText would also turn no-break spaces
// into blanks.
QString memoText(const QPlainTextEdit* memo)
{
    return memo->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void refuseNumber(QLineEdit* edit)
{
    ErrorDialog(LangText(QStringLiteral("Ogiltigt tal: %1"), QStringLiteral("Invalid number: %1"))
                    .arg(edit->text().trimmed()));
    edit->setFocus();
    edit->selectAll();
}

// Whether a bound edit holding a number has a text that reads as one.
bool numberReads(const QLineEdit* edit, int tag)
{
    double real = 0;
    int whole = 0;
    if (tag == 101)
        return readFloat(edit->text(), real);
    if (tag == 102)
        return readInteger(edit->text(), whole);
    return true;
}

} // namespace

bool CheckNumbers(QWidget* F)
{
    for (QWidget* control : boundControls(F))
        if (auto* edit = qobject_cast<QLineEdit*>(control); edit && !numberReads(edit, tagOf(control))) {
            refuseNumber(edit);
            return false;
        }
    return true;
}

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
            edit->setText(tag == 101 ? FloatToStrF(field->AsFloat(), 2) : field->AsString());
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            memo->setPlainText(memoLines(field->AsString()));
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (tag >= 101)
                combo->setCurrentIndex(field->AsInteger() < 0 ? -1 : field->AsInteger());
        }
    }
}

bool FormToTbl(QWidget* F, TDbTable* T)
{
    // Every control is read before any field is set, so a refused number
    // leaves the row as it was.
    std::vector<std::function<void()>> stores;
    for (QWidget* control : boundControls(F)) {
        TDbField* field = T->FieldByName(control->objectName());
        const int tag = tagOf(control);
        if (auto* spin = qobject_cast<QSpinBox*>(control)) {
            int value = 0;
            readInteger(spin->cleanText(), value);
            stores.push_back([field, value] { field->SetAsInteger(value); });
        } else if (auto* date = qobject_cast<QDateTimeEdit*>(control)) {
            stores.push_back([field, value = date->dateTime()] { field->SetAsDateTime(value); });
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            if (tag == 101) {
                double value = 0;
                if (!readFloat(edit->text(), value)) {
                    refuseNumber(edit);
                    return false;
                }
                stores.push_back([field, value] { field->SetAsFloat(value); });
            } else if (tag == 102) {
                int value = 0;
                if (!readInteger(edit->text(), value)) {
                    refuseNumber(edit);
                    return false;
                }
                stores.push_back([field, value] { field->SetAsInteger(value); });
            } else {
                stores.push_back([field, text = edit->text()] { field->SetAsString(text); });
            }
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            const QString text = memoText(memo);
            // A memo the user left as it was keeps the stored text, line
            // breaks and all.
            if (field->IsNull() || text != memoLines(field->AsString())) {
                QString stored = text;
                stored.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
                stores.push_back([field, stored] { field->SetAsString(stored); });
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (tag >= 101)
                stores.push_back([field, value = combo->currentIndex()] { field->SetAsInteger(value); });
        }
    }
    for (const std::function<void()>& store : stores)
        store();
    return true;
}
