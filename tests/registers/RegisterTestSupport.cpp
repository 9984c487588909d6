/*
 * Gives the register tests their common parts. TModalScript swaps in a modal runner that feeds
 * each shown dialog the next queued step, and puts the previous runner back when it is destroyed.
 * RegisterTest opens a fresh database in its temporary folder with Swedish texts and locale, and
 * publishes the data module through DM1 for the windows. The free helpers fill in and press dialog
 * controls, show a window as the active one, and add, list and delete table rows.
 */
#include "RegisterTestSupport.h"

#include "CreateTables.h"
#include "LangText.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTest>

TModalScript::TModalScript()
{
    // SetModalRunner returns the runner it replaces, and the destructor hands that runner back, so
    // scripts do not leak between tests.
    FPrevious = SetModalRunner([this](QDialog& dialog) {
        ++FShown;
        // The result is preset to Rejected, so a dialog with no step left, or a step that never
        // presses a button, comes back as cancelled.
        dialog.setResult(QDialog::Rejected);
        if (!FSteps.empty()) {
            // The step is taken off the queue before it runs, so a dialog that the step itself
            // opens gets the following step and not this one again.
            TStep step = std::move(FSteps.front());
            FSteps.pop_front();
            step(dialog);
        }
        return dialog.result();
    });
}

TModalScript::~TModalScript()
{
    SetModalRunner(std::move(FPrevious));
}

void RegisterTest::SetUp()
{
    // A failed temporary folder would leave no place for the database, so the test stops here.
    ASSERT_TRUE(FDir.isValid());
    // The Swedish locale and language make the windows show the Swedish texts and decimal commas
    // that the tests compare against.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    G_CurrLang = qflSVE;
    dm.VerifyDatabase(DataDir());
    dm.DataPath = DataDir();
    // Answering with an empty path keeps the data module from asking the user for a data folder.
    dm.OnAskPath = [](bool) { return QString(); };
    dm.OpenTables(true);
    ASSERT_TRUE(dm.IsOpen());
    DM1 = &dm;
}

void RegisterTest::TearDown()
{
    // dm is a fixture member and is destroyed after TearDown, so DM1 is cleared before then.
    DM1 = nullptr;
    G_CurrLang = qflSVE;
    // Restores the C locale rather than the one that was in effect before SetUp.
    QLocale::setDefault(QLocale::c());
}

void SetEdit(const QDialog& ADialog, const char* AName, const QString& AText)
{
    if (auto* edit = Child<QLineEdit>(ADialog, AName))
        edit->setText(AText);
}

QString EditText(const QDialog& ADialog, const char* AName)
{
    const auto* edit = Child<QLineEdit>(ADialog, AName);
    return edit ? edit->text() : QString();
}

void PressOk(QDialog& ADialog)
{
    if (auto* button = Child<QPushButton>(ADialog, "btnOk"))
        button->click();
}

void PressCancel(QDialog& ADialog)
{
    if (auto* button = Child<QPushButton>(ADialog, "btnCancel"))
        button->click();
}

void ShowActive(QWidget& AWindow)
{
    AWindow.show();
    QApplication::setActiveWindow(&AWindow);
    // EXPECT rather than ASSERT, so a window that never becomes active is reported while the test
    // carries on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&AWindow));
}

int AddRow(TDbTable& ATable, const QList<QPair<QString, QVariant>>& AValues)
{
    ATable.Insert();
    for (const auto& [field, value] : AValues)
        ATable.FieldByName(field)->SetAsVariant(value);
    ATable.Post();
    // The Id is read after Post, from the row that was just posted.
    return ATable.FieldByName(QStringLiteral("Id"))->AsInteger();
}

QStringList Column(TDbTable& ATable, const QString& AField)
{
    QStringList values;
    // This walks the table's own cursor and leaves it at Eof, so a caller that reads fields
    // afterwards must position the table again.
    for (ATable.First(); !ATable.Eof(); ATable.Next())
        values << ATable.FieldByName(AField)->AsString();
    return values;
}

void DeleteElsewhere(const TDbTable& ATable, int AId)
{
    // A second table object with the same schema and folder stands in for another program's view
    // of the data, apart from ATable's cursor.
    TDbTable other(TableSchema(ATable.TableName()));
    other.SetDirectory(ATable.Directory());
    other.Open();
    // ASSERT in a void helper only returns from the helper; the calling test still sees the
    // failure.
    ASSERT_TRUE(other.FindKey({AId}));
    other.Delete();
    other.Close();
}
