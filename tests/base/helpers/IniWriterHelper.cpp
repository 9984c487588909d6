// Writes keys of a shared settings file as a workstation does, each write a
// read-modify-write of its own: PREFIX-0 .. PREFIX-(COUNT-1) with their
// index as value, every fourth together with PREFIX-<i>b in one update.
// Exit status 0 when every write succeeded.

#include "IniFile.h"
#include "LNotaError.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        QTextStream(stderr) << "usage: base_ini_writer_helper FILE SECTION PREFIX COUNT\n";
        return 2;
    }
    const QString& section = args[2];
    const QString& prefix = args[3];
    try {
        TIniFile ini(args[1]);
        const int count = args[4].toInt();
        for (int i = 0; i < count; ++i) {
            const QString key = prefix + QLatin1Char('-') + QString::number(i);
            if (i % 4 != 3) {
                ini.WriteInteger(section, key, i);
                continue;
            }
            ini.BeginUpdate();
            ini.WriteInteger(section, key, i);
            ini.WriteInteger(section, key + QLatin1Char('b'), i);
            ini.EndUpdate();
        }
    } catch (const ELNotaError& e) {
        QTextStream(stderr) << e.Message() << '\n';
        return 1;
    }
    return 0;
}
