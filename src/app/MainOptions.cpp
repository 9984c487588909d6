// The main window's "Inställningar": the options dialog, and what a change
// of the settings asks of the window.

#include "Main.h"

#include "DM.h"
#include "LangText.h"
#include "Options.h"

void TfrmMain::ConnectOptions()
{
    SetTarget(QStringLiteral("acFileOptions"), [this] {
        TfrmOptions options(this);
        options.OnAskDataPath = [this]() -> QString {
            const QString path = Hooks.AskDataPath ? Hooks.AskDataPath(false) : QString();
            return path == TDM1::CreateMarker ? QString() : path;
        };
        bool needRestart = false;
        if (!options.Execute(needRestart))
            return;
        if (needRestart) {
            WriteIni();
            OpenDatabase();
        }
        // The document is built anew, so it reads the changed settings.
        if (FCurrDocType != lndtUnknown)
            ShowDoc(FCurrDocType);
        EnableActions();
    });
}
