/*
 * Builds the application and main window, attaches TMainDocuments, then runs the event loop.
 */
#include "LNotaApplication.h"
#include "Main.h"
#include "MainDocuments.h"

int main(int argc, char** argv) {
    TLNotaApplication app(argc, argv);
    TfrmMain frmMain;
    TMainDocuments documents(frmMain);
    frmMain.FormCreate();
    frmMain.show();
    return app.exec();
}
