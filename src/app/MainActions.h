#pragma once
// The main window's actions with their captions, and where each one stands
// in the menus and on the tool bar. The texts are Swedish only; the letter
// after "&" is the entry's mnemonic (Alt+letter), unique within its menu.

#include <QStringList>

struct TMainActionDef {
    const char* Name;    // object name of the QAction
    const char* Caption; // the action's text
    bool NeedsDatabase;  // enabled only while the tables are open
    bool NeedsDocument;  // acts on the current document
};

extern const TMainActionDef kMainActions[];
extern const int kMainActionCount;

// The keyboard shortcuts of the actions (portable text of a QKeySequence);
// the menus show them beside the captions.
struct TMainShortcutDef {
    const char* Name;
    const char* Keys;
};

extern const TMainShortcutDef kMainShortcuts[];
extern const int kMainShortcutCount;

// The new-document action of each document type, by its number.
inline const char* const kNewDocActions[] = {nullptr, "acDocNewWaybill", "acDocNewCMR",
                                             "acDocNewDeliveryNote"};

// Menu layouts: action names, "-" for a separator, ">Caption" opens a
// submenu and "<" closes it.
QStringList MainMenuFile();
QStringList MainMenuDocument();
// The tool bar from the left.
QStringList MainToolBar();
