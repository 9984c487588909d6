// lnota xml: reads an XML file with the document DOM (or the graphics kit's
// copy) and writes it out again, to see exactly how the program reads and
// would save a document file or template.
#include "CliVerb.h"

#include "QvXmlVerySimple.h"
#include "XmlVerySimple.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

struct XmlArgs {
    QString file;
    QString out;
    bool kit = false;
};

// Returns an error text, empty when the arguments are fine.
QString parse(const QStringList& args, XmlArgs& result)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--kit"))
            result.kit = true;
        else if (arg == QLatin1String("-o") && i + 1 < args.size())
            result.out = args[++i];
        else if (arg.startsWith(QLatin1Char('-')) || !result.file.isEmpty())
            return QStringLiteral("unexpected argument %1").arg(arg);
        else
            result.file = arg;
    }
    return result.file.isEmpty() ? QStringLiteral("expected FILE") : QString();
}

// Older document files have no "utf-8" near their start and are 8-bit
// text; the application reads them the same way.
bool looksLikeUtf8(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return true; // the load reports the error
    return file.read(256).indexOf("utf-8", 1) >= 1;
}

template <class Document>
void loadFile(Document& xml, const QString& fileName)
{
    if constexpr (std::is_same_v<Document, TXmlVerySimple>) {
        if (!looksLikeUtf8(fileName))
            xml.SetEncoding(QStringLiteral("ANSI"));
    }
    xml.LoadFromFile(fileName);
}

template <class Document>
void copyFile(const XmlArgs& args)
{
    Document xml;
    loadFile(xml, args.file);
    if (!args.out.isEmpty()) {
        xml.SaveToFile(args.out);
        return;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        throw EXmlError("cannot write to standard output");
    xml.SaveToStream(out);
}

} // namespace

static CliVerb verb("xml", "FILE [--kit] [-o OUT]",
                    "read FILE with the document XML DOM (--kit: the graphics kit's copy) and save it to OUT or stdout",
                    [](const QStringList& args) -> int {
                        XmlArgs parsed;
                        const QString error = parse(args, parsed);
                        if (!error.isEmpty()) {
                            QTextStream(stderr) << "lnota xml: " << error << "\n";
                            return 1;
                        }
                        if (parsed.kit)
                            copyFile<TQvXmlVerySimple>(parsed);
                        else
                            copyFile<TXmlVerySimple>(parsed);
                        return 0;
                    });
