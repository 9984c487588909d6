// lnota pdf: paints a drawing into a one-page A4 PDF through the PDF canvas
// adapter, as the program exports document pages.
#include "CliVerb.h"

#include "QvGDIManager.h"
#include "QvGDIPDF.h"
#include "QvGDIPaintObjects.h"
#include "QvGDIReadSVG.h"

#include <QFileInfo>
#include <QTextStream>

#include <exception>

namespace {

// The page in the kit's units: A4 at 96 per inch.
constexpr float PageWidth = 794;
constexpr float PageHeight = 1123;

int pdf(const QStringList& args) {
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: lnota pdf FILE.svg OUT.pdf\n";
        return 1;
    }
    if (!QFileInfo(args[0]).isFile()) {
        err << "lnota pdf: cannot read " << args[0] << "\n";
        return 1;
    }
    try {
        TQvGDIManager manager;
        TQvGDIReadSVG reader(&manager);
        reader.LoadFromFile(args[0]);
        for (const QString& message : manager.Errors().Messages())
            err << args[0] << ": " << message << "\n";
        TQvGDIPDF gdi;
        {
            TQvGDIPaintObjects painter(&gdi);
            painter.Paint(0, 0, PageWidth, PageHeight, &manager, true, false);
        }
        gdi.PDF().SaveToFile(args[1]);
    } catch (const std::exception& e) {
        err << "lnota pdf: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

const CliVerb verb("pdf", "FILE.svg OUT.pdf", "paint a drawing into a one-page PDF with the standard fonts", pdf);

} // namespace
