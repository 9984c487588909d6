// One workstation making new delivery notes one after the other in a shared
// data folder: NumberDrawerHelper DATADIR COUNT prints the number each new
// form shows, one a line.

#include "LNotaDocDeliveryNote.h"
#include "QvGDIManager.h"
#include "QvSVGImage.h"
#include "SysVar.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3)
        return 2;
    ProgDataPath = args[1];
    TQvSVGImage surface;
    TLNotaDocDeliveryNote note(&surface);
    // The drawing alone is enough to show a number; the live fields and
    // pick lists would need the tables.
    note.LoadDoc();
    for (int i = 0; i < args[2].toInt(); ++i) {
        note.NewDoc();
        auto* number = dynamic_cast<TQvGDITextObject*>(surface.SVG()->Find(QStringLiteral("lblNummer")));
        if (!number)
            return 1;
        std::printf("%s\n", qPrintable(number->FindText()->FText->GetAsString()));
    }
    return 0;
}
