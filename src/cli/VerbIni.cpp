// lnota ini FILE [SECTION [KEY [VALUE]]]: a settings file as the program
// reads it (any letter case, UTF-8 or Windows-1252): the sections, the keys
// of one section, one value (exit status 1 when the key is absent), or a
// new value written the way the program writes it.

#include "CliVerb.h"

#include "IniFile.h"
#include "LNotaError.h"

#include <QTextStream>

namespace {

int RunIni(const QStringList& args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.isEmpty() || args.size() > 4) {
        err << "Usage: lnota ini FILE [SECTION [KEY [VALUE]]]\n";
        return 2;
    }
    TIniFile ini(args[0]);
    switch (args.size()) {
    case 1:
        for (const QString& section : ini.ReadSections())
            out << section << '\n';
        return 0;
    case 2:
        for (const QString& key : ini.ReadSection(args[1]))
            out << key << '=' << ini.ReadString(args[1], key, QString()) << '\n';
        return 0;
    case 3:
        if (!ini.ValueExists(args[1], args[2]))
            return 1;
        out << ini.ReadString(args[1], args[2], QString()) << '\n';
        return 0;
    default:
        try {
            ini.WriteString(args[1], args[2], args[3]);
        } catch (const ELNotaError& e) {
            err << e.Message() << '\n';
            return 1;
        }
        return 0;
    }
}

const CliVerb verb("ini", "FILE [SECTION [KEY [VALUE]]]",
                   "list, read or write a settings file as the program does", RunIni);

} // namespace
