/*
 * Lets the user choose a template file to load, or type a name to save one under, always inside
 * the single folder passed to Execute. Execute sets the folder and the mode, fills the list from
 * the folder's ".tpl" files and runs the dialog modally. Changes of list focus drive which buttons
 * are enabled and, when saving, the name field. accept is the only path to closing with OK: in
 * select mode it takes the focused row's file, and in save mode it vets the typed name through
 * CheckedSaveName. Each row shows its name in column 0 and keeps the real file name in a hidden
 * column, which every file operation uses.
 */
#include "Templates.h"

#include "LangText.h"
#include "LangTextWidgets.h"
#include "QvFMXListView.h"
#include "RegisterModal.h"
#include "StdDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The folder is listed without a QDir::CaseSensitive filter, so "Offert.TPL" is found too, but a
// save always writes this lower-case extension.
const QString kExtension = QStringLiteral(".tpl");
// The list keeps each template's own file name, whose extension may be
// written in capitals when the folder came from Windows.
constexpr int kFileColumn = 1;

// A name that would leave the folder or make an odd file name.
bool IsUnsafeName(const QString& AName)
{
    // Separators of both systems, a drive colon and any "..", even inside "a..b", are refused, so
    // FPath + name can only name a file directly in FPath; "../x" or "c:x" fail here.
    if (AName.contains('/') || AName.contains('\\') || AName.contains(':') ||
        AName.contains(QLatin1String("..")))
        return true;
    // Tabs, newlines and other control characters are refused as well.
    return std::any_of(AName.begin(), AName.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

TfrmTemplates::TfrmTemplates(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmTemplates"));
    setWindowTitle(QStringLiteral("Mallar"));

    lvTemplates = new TQvFMXListView;
    lvTemplates->setObjectName(QStringLiteral("lvTemplates"));
    // Column 0 is the only visible one and stretches with the dialog; the zero-width hidden column
    // added next is kFileColumn.
    lvTemplates->Columns().Add(QStringLiteral("Namn"), 150)->SetAutoSize(true);
    lvTemplates->Columns().GetColumn(0)->SetMaxWidth(100000);
    lvTemplates->Columns().Add(QString(), 0)->SetVisible(false);

    lblName = new QLabel;
    lblName->setObjectName(QStringLiteral("lblName"));
    LangText(lblName, QStringLiteral("Namn"), QStringLiteral("Name"));
    edName = new QLineEdit;
    edName->setObjectName(QStringLiteral("edName"));
    lblName->setBuddy(edName);
    auto* name = new QHBoxLayout;
    name->addWidget(lblName);
    name->addWidget(edName, 1);

    btnDelete = NewLangButton("btnDelete", qfbDelete);
    btnOk = NewLangButton("btnOk", qfbOk);
    btnCancel = NewLangButton("btnCancel", qfbCancel);
    btnOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDelete);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvTemplates, 1);
    layout->addLayout(name);
    layout->addLayout(buttons);

    connect(lvTemplates, &TQvFMXListView::Changed, this, [this] { FocusChanged(); });
    // A double-click closes the dialog only when picking; when saving, the Changed signal has
    // already copied the row's name into edName.
    connect(lvTemplates, &TQvFMXListView::DblClick, this, [this] {
        if (FSelect && !FocusedName().isEmpty())
            accept();
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteTemplate(); });
    connect(btnOk, &QPushButton::clicked, this, &TfrmTemplates::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(380, 420);
}

QString TfrmTemplates::Execute(const QString& APath, bool ASelect)
{
    // FPath always ends in '/', so the file names added to it later give full paths; a relative
    // APath is resolved against the current directory.
    FPath = QDir(APath).absolutePath() + '/';
    FSelect = ASelect;
    // Cleared so that a cancelled run cannot return the result of an earlier run.
    FResult.clear();
    if (ASelect)
        LangText(this, QStringLiteral("Välj mall"), QStringLiteral("Select template"));
    else
        LangText(this, QStringLiteral("Spara mall"), QStringLiteral("Save template"));
    lblName->setVisible(!ASelect);
    edName->setVisible(!ASelect);
    FillList();
    // Centred on the primary screen's free area; with no screen, the placement is left to Qt.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        screen->availableGeometry()));
    (ASelect ? static_cast<QWidget*>(lvTemplates) : edName)->setFocus();
    return RunModal(*this) == QDialog::Accepted ? FResult : QString();
}

void TfrmTemplates::FillList()
{
    const QStringList files = QDir(FPath).entryList({QLatin1Char('*') + kExtension}, QDir::Files,
                                                    QDir::Name | QDir::IgnoreCase);
    lvTemplates->BeginUpdate();
    lvTemplates->Clear();
    for (const QString& file : files)
        lvTemplates->Add(QStringList{file.chopped(kExtension.size()), file});
    lvTemplates->EndUpdate();
    // The refill can leave no row focused, so the buttons and name field are brought up to date
    // here.
    FocusChanged();
}

QString TfrmTemplates::FocusedName() const
{
    const TQvFMXRowItem* row = lvTemplates->Focused();
    return row ? lvTemplates->CellText(row, 0) : QString();
}

void TfrmTemplates::FocusChanged()
{
    const QString name = FocusedName();
    btnDelete->setEnabled(!name.isEmpty());
    // When picking, OK needs a focused row; when saving it stays enabled and the name is checked
    // only in accept.
    btnOk->setEnabled(!FSelect || !name.isEmpty());
    // Saving over a listed template starts from its name.
    if (!FSelect && !name.isEmpty())
        edName->setText(name);
}

void TfrmTemplates::DeleteTemplate()
{
    TQvFMXRowItem* row = lvTemplates->Focused();
    if (!row)
        return;
    const QString name = lvTemplates->CellText(row, 0);
    if (!ConfDialog(LangText(QStringLiteral("Radera %1?"), QStringLiteral("Delete %1?")).arg(name)))
        return;
    // The file goes first and the row only after it, so a failed removal leaves the list matching
    // the folder.
    if (!QFile::remove(FPath + lvTemplates->CellText(row, kFileColumn))) {
        ErrorDialog(LangText(QStringLiteral("Kan inte radera %1"), QStringLiteral("Cannot delete %1"))
                        .arg(name));
        return;
    }
    // Making this row the only selected one lets DeleteSelected remove just it.
    lvTemplates->ClearSelected();
    lvTemplates->SetSelected(row, true);
    lvTemplates->DeleteSelected();
    FocusChanged();
}

QString TfrmTemplates::CheckedSaveName()
{
    const QString name = edName->text().trimmed();
    QString problem;
    if (name.isEmpty())
        problem = LangText(QStringLiteral("Namn saknas"), QStringLiteral("Name is missing"));
    else if (IsUnsafeName(name))
        problem = LangText(
            QStringLiteral("Ogiltigt namn. Ett mallnamn får inte innehålla / \\ : .. eller styrtecken."),
            QStringLiteral("Invalid name. A template name may not contain / \\ : .. or control "
                           "characters."));
    if (!problem.isEmpty()) {
        ErrorDialog(problem);
    } else if (!QFileInfo::exists(FPath + name + kExtension) ||
               ConfDialog(LangText(QStringLiteral("Namnet \"%1\" finns redan. Skriva över?"),
                                   QStringLiteral("Name \"%1\" already exists. Overwrite?"))
                              .arg(name))) {
        return name;
    }
    edName->setFocus();
    return {};
}

void TfrmTemplates::accept()
{
    if (FSelect) {
        const TQvFMXRowItem* row = lvTemplates->Focused();
        if (!row)
            return;
        FResult = FPath + lvTemplates->CellText(row, kFileColumn);
    } else {
        const QString name = CheckedSaveName();
        if (name.isEmpty())
            return;
        FResult = FPath + name + kExtension;
    }
    QDialog::accept();
}
