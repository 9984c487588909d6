#pragma once
// The steps of start-up and of the document commands that other folders
// provide. The main window runs a step only when its hook is set, so the
// window works, with those commands disabled, before every part exists.

#include "LNotaTypes.h"

#include <QString>

#include <functional>

class QWidget;

struct TMainHooks {
    // The database-path dialog: answers a folder, or "" when the user gave up.
    std::function<QString(bool ANotFound)> AskDataPath;
    // Shows the upgrade prompt for an earlier installation in the folder.
    std::function<void(const QString& AInstallPath)> UpgradeOld;
    // Writes a new waybill number series into "Lastnota.ini".
    std::function<void()> CreateNummerserie;
    // Creates the three document objects on the surface.
    std::function<void(QWidget* ASurface)> CreateDocs;
    // Whether the program has a document of the type; its new-document
    // command stays disabled when not.
    std::function<bool(TLNotaDocType)> HasDoc;
    // Hides the current document / shows the one of a type on the surface
    // (loads its template and starts a new document).
    std::function<void(TLNotaDocType)> HideDoc;
    std::function<void(TLNotaDocType)> ShowDoc;
    // Loads a document or template file into the current document.
    std::function<void(const QString& AFileName, bool AReadOnly)> LoadFromFile;
};
