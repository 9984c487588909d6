/*
 * Defines the tables that the main window builds its actions, keyboard shortcuts, menus and tool
 * bar from. Every entry refers to an action by the Name of its row in kMainActions. In menu
 * layouts, "-" adds a separator, and ">Caption" opens a submenu that the next "<" closes. The two
 * counts are worked out from the arrays with std::size, so adding a row needs no other change in
 * this file.
 */
#include "MainActions.h"

// Each row gives the two flags after the caption. For example, "acDocSendMail" needs both the open
// tables and a current document, while "acFileClose" needs neither.
const TMainActionDef kMainActions[] = {
    {"acFileAddresses", "A&dresser", true, false},
    {"acFileReceivers", "&Mottagare", true, false},
    {"acFileGoods", "&Gods", true, false},
    {"acFileSenders", "Av&sändare", true, false},
    {"acFileLabelSheets", "&Etikettark", true, false},
    {"acFileOptions", "&Inställningar", false, false},
    {"acFileOnline", "&Lastnota Online", false, false},
    {"acFileUpgrade", "&Importera installation", false, false},
    {"acFileImportZipped", "Importera &Zippad installation", false, false},
    {"acFileExportZipped", "&Spara installationen som Zip", false, false},
    {"acFileRepairDb", "&Reparera databasen", false, false},
    {"acFileImportVer3RecName", "Importera ver. &3 mottagarnamn", false, false},
    {"acFileClose", "&Avsluta", false, false},
    {"acDocNewWaybill", "&Lastnota", true, false},
    {"acDocNewCMR", "&CMR", true, false},
    {"acDocNewDeliveryNote", "&Följesedel", true, false},
    {"acDocNew", "&Nytt", true, true},
    {"acDocSave", "&Spara", false, true},
    {"acDocSavePdf", "Spara som &PDF", false, true},
    {"acDocSaved", "Sp&arade", false, false},
    {"acDocPrint", "Skriv &ut", false, true},
    {"acDocTemplates", "&Mallar", false, true},
    {"acDocSendMail", "&E-post", true, true},
    {"acDocMailLog", "S&kickad e-post", true, false},
    {"acWaybillDangerous", "&Farligt gods", true, true},
};
const int kMainActionCount = int(std::size(kMainActions));

// Only the actions listed here get a shortcut. Ctrl+1 to Ctrl+3 follow the order of the document
// types in kNewDocActions: waybill, CMR, delivery note.
const TMainShortcutDef kMainShortcuts[] = {
    {"acDocNew", "Ctrl+N"},
    {"acDocSave", "Ctrl+S"},
    {"acDocSavePdf", "Ctrl+Shift+S"},
    {"acDocSaved", "Ctrl+F"},
    {"acDocPrint", "Ctrl+P"},
    {"acDocTemplates", "Ctrl+T"},
    {"acDocSendMail", "Ctrl+M"},
    {"acDocNewWaybill", "Ctrl+1"},
    {"acDocNewCMR", "Ctrl+2"},
    {"acDocNewDeliveryNote", "Ctrl+3"},
    {"acWaybillDangerous", "Ctrl+Shift+F"},
    {"acFileClose", "Ctrl+Q"},
};
const int kMainShortcutCount = int(std::size(kMainShortcuts));

// The ">&Underhåll" entry opens a submenu that holds the five maintenance actions up to the "<".
QStringList MainMenuFile() {
    return {"acFileAddresses", "acFileReceivers", "acFileGoods", "acFileSenders",
            "acFileLabelSheets", "-", "acFileOptions", "-", "acFileOnline", "-",
            ">&Underhåll", "acFileUpgrade", "acFileImportZipped", "acFileExportZipped",
            "acFileRepairDb", "acFileImportVer3RecName", "<", "-", "acFileClose"};
}

QStringList MainMenuDocument() {
    return {">&Nytt", "acDocNewWaybill", "acDocNewCMR", "acDocNewDeliveryNote", "<", "-",
            "acDocSave", "acDocSavePdf", "acDocSaved", "-", "acDocPrint", "-",
            "acDocTemplates", "-", "acDocSendMail", "acDocMailLog"};
}

// The tool bar layout has no separators or submenus, only action names from left to right.
QStringList MainToolBar() {
    return {"acFileClose", "acDocNewWaybill", "acDocNewCMR", "acDocNewDeliveryNote", "acDocSave",
            "acDocNew", "acDocPrint", "acWaybillDangerous", "acDocSendMail"};
}
