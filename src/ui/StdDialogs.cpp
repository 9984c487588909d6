/*
 * Every free dialog function goes through DialogResponder() and reduces the returned button or
 * result to a bool. DialogResponder() points at a file-static widget responder unless another
 * responder has been swapped in. The responder pointer is never null, because SetDialogResponder
 * maps nullptr back to that default. TScriptedDialogResponder swaps itself in from its constructor
 * and restores the previous responder in its destructor. Each message and input box it receives is
 * recorded, and scripted answers are consumed first-in first-out.
 */
#include "StdDialogs.h"

#include "LangText.h"
#include "LangTextWidgets.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace {

class TWidgetDialogResponder : public TDialogResponder {
public:
    QMessageBox::StandardButton Message(TDialogKind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons) override
    {
        // The active window becomes the box's parent so the box is modal over it; it can be null
        // when no window is active.
        QMessageBox box(QApplication::activeWindow());
        switch (kind) {
        case TDialogKind::Error:
            box.setIcon(QMessageBox::Critical);
            box.setWindowTitle(LangText(QStringLiteral("Fel"), QStringLiteral("Error")));
            break;
        case TDialogKind::Confirmation:
            box.setIcon(QMessageBox::Question);
            box.setWindowTitle(LangText(QStringLiteral("Bekräfta"), QStringLiteral("Confirm")));
            break;
        // Info and any other kind get the information look.
        default:
            box.setIcon(QMessageBox::Information);
            box.setWindowTitle(LangText(QStringLiteral("Information"), QStringLiteral("Information")));
            break;
        }
        box.setText(text);
        box.setStandardButtons(buttons);
        // A question is about deleting or overwriting: a hasty Enter keeps things.
        if (kind == TDialogKind::Confirmation && buttons.testFlag(QMessageBox::No))
            box.setDefaultButton(QMessageBox::No);
        // For standard buttons, exec returns the pressed button's StandardButton value; Escape
        // yields the box's escape button.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override
    {
        QInputDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(value);
        // Button texts come from LangText, so they follow the program's language rather than Qt's
        // catalogue.
        dialog.setOkButtonText(LangText(qfbOk));
        dialog.setCancelButtonText(LangText(qfbCancel));
        const bool ok = dialog.exec() == QDialog::Accepted;
        value = dialog.textValue();
        return ok;
    }
};

TWidgetDialogResponder g_widgetResponder;
// The default responder is a static object, so restoring it never dangles.
TDialogResponder* g_responder = &g_widgetResponder;

// Example: Yes|No gives Yes, Retry|Cancel gives Retry, and Ok alone gives Ok.
QMessageBox::StandardButton AcceptingButton(QMessageBox::StandardButtons buttons)
{
    if (buttons.testFlag(QMessageBox::Yes))
        return QMessageBox::Yes;
    if (buttons.testFlag(QMessageBox::Retry))
        return QMessageBox::Retry;
    return QMessageBox::Ok;
}

} // namespace

TDialogResponder& DialogResponder()
{
    return *g_responder;
}

TDialogResponder* SetDialogResponder(TDialogResponder* responder)
{
    TDialogResponder* previous = g_responder;
    g_responder = responder ? responder : &g_widgetResponder;
    return previous;
}

bool ErrorDialog(const QString& text, QMessageBox::StandardButtons buttons)
{
    // Example: with Retry|Cancel, only Retry returns true; Cancel or NoButton return false.
    return DialogResponder().Message(TDialogKind::Error, text, buttons) == AcceptingButton(buttons);
}

void InfoDialog(const QString& text)
{
    DialogResponder().Message(TDialogKind::Info, text, QMessageBox::Ok);
}

bool ConfDialog(const QString& text)
{
    return DialogResponder().Message(TDialogKind::Confirmation, text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool InputQueryDialog(const QString& caption, const QString& prompt, QString& value)
{
    // OK with an empty text also counts as refused.
    return DialogResponder().InputQuery(caption, prompt, value) && !value.isEmpty();
}

bool CheckEdit(QLineEdit* edit)
{
    // The result is inverted from what the name suggests: false means text is present and nothing
    // is shown.
    if (!edit->text().trimmed().isEmpty())
        return false;
    ErrorDialog(LangText(QStringLiteral("Uppgift saknas"), QStringLiteral("Text is missing")));
    edit->setFocus();
    return true;
}

// The responder is installed in the initialiser list, so it is active before the body runs.
TScriptedDialogResponder::TScriptedDialogResponder()
    : FPrevious(SetDialogResponder(this))
{
}

TScriptedDialogResponder::~TScriptedDialogResponder()
{
    SetDialogResponder(FPrevious);
}

void TScriptedDialogResponder::AddAnswer(QMessageBox::StandardButton button)
{
    FAnswers.append(button);
}

void TScriptedDialogResponder::AddInput(bool ok, const QString& text)
{
    FInputs.append({ok, text});
}

QStringList TScriptedDialogResponder::Texts() const
{
    QStringList texts;
    for (const TShown& shown : FShown)
        texts.append(shown.text);
    return texts;
}

QMessageBox::StandardButton TScriptedDialogResponder::Message(TDialogKind kind, const QString& text,
                                                              QMessageBox::StandardButtons buttons)
{
    // Every message is recorded before answering, so Shown also holds unanswered boxes; prompt
    // stays empty for messages.
    FShown.append({kind, text, QString(), buttons});
    // Answers are taken in order regardless of kind or offered buttons; a scripted button not
    // offered is still returned.
    if (!FAnswers.isEmpty())
        return FAnswers.takeFirst();
    // Example: Yes|No gives No, Retry|Cancel gives Cancel, and Ok alone gives Ok.
    for (QMessageBox::StandardButton escape : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (buttons.testFlag(escape))
            return escape;
    // For example Yes|Retry offers none of the escape buttons; ErrorDialog then treats the result
    // as not accepted.
    return QMessageBox::NoButton;
}

bool TScriptedDialogResponder::InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    FShown.append({TDialogKind::InputQuery, caption, prompt, QMessageBox::NoButton});
    // With nothing scripted, value is left untouched and the box counts as cancelled.
    if (FInputs.isEmpty())
        return false;
    // ok and text are scripted independently: (false, "x") sets value to "x" yet reports a cancel.
    const auto [ok, text] = FInputs.takeFirst();
    value = text;
    return ok;
}
