#pragma once
// The main window: menus, tool bar, the template and saved-document lists on
// the left and the document surface; start-up and shut-down of the program.

#include "LNotaTypes.h"
#include "MainHooks.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QScrollArea;
class QToolBar;
class TDM1;
class TDbTable;
class TQvFMXListView;

class TfrmMain : public QMainWindow {
    Q_OBJECT
  public:
    explicit TfrmMain(QWidget* AParent = nullptr);
    ~TfrmMain() override;

    // Start-up; the window is built but nothing is read before this call.
    void FormCreate();

    void ShowDoc(TLNotaDocType AType);
    void FillSaved(TLNotaDocType AType);
    void FillTemplates(TLNotaDocType AType);
    void HandleFillTemplates();
    void EnableActions();
    void ReadIni();
    void WriteIni();
    void CheckUpdate();
    void Setup();
    // The number of index rows whose receiver name was taken again.
    int UpdateVer3Name(const QString& ADir);

    QAction* Action(const QString& AName) const { return FActions.value(AName); }
    // What an action does; an action without a target stays disabled.
    void SetTarget(const QString& AName, std::function<void()> ATarget);
    // The index table of a document type's saved documents.
    TDbTable* SavedTable(TLNotaDocType AType) const;
    TLNotaDocType CurrDocType() const { return FCurrDocType; }
    QString DefTemplate(TLNotaDocType AType) const { return FDefTempates[AType]; }
    // The folder of a document type's saved files and templates.
    static QString DocPath(TLNotaDocType AType);

    TMainHooks Hooks;

    QMenu* MainMenuFile = nullptr;
    QMenu* MainMenuDocument = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QWidget* panelLeft = nullptr;
    QComboBox* cbTemplateDefault = nullptr;
    TQvFMXListView* lvTemplates = nullptr;
    QLineEdit* edSeekSaved = nullptr;
    TQvFMXListView* lvSaved = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* SVGImage = nullptr;

    // Moves the focus to the other pane (the left panel or the document),
    // back to where it last was there; F6 and Ctrl+Tab, with Shift backwards.
    void FocusOtherPane();
    // Gives the document pane the focus: its last focused field, else its first.
    void FocusDocument();

  protected:
    void closeEvent(QCloseEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

  private:
    void CreateActions();
    void ConnectTargets();
    QMenu* BuildMenu(const QString& ACaption, const QStringList& ALayout);
    void BuildToolBar();
    void BuildLeftPanel();
    void BuildDocumentArea();
    void BuildPaneKeys();
    // The pane holding the widget: panelLeft, ScrollBox1 or nullptr.
    QWidget* PaneOf(const QWidget* AWidget) const;
    void CreateSurface();
    void OpenDatabase();
    void CreateDocs();
    void ApplyWindowBounds();
    void LoadFromFile(const QString& AFileName, bool AReadOnly);
    void SeekSaved();
    void ClearSeekSaved();
    void TemplateDefaultChosen(int AIndex);
    void RepairDb();
    void ImportVer3RecName();
    // The data-exchange commands: installation zip, receiver import.
    void ConnectExchange();
    // "Inställningar".
    void ConnectOptions();

    QHash<QString, QAction*> FActions;
    // The one place that says what each action does; an action without a
    // target stays disabled.
    QHash<QString, std::function<void()>> FTargets;
    std::unique_ptr<TDM1> FDM;
    TLNotaDocType FCurrDocType = lndtUnknown;
    std::array<QString, 4> FDefTempates;
    // Where the focus last was in the left panel and in the document.
    QPointer<QWidget> FLastFocusLeft;
    QPointer<QWidget> FLastFocusDocument;
    bool FCreated = false;
    bool FIniWritten = false;
};

// The default top-left corner of the window on a screen of the given size:
// half the screen less 600 in both directions, never negative.
QPoint DefaultWindowOrigin(const QSize& AScreen);
