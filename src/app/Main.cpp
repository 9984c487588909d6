/*
 * Builds the main window: two menus, a tool bar, a left panel with template and saved-document
 * lists, and a scroll area that holds the document view. Every command is a QAction made from the
 * kMainActions table; when triggered it runs whatever callable FTargets holds under its name, and
 * EnableActions enables it only when such a target exists and its database and document needs are
 * met. FormCreate runs start-up: language, window placement, the data module, a loop that asks for
 * a data folder until one exists, then the database and the documents. Document work goes through
 * Hooks callbacks, each of which is checked before use.
 */
#include "Main.h"

#include "Addresses.h"
#include "DM.h"
#include "Dangerous.h"
#include "DatabaseCopy.h"
#include "Items.h"
#include "Labels.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "MainActions.h"
#include "PathDb.h"
#include "QtTranslations.h"
#include "QvFMXListView.h"
#include "QvSVGImage.h"
#include "Receivers.h"
#include "Senders.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "SysVarKeys.h"
#include "Ver3Name.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>

namespace {

// The label is created without a parent; the layout it is added to takes it over. The object name
// lets it be found by name later.
QLabel* PanelCaption(const QString& AText, const QString& AName) {
    auto* label = new QLabel(AText);
    label->setObjectName(AName);
    QFont font = label->font();
    font.setPixelSize(22);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Gives the caption shown on the placeholder page; lndtUnknown and any other value give an empty
// string.
QString DocTypeCaption(TLNotaDocType AType) {
    switch (AType) {
    case lndtWaybill:
        return QStringLiteral("Lastnota");
    case lndtCMR:
        return QStringLiteral("CMR");
    case lndtDeliveryNote:
        return QStringLiteral("Följesedel");
    default:
        return {};
    }
}

} // namespace

// The order matters: actions must exist before the menus and the tool bar look them up by name,
// and targets must be set before EnableActions, which enables only names that have a target.
TfrmMain::TfrmMain(QWidget* AParent) : QMainWindow(AParent) {
    setObjectName(QStringLiteral("frmMain"));
    CreateActions();
    MainMenuFile = BuildMenu(QStringLiteral("&Arkiv"), ::MainMenuFile());
    MainMenuDocument = BuildMenu(QStringLiteral("&Dokument"), ::MainMenuDocument());
    BuildToolBar();
    BuildDocumentArea();
    BuildPaneKeys();
    ConnectTargets();
    EnableActions();
}

TfrmMain::~TfrmMain() = default;

// ---- actions ----------------------------------------------------------------

void TfrmMain::CreateActions() {
    // Each action looks its target up by name only when triggered, so a target set later with
    // SetTarget works without reconnecting; a name without a target does nothing.
    for (int i = 0; i < kMainActionCount; ++i) {
        const TMainActionDef& def = kMainActions[i];
        auto* action = new QAction(QString::fromUtf8(def.Caption), this);
        const QString name = QString::fromLatin1(def.Name);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, name] {
            if (const auto target = FTargets.value(name))
                target();
        });
        FActions.insert(name, action);
    }
    // The shortcut table may name only actions from kMainActions, since the action it looks up is
    // used without a check.
    for (int i = 0; i < kMainShortcutCount; ++i) {
        QAction* action = FActions.value(QString::fromLatin1(kMainShortcuts[i].Name));
        const QKeySequence keys(QString::fromLatin1(kMainShortcuts[i].Keys));
        action->setShortcut(keys);
        // The tool tip is the action's icon text followed by its keys in the platform's own
        // notation, in parentheses.
        action->setToolTip(QStringLiteral("%1 (%2)").arg(action->iconText(),
                                                         keys.toString(QKeySequence::NativeText)));
    }
    // The keys work wherever the focus is in the window, also for actions
    // that stand on the tool bar only.
    addActions(FActions.values());
}

// Inserting replaces any earlier target of the same name; the action's enabled state follows only
// on the next EnableActions call.
void TfrmMain::SetTarget(const QString& AName, std::function<void()> ATarget) {
    FTargets.insert(AName, std::move(ATarget));
}

void TfrmMain::ConnectTargets() {
    SetTarget(QStringLiteral("acFileClose"), [this] { close(); });
    SetTarget(QStringLiteral("acDocNewWaybill"), [this] { ShowDoc(lndtWaybill); });
    SetTarget(QStringLiteral("acDocNewCMR"), [this] { ShowDoc(lndtCMR); });
    SetTarget(QStringLiteral("acDocNewDeliveryNote"), [this] { ShowDoc(lndtDeliveryNote); });
    SetTarget(QStringLiteral("acFileRepairDb"), [this] { RepairDb(); });
    SetTarget(QStringLiteral("acFileImportVer3RecName"), [this] { ImportVer3RecName(); });
    SetTarget(QStringLiteral("acFileAddresses"), [this] { TfrmAddresses(this).Execute(false); });
    SetTarget(QStringLiteral("acFileReceivers"), [this] { TfrmReceivers(this).Execute(); });
    SetTarget(QStringLiteral("acFileGoods"), [this] { TfrmItems(this).Execute(); });
    SetTarget(QStringLiteral("acFileSenders"), [this] { TfrmSenders(this).Execute(); });
    SetTarget(QStringLiteral("acFileLabelSheets"), [this] { TfrmLabels(this).Execute(); });
    SetTarget(QStringLiteral("acWaybillDangerous"), [this] { TfrmDangerous(this).Execute(true); });
    ConnectExchange();
    ConnectOptions();
    // The options, online and installation transfers, and the document
    // commands (new, save, PDF, saved documents, print, templates, e-mail)
    // are connected here as their windows and the
    // documents come into being; until then their actions stay disabled.
}

void TfrmMain::EnableActions() {
    // DM1 is null until FormCreate makes the data module, so everything that needs the database
    // starts disabled.
    const bool open = DM1 && DM1->IsOpen();
    for (int i = 0; i < kMainActionCount; ++i) {
        const TMainActionDef& def = kMainActions[i];
        const QString name = QString::fromLatin1(def.Name);
        // For example, an action marked NeedsDocument stays disabled while FCurrDocType is
        // lndtUnknown, even when it has a target.
        bool enabled = FTargets.contains(name) && (open || !def.NeedsDatabase) &&
                       (FCurrDocType != lndtUnknown || !def.NeedsDocument);
        if (name == QLatin1String("acWaybillDangerous"))
            enabled = enabled && FCurrDocType == lndtWaybill;
        // kNewDocActions is indexed by document type; a new-document action also needs
        // Hooks.HasDoc to say yes, but only when that hook is set.
        for (TLNotaDocType type : {lndtWaybill, lndtCMR, lndtDeliveryNote})
            if (name == QLatin1String(kNewDocActions[type]) && Hooks.HasDoc)
                enabled = enabled && Hooks.HasDoc(type);
        FActions.value(name)->setEnabled(enabled);
    }
}

// ---- building the window ------------------------------------------------------

QMenu* TfrmMain::BuildMenu(const QString& ACaption, const QStringList& ALayout) {
    // The layout is read as a stack: "-" adds a separator, ">Name" opens a submenu and pushes it,
    // "<" returns to the menu below it, and any other entry is an action name. For example, {"a",
    // ">Nytt", "b", "<", "c"} puts b inside Nytt and c back in the top menu.
    QMenu* top = menuBar()->addMenu(ACaption);
    QList<QMenu*> open{top};
    for (const QString& item : ALayout) {
        if (item == QLatin1String("-")) {
            open.last()->addSeparator();
        } else if (item.startsWith(QLatin1Char('>'))) {
            QMenu* sub = open.last()->addMenu(item.mid(1));
            open.append(sub);
        } else if (item == QLatin1String("<")) {
            open.removeLast();
        } else {
            open.last()->addAction(FActions.value(item));
        }
    }
    // Clicking the "Nytt" submenu entry itself starts a new document.
    top->installEventFilter(this);
    return top;
}

void TfrmMain::BuildToolBar() {
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(40);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->setStyleSheet(QStringLiteral(
        "QToolBar { spacing: 2px; padding: 2px 4px; border-bottom: 1px solid #B8B8B8; }"
        "QToolButton { padding: 4px 10px; border: 1px solid transparent; border-radius: 3px; }"
        "QToolButton:hover { border-color: #87CEEB; background: #E6F4FB; }"
        "QToolButton:pressed { background: #ADD8E6; }"
        "QToolButton:disabled { color: #A0A0A0; }"));
    // Menu and tool bar share the same QAction objects, so enabling one enables it in both places.
    for (const QString& name : MainToolBar())
        ToolBar1->addAction(FActions.value(name));
}

void TfrmMain::BuildLeftPanel() {
    panelLeft = new QWidget;
    panelLeft->setObjectName(QStringLiteral("panelLeft"));
    panelLeft->setFixedWidth(257);
    auto* layout = new QVBoxLayout(panelLeft);
    layout->setContentsMargins(6, 6, 6, 6);

    layout->addWidget(PanelCaption(QStringLiteral("Mallar"), QStringLiteral("lblTemplates")));
    auto* defaultRow = new QHBoxLayout;
    defaultRow->addWidget(new QLabel(QStringLiteral(" Förvald")));
    cbTemplateDefault = new QComboBox;
    cbTemplateDefault->setObjectName(QStringLiteral("cbTemplateDefault"));
    connect(cbTemplateDefault, &QComboBox::activated, this, &TfrmMain::TemplateDefaultChosen);
    defaultRow->addWidget(cbTemplateDefault, 1);
    layout->addLayout(defaultRow);
    lvTemplates = new TQvFMXListView;
    lvTemplates->setObjectName(QStringLiteral("lvTemplates"));
    lvTemplates->SetRowHeight(24);
    lvTemplates->SetHorizGridLines(true);
    lvTemplates->SetShowBorder(true);
    // Without a focused row or a document type nothing is loaded; a template is found as DocPath,
    // the name in column 0 and ".tpl", and it opens for editing.
    connect(lvTemplates, &TQvFMXListView::DblClick, this, [this] {
        if (const TQvFMXRowItem* row = lvTemplates->Focused(); row && FCurrDocType != lndtUnknown)
            LoadFromFile(DocPath(FCurrDocType) + row->Text(0) + QStringLiteral(".tpl"), false);
    });
    layout->addWidget(lvTemplates, 1);

    layout->addWidget(PanelCaption(QStringLiteral("Sparade"), QStringLiteral("lblSaved")));
    auto* seekRow = new QHBoxLayout;
    edSeekSaved = new QLineEdit;
    edSeekSaved->setObjectName(QStringLiteral("edSeekSaved"));
    connect(edSeekSaved, &QLineEdit::returnPressed, this, &TfrmMain::SeekSaved);
    seekRow->addWidget(edSeekSaved, 1);
    auto* btnSeek = new QPushButton(QStringLiteral("Sök"));
    btnSeek->setObjectName(QStringLiteral("btnSeekSaved"));
    connect(btnSeek, &QPushButton::clicked, this, &TfrmMain::SeekSaved);
    seekRow->addWidget(btnSeek);
    auto* btnClear = new QPushButton(QStringLiteral("X"));
    btnClear->setObjectName(QStringLiteral("btnClearSeekSaved"));
    btnClear->setFixedWidth(28);
    connect(btnClear, &QPushButton::clicked, this, &TfrmMain::ClearSeekSaved);
    seekRow->addWidget(btnClear);
    layout->addLayout(seekRow);
    lvSaved = new TQvFMXListView;
    lvSaved->setObjectName(QStringLiteral("lvSaved"));
    lvSaved->SetRowHeight(24);
    lvSaved->SetShowBorder(true);
    // Any key pressed in the saved list runs SeekSaved; eventFilter then passes the key on, so the
    // list still receives it.
    lvSaved->installEventFilter(this);
    connect(lvSaved, &TQvFMXListView::DblClick, this, [this] {
        if (const TQvFMXRowItem* row = lvSaved->Focused(); row && FCurrDocType != lndtUnknown)
            LoadFromFile(DocPath(FCurrDocType) + row->Text(2), true);
    });
    // A stretch of 2 against the template list's 1 gives the saved list twice the spare height.
    layout->addWidget(lvSaved, 2);
}

void TfrmMain::BuildDocumentArea() {
    BuildLeftPanel();
    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ScrollBox1->setStyleSheet(QStringLiteral("QScrollArea#ScrollBox1 { background: #9A9A9A; }"));
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panelLeft);
    // Stretch 1 gives the document view all the width the fixed left panel leaves.
    layout->addWidget(ScrollBox1, 1);
    setCentralWidget(central);
}

void TfrmMain::CreateSurface() {
    // Documents load their templates into this view control and size it
    // to the drawing; until then it is an empty A4 page at 96 dots per inch.
    auto* surface = new TQvSVGImage;
    surface->setObjectName(QStringLiteral("SVGImage"));
    // 210 mm at 96 dots per inch is 793.7 pixels and 297 mm is 1122.5, rounded to 794 by 1123.
    surface->resize(794, 1123);
    SVGImage = surface;
    ScrollBox1->setWidget(SVGImage);
}

// ---- start-up and shut-down ---------------------------------------------------

void TfrmMain::FormCreate() {
    Setup();
    UseQtLanguage(G_CurrLang);
    // The placement filter watches every window of the application and is owned by this window.
    qApp->installEventFilter(new TWindowPlacement(ProgSysVarPath + SysVarFiles::Local, this));
    // FDM owns the data module; DM1 is only another pointer to it.
    FDM = std::make_unique<TDM1>();
    DM1 = FDM.get();
    // A hook that was already set is kept; the default shows the path dialog, stores the chosen
    // path under DatabasePath in the local settings file and returns the dialog's result.
    if (!Hooks.AskDataPath)
        Hooks.AskDataPath = [this](bool ANotFound) {
            TfrmPathDb dialog(this, G_CurrLang == qflENG);
            dialog.ProgDataPath = ProgDataPath;
            dialog.OnStorePath = [](const QString& APath) {
                TIniFile(ProgSysVarPath + SysVarFiles::Local).Write(SysVarKeys::DatabasePath, APath);
            };
            return dialog.Execute(ANotFound);
        };
    DM1->OnAskPath = Hooks.AskDataPath;
    try {
        DM1->VerifyDatabase(ProgDataPath);
    } catch (const std::exception&) {
        // The folder cannot be made (a share that is away): asked for below.
    }
    // Each pass rereads the settings and then tests ProgDataPath again; the loop ends when the
    // folder exists or the dialog returns an empty string.
    while (true) {
        ReadSysvar();
        if (QFileInfo(ProgDataPath).isDir() || Hooks.AskDataPath(true).isEmpty())
            break;
    }
    // The data folder chosen may speak another language.
    UseQtLanguage(G_CurrLang);
    CheckUpdate();
    OpenDatabase();
    CreateDocs();
    EnableActions();
    ReadIni();
    // Set last, so closeEvent writes the settings only after start-up has finished.
    FCreated = true;
}

void TfrmMain::OpenDatabase() {
    DM1->DataPath = ProgDataPath;
    try {
        // Both opens share one try: an error from either is shown, and start-up goes on with
        // whatever opened.
        DM1->OpenTables(false);
        DM1->OpenTables(true);
    } catch (const std::exception& error) {
        ErrorDialog(QString::fromUtf8(error.what()));
    }
    // Recovery is reported even when opening failed.
    ReportStagingRecovery(DM1->Recovered);
    // The path dialog may have moved the data folder while opening.
    if (DM1->IsOpen())
        ProgDataPath = ProgDocPath = DM1->DataPath;
}

void TfrmMain::CreateDocs() {
    if (Hooks.CreateDocs)
        Hooks.CreateDocs(SVGImage);
    const QString workbook = ProgDataPath + QStringLiteral("CMRLanguages.xlsx");
    const QString resource = QStringLiteral(":/resources/CMRLanguages.xlsx");
    // The workbook is copied only when the data folder lacks it. A file copied out of the Qt
    // resource system is read-only, so write permission for the owner is added afterwards.
    if (!QFileInfo::exists(workbook) && QFile::exists(resource) && QFile::copy(resource, workbook))
        QFile::setPermissions(workbook, QFile::permissions(workbook) | QFile::WriteOwner);
}

void TfrmMain::closeEvent(QCloseEvent* AEvent) {
    // FIniWritten makes sure the settings are written at most once, even if the close event
    // arrives more than once.
    if (FCreated && !FIniWritten) {
        WriteIni();
        FIniWritten = true;
    }
    AEvent->accept();
}

bool TfrmMain::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == lvSaved && AEvent->type() == QEvent::KeyPress)
        SeekSaved();
    if (AWatched == MainMenuDocument && AEvent->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        const QAction* hit = MainMenuDocument->actionAt(mouse->position().toPoint());
        QAction* docNew = Action(QStringLiteral("acDocNew"));
        // A click on the entry whose submenu has the same text as acDocNew closes the menu and
        // triggers acDocNew; returning true stops the event there.
        if (hit && hit->menu() && hit->text() == docNew->text() && docNew->isEnabled()) {
            MainMenuDocument->close();
            docNew->trigger();
            return true;
        }
    }
    return QMainWindow::eventFilter(AWatched, AEvent);
}

// ---- documents ------------------------------------------------------------------

void TfrmMain::ShowDoc(TLNotaDocType AType) {
    // When the hook reports no document of this type, nothing changes, not even the current type.
    if (Hooks.HasDoc && !Hooks.HasDoc(AType))
        return;
    if (FCurrDocType != lndtUnknown && Hooks.HideDoc)
        Hooks.HideDoc(FCurrDocType);
    FCurrDocType = AType;
    FillSaved(AType);
    FillTemplates(AType);
    if (Hooks.ShowDoc)
        Hooks.ShowDoc(AType);
    else if (auto* page = qobject_cast<QLabel*>(SVGImage))
        page->setText(DocTypeCaption(AType));
    // A default template set for this type is loaded for editing each time the document is shown.
    if (!FDefTempates[AType].isEmpty())
        LoadFromFile(DocPath(AType) + FDefTempates[AType] + QStringLiteral(".tpl"), false);
    EnableActions();
    // A document just shown is there to be filled in.
    FocusDocument();
}

void TfrmMain::LoadFromFile(const QString& AFileName, bool AReadOnly) {
    // Without the hook, loading does nothing.
    if (Hooks.LoadFromFile)
        Hooks.LoadFromFile(AFileName, AReadOnly);
}

void TfrmMain::RepairDb() {
    if (DM1->RepairDatabase())
        InfoDialog(QStringLiteral("Det verkar som om reparationen gick bra!"));
    else
        ErrorDialog(QStringLiteral("Det gick inte att reparera databasen fullständigt."));
}

void TfrmMain::ImportVer3RecName() {
    const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Ange katalog"),
                                                          ProgDataPath + QStringLiteral("Lastnota/"));
    if (dir.isEmpty())
        return;
    InfoDialog(QStringLiteral("Starta import. Det kan ta en stund."));
    // A count of 0 means nothing was imported; any other result asks for a restart.
    if (UpdateVer3Name(dir) == 0)
        InfoDialog(QStringLiteral("Inga mottagarnamn från lastnotor av version 3 hittades i %1. "
                                  "Ingenting ändrades.")
                       .arg(QDir::toNativeSeparators(dir)));
    else
        InfoDialog(QStringLiteral("Import klar. Starta om programmet."));
}

int TfrmMain::UpdateVer3Name(const QString& ADir) {
    // Gives 0 when there is no data module or its waybill table is not active.
    if (DM1 && DM1->tblWaybill.Active())
        return UpdateVer3Names(DM1->tblWaybill, ADir);
    return 0;
}
