/*
 * Tests the standard message and input dialogs through TScriptedDialogResponder. While it exists
 * it is the current DialogResponder: it records each dialog asked for (kind, text, prompt,
 * buttons) and answers from a queue of scripted answers. Responders nest, and each one puts the
 * previous responder back when destroyed. Every case creates its own responder, so Shown() holds
 * only that case's dialogs.
 */
#include "LangText.h"
#include "StdDialogs.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using Btn = QMessageBox::StandardButton;

TEST(StdDialogs, ErrorDialogAcceptsYesThenRetryThenOk)
{
    // The accepting button is the first of Yes, Retry, Ok that the dialog offers. With Yes|Retry,
    // pressing Retry gives false because Yes ranks first, while with Retry|Cancel, Retry gives
    // true.
    struct Case { QMessageBox::StandardButtons buttons; Btn pressed; bool expected; };
    const Case cases[] = {
        {QMessageBox::Ok, QMessageBox::Ok, true},
        {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, true},
        {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, false},
        {QMessageBox::Yes | QMessageBox::Retry, QMessageBox::Retry, false},
        {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, true},
        {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel, false},
        {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, false},
    };
    for (const Case& c : cases) {
        TScriptedDialogResponder responder;
        responder.AddAnswer(c.pressed);
        EXPECT_EQ(ErrorDialog(QStringLiteral("Fel"), c.buttons), c.expected);
        ASSERT_EQ(responder.Shown().size(), 1);
        EXPECT_EQ(responder.Shown()[0].kind, TDialogKind::Error);
        EXPECT_EQ(responder.Shown()[0].buttons, c.buttons);
    }
}

TEST(StdDialogs, ScriptedResponderRecordsAndAnswersInOrder)
{
    TScriptedDialogResponder responder;
    responder.AddAnswer(QMessageBox::Yes);
    responder.AddAnswer(QMessageBox::No);
    // InfoDialog consumes Yes, so the first ConfDialog receives No.
    InfoDialog(QStringLiteral("Importen klar!"));   // takes the first answer; its result is not used
    EXPECT_FALSE(ConfDialog(QStringLiteral("Radera?")));
    EXPECT_FALSE(ConfDialog(QStringLiteral("Utan svar?"))); // unscripted: as Escape, No
    // Both scripted answers have been taken, by the info dialog and the first confirmation.
    EXPECT_TRUE(responder.AllAnswersUsed());
    EXPECT_EQ(responder.Texts(), (QStringList{"Importen klar!", "Radera?", "Utan svar?"}));
    EXPECT_EQ(responder.Shown()[1].kind, TDialogKind::Confirmation);
    EXPECT_EQ(responder.Shown()[1].buttons, QMessageBox::Yes | QMessageBox::No);
}

TEST(StdDialogs, ResponderIsRestoredWhenTheScriptEnds)
{
    // The responder in place before any script, which must be current again once both scopes end.
    TDialogResponder* before = &DialogResponder();
    {
        TScriptedDialogResponder outer;
        {
            TScriptedDialogResponder inner;
            EXPECT_EQ(&DialogResponder(), &inner);
        }
        EXPECT_EQ(&DialogResponder(), &outer);
    }
    EXPECT_EQ(&DialogResponder(), before);
}

TEST(StdDialogs, InputQueryDialog)
{
    struct Case { bool pressedOk; const char* typed; bool expected; };
    const Case cases[] = {
        {true, "Diesel", true},
        {true, "", false},        // OK with nothing typed is no answer
        {false, "Bensin", false}, // the typed text still arrives
    };
    for (const Case& c : cases) {
        TScriptedDialogResponder responder;
        // The script holds both the button pressed and the text typed.
        responder.AddInput(c.pressedOk, QString::fromUtf8(c.typed));
        QString value = QStringLiteral("start");
        EXPECT_EQ(InputQueryDialog(QStringLiteral("Spara Farligt gods"), QStringLiteral("Namn"), value), c.expected);
        // value receives the typed text even when the result is false.
        EXPECT_EQ(value, QString::fromUtf8(c.typed));
        EXPECT_EQ(responder.Shown()[0].text, QStringLiteral("Spara Farligt gods"));
        EXPECT_EQ(responder.Shown()[0].prompt, QStringLiteral("Namn"));
    }
    // With no input scripted, the call returns false and leaves value as it was.
    TScriptedDialogResponder unscripted;
    QString value = QStringLiteral("kept");
    EXPECT_FALSE(InputQueryDialog(QStringLiteral("c"), QStringLiteral("p"), value));
    EXPECT_EQ(value, QStringLiteral("kept"));
}

TEST(StdDialogs, CheckEditReportsMissingText)
{
    struct Case { TQvFreightLang lang; const char* text; bool missing; const char* message; };
    const Case cases[] = {
        {qflSVE, "   ", true, "Uppgift saknas"},
        {qflENG, "", true, "Text is missing"},
        {qflSVE, " x ", false, nullptr},
    };
    for (const Case& c : cases) {
        // CheckEdit's message follows the current language, so each case sets it.
        G_CurrLang = c.lang;
        TScriptedDialogResponder responder;
        QLineEdit edit;
        edit.setText(QString::fromUtf8(c.text));
        // Only blanks count as missing: "   " is missing, while " x " is not.
        EXPECT_EQ(CheckEdit(&edit), c.missing) << c.text;
        EXPECT_EQ(responder.Texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    }
    // Swedish is restored for the tests that follow.
    G_CurrLang = qflSVE;
}

} // namespace
