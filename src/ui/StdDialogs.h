#pragma once
// The standard message and input dialogs. They all go through one replaceable
// responder: the program uses the default one (QMessageBox, QInputDialog);
// tests install a TScriptedDialogResponder, which records every dialog and
// answers from a script, so nothing in a test waits for a modal window.

#include <QList>
#include <QMessageBox>
#include <QString>

class QLineEdit;

enum class TDialogKind { Error, Info, Confirmation, InputQuery };

class TDialogResponder {
public:
    virtual ~TDialogResponder() = default;
    // Shows a message and returns the button the user pressed.
    virtual QMessageBox::StandardButton Message(TDialogKind kind, const QString& text,
                                                QMessageBox::StandardButtons buttons) = 0;
    // Shows a one-line input box; value holds the start text and receives the
    // edited text whatever the user pressed. True when the user pressed OK.
    virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
};

// The responder in use; the default one unless another is installed.
TDialogResponder& DialogResponder();
// Installs a responder (nullptr: the default one) and returns the previous one.
TDialogResponder* SetDialogResponder(TDialogResponder* responder);

// An error box with the given buttons. True when the accepting button was
// pressed: Yes if it is offered, else Retry if it is offered, else OK.
bool ErrorDialog(const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok);
void InfoDialog(const QString& text);
// Yes and No; true for Yes. No is the default button, as every question
// asks before deleting or overwriting.
bool ConfDialog(const QString& text);
// value receives the edited text in any case; true when the user pressed OK
// and the text is not empty.
bool InputQueryDialog(const QString& caption, const QString& prompt, QString& value);

// True when the trimmed text of the edit is empty: then the user is told that
// the text is missing and the edit gets the focus.
bool CheckEdit(QLineEdit* edit);

// Records the dialogs and answers them from a script, in order. Without a
// scripted answer a message box is answered as by pressing Escape (Cancel,
// else No, else OK) and an input box is cancelled.
class TScriptedDialogResponder : public TDialogResponder {
public:
    struct TShown {
        TDialogKind kind;
        QString text; // the message, or the caption of an input box
        QString prompt;
        QMessageBox::StandardButtons buttons;
    };

    // Installs itself for its lifetime and puts the previous responder back.
    TScriptedDialogResponder();
    ~TScriptedDialogResponder() override;
    TScriptedDialogResponder(const TScriptedDialogResponder&) = delete;
    TScriptedDialogResponder& operator=(const TScriptedDialogResponder&) = delete;

    void AddAnswer(QMessageBox::StandardButton button);
    void AddInput(bool ok, const QString& text);

    const QList<TShown>& Shown() const { return FShown; }
    QStringList Texts() const;
    bool AllAnswersUsed() const { return FAnswers.isEmpty() && FInputs.isEmpty(); }

    QMessageBox::StandardButton Message(TDialogKind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;

private:
    TDialogResponder* FPrevious;
    QList<TShown> FShown;
    QList<QMessageBox::StandardButton> FAnswers;
    QList<std::pair<bool, QString>> FInputs;
};
