// lnota doc pdf FILE OUTDIR [--pages LIST] [--data DIR]: the pages of a saved
// document as the e-mail command attaches them, one PDF file per page named
// "<number>-<page>.pdf".

#include "CliDoc.h"
#include "CliSubVerb.h"

#include "DocFileIO.h"
#include "LNotaDoc.h"
#include "LNotaError.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <set>

namespace {

int Pdf(const QStringList& AArgs)
{
    QTextStream err(stderr);
    QStringList args = AArgs;
    QString dataDir;
    QString pageList;
    if (!TakeCliOption(args, QStringLiteral("--data"), dataDir) ||
        !TakeCliOption(args, QStringLiteral("--pages"), pageList) || args.size() != 2) {
        err << "usage: lnota doc pdf FILE OUTDIR [--pages LIST] [--data DIR]\n";
        return 2;
    }
    try {
        const TCliDoc doc(args[0], dataDir);
        std::vector<std::unique_ptr<QBuffer>> streams;
        doc.Doc().SaveToStreamPDF(streams);
        const int count = int(streams.size());
        const std::set<int> pages = ParseCliPages(pageList, count);

        // The number on the page, not the counter that numbers new forms.
        QString number = doc.Number();
        if (number.isEmpty())
            number = QFileInfo(args[0]).completeBaseName();
        // The number comes from the file: it must not lead the output elsewhere.
        if (!IsPlainFileName(number))
            throw TCliDocError{QStringLiteral("the document number \"%1\" cannot name a file").arg(number)};
        const QDir out(args[1]);
        if (!out.mkpath(QStringLiteral(".")))
            throw TCliDocError{QStringLiteral("cannot make the folder \"%1\"").arg(args[1])};
        for (int page : pages) {
            const QByteArray& bytes = streams[size_t(page)]->data();
            WriteFileAtomically(out.filePath(QStringLiteral("%1-%2.pdf").arg(number).arg(page + 1)),
                                [&bytes](QIODevice& AFile) {
                                    if (AFile.write(bytes) != bytes.size())
                                        throw ELNotaError(AFile.errorString());
                                });
        }
    } catch (const TCliDocError& e) {
        err << "lnota doc pdf: " << e.Message << '\n';
        return e.Status;
    } catch (const ELNotaError& e) {
        err << "lnota doc pdf: " << e.Message() << '\n';
        return 1;
    }
    return 0;
}

const CliSubVerb verb("doc", "pdf", "FILE OUTDIR [--pages LIST] [--data DIR]",
                      "write the pages of a saved document as PDF files <number>-<page>.pdf, as the "
                      "e-mail command attaches them; LIST is like 1,2",
                      Pdf);

} // namespace
