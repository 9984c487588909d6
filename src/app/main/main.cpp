#include "LNotaApplication.h"
#include "Main.h"

int main(int argc, char** argv) {
    TLNotaApplication app(argc, argv);
    TfrmMain frmMain;
    frmMain.FormCreate();
    frmMain.show();
    return app.exec();
}
