// The template dialog: picking a template to load, naming one to save
// (asking before overwriting, refusing names that leave the folder) and
// deleting one.

#include "Templates.h"

#include "LangText.h"
#include "QvFMXListView.h"
#include "RegisterTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

class TemplatesTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        Folder = DataDir() + QStringLiteral("Lastnota/");
        // Opening for writing creates each file empty; the template content is never read here.
        for (const char* name : {"Standard.tpl", "Göteborg.TPL", "anteckning.txt"}) {
            QFile file(Folder + QString::fromUtf8(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // A folder with the template extension must not be listed as a template.
        QDir(Folder).mkdir(QStringLiteral("Mapp.tpl"));
    }

    // Names of the visible templates, in display order.
    QStringList Names(const TfrmTemplates& ADialog) const
    {
        QStringList names;
        for (int i = 0; i < ADialog.lvTemplates->Rows().VisibleCount(); ++i)
            names << ADialog.lvTemplates->CellText(ADialog.lvTemplates->Rows().VisibleRow(i), 0);
        return names;
    }

    QString Folder;
};

// Selects and focuses the named template as a click would, and fails the test if no visible row
// shows that name.
void FocusTemplate(TQvFMXListView& AList, const QString& AName)
{
    for (int i = 0; i < AList.Rows().VisibleCount(); ++i) {
        TQvFMXRowItem* row = AList.Rows().VisibleRow(i);
        if (AList.CellText(row, 0) == AName) {
            AList.ClearSelected();
            AList.SetSelected(row, true);
            AList.SetFocused(row);
            return;
        }
    }
    ADD_FAILURE() << "no template " << AName.toStdString();
}

// Select mode hides the name field. OK stays disabled until a template is focused, so clicking it
// first leaves the dialog open; a double-click on the list then accepts.
TEST_F(TemplatesTest, SelectModeListsTheTemplatesAndReturnsTheChosenFile)
{
    modal.Then([&](QDialog& d) {
        auto& dialog = static_cast<TfrmTemplates&>(d);
        EXPECT_EQ(d.windowTitle(), "Välj mall");
        EXPECT_TRUE(dialog.edName->isHidden());
        EXPECT_TRUE(dialog.lblName->isHidden());
        EXPECT_EQ(Names(dialog), QStringList({"Göteborg", "Standard"}));
        EXPECT_FALSE(dialog.btnOk->isEnabled());
        EXPECT_FALSE(dialog.btnDelete->isEnabled());
        dialog.btnOk->click(); // nothing chosen yet: stays open
        EXPECT_EQ(d.result(), QDialog::Rejected);
        FocusTemplate(*dialog.lvTemplates, "Göteborg");
        EXPECT_TRUE(dialog.btnOk->isEnabled());
        emit dialog.lvTemplates->DblClick();
    });
    // The folder is passed without a trailing "/", and the returned path still joins it to the
    // file name correctly.
    TfrmTemplates dialog;
    // The file keeps the capitals its name was given on Windows.
    EXPECT_EQ(dialog.Execute(DataDir() + "Lastnota", true), Folder + "Göteborg.TPL");

    // The only scripted step is used up, so this second dialog is not driven and must return an
    // empty string.
    TfrmTemplates cancelled;
    EXPECT_EQ(cancelled.Execute(Folder, true), "");
    EXPECT_TRUE(modal.AllStepsUsed());
}

// No keeps the file and Yes removes it; the list drops the row and Delete turns off, while the
// .txt file is never touched.
TEST_F(TemplatesTest, DeleteAsksAndRemovesTheFile)
{
    modal.Then([&](QDialog& d) {
        auto& dialog = static_cast<TfrmTemplates&>(d);
        FocusTemplate(*dialog.lvTemplates, "Standard");
        dialogs.AddAnswer(QMessageBox::No);
        dialog.btnDelete->click();
        EXPECT_TRUE(QFile::exists(Folder + "Standard.tpl"));
        dialogs.AddAnswer(QMessageBox::Yes);
        dialog.btnDelete->click();
        EXPECT_FALSE(QFile::exists(Folder + "Standard.tpl"));
        EXPECT_EQ(Names(dialog), QStringList({"Göteborg"}));
        EXPECT_FALSE(dialog.btnDelete->isEnabled());
        PressCancel(d);
    });
    TfrmTemplates dialog;
    EXPECT_EQ(dialog.Execute(Folder, false), "");
    EXPECT_EQ(dialogs.Texts(), QStringList({"Radera Standard?", "Radera Standard?"}));
    EXPECT_TRUE(QFile::exists(Folder + "anteckning.txt"));
}

// Save mode shows the name field and enables OK from the start. A name of only spaces is refused
// with a message, and focusing a template copies its name into the field.
TEST_F(TemplatesTest, SaveModeAsksBeforeOverwritingAndNeedsAName)
{
    modal.Then([&](QDialog& d) {
        auto& dialog = static_cast<TfrmTemplates&>(d);
        EXPECT_EQ(d.windowTitle(), "Spara mall");
        EXPECT_FALSE(dialog.edName->isHidden());
        EXPECT_TRUE(dialog.btnOk->isEnabled());
        SetEdit(d, "edName", "   ");
        PressOk(d);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        // A listed template offers its name; saving over it needs a yes.
        FocusTemplate(*dialog.lvTemplates, "Standard");
        EXPECT_EQ(EditText(d, "edName"), "Standard");
        dialogs.AddAnswer(QMessageBox::No);
        PressOk(d);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        dialogs.AddAnswer(QMessageBox::Yes);
        PressOk(d);
    });
    TfrmTemplates dialog;
    // The overwritten file is returned with the lower-case extension, and the name message is
    // followed by two overwrite questions, one for No and one for Yes.
    EXPECT_EQ(dialog.Execute(Folder, false), Folder + "Standard.tpl");
    EXPECT_EQ(dialogs.Texts(), QStringList({"Namn saknas", "Namnet \"Standard\" finns redan. Skriva över?",
                                            "Namnet \"Standard\" finns redan. Skriva över?"}));

    modal.Then([](QDialog& d) {
        // The spaces around the name are trimmed, giving "Ny mall.tpl".
        SetEdit(d, "edName", " Ny mall ");
        PressOk(d);
    });
    TfrmTemplates fresh;
    EXPECT_EQ(fresh.Execute(Folder, false), Folder + "Ny mall.tpl");
    EXPECT_TRUE(modal.AllStepsUsed());
}

TEST_F(TemplatesTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    // Path separators of either kind, a drive prefix, ".." anywhere, a line break and a tab are
    // each refused with a message, and the dialog is then cancelled.
    for (const QString& name : {QStringLiteral("../Standard"), QStringLiteral(".."),
                                QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("C:mall"),
                                QStringLiteral("rad\nbrytning"), QStringLiteral("tab\tb"),
                                QStringLiteral("mall..x")}) {
        // A fresh responder per name, so Shown() holds only the one message of that pass.
        TScriptedDialogResponder answers;
        modal.Then([&](QDialog& d) {
            SetEdit(d, "edName", name);
            PressOk(d);
            EXPECT_EQ(d.result(), QDialog::Rejected) << name.toStdString();
            PressCancel(d);
        });
        TfrmTemplates dialog;
        EXPECT_EQ(dialog.Execute(Folder, false), "") << name.toStdString();
        ASSERT_EQ(answers.Shown().size(), 1) << name.toStdString();
        EXPECT_TRUE(answers.Shown()[0].text.startsWith("Ogiltigt namn")) << name.toStdString();
    }
    // With the language switched to English, the same refusal comes in English.
    G_CurrLang = qflENG;
    modal.Then([](QDialog& d) {
        SetEdit(d, "edName", "x/y");
        PressOk(d);
        PressCancel(d);
    });
    TfrmTemplates dialog;
    EXPECT_EQ(dialog.Execute(Folder, false), "");
    EXPECT_TRUE(dialogs.Texts().last().startsWith("Invalid name"));
}

} // namespace
