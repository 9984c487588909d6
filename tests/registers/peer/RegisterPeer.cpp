// A second workstation on a data folder, for the register tests: changes
// one table through the program's own table layer, in a process of its own.
//
//   registers_Peer DIR TABLE delete ID
//   registers_Peer DIR TABLE set ID FIELD VALUE
//   registers_Peer DIR TABLE add FIELD VALUE     (prints the new row's Id)

#include "CreateTables.h"
#include "DbTable.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() < 4) {
        err << "usage: DIR TABLE delete ID | set ID FIELD VALUE | add FIELD VALUE\n";
        return 2;
    }
    try {
        TDbTable table(TableSchema(args[1]));
        table.SetDirectory(args[0]);
        table.Open();
        const QString verb = args[2];
        if (verb == "delete" || verb == "set") {
            if (!table.FindKey({args[3].toInt()})) {
                err << "no row " << args[3] << "\n";
                return 1;
            }
            if (verb == "delete") {
                table.Delete();
            } else {
                table.Edit();
                table.FieldByName(args.value(4))->SetAsString(args.value(5));
                table.Post();
            }
        } else if (verb == "add") {
            table.Insert();
            table.FieldByName(args[3])->SetAsString(args.value(4));
            table.Post();
            QTextStream(stdout) << table.FieldByName(QStringLiteral("Id"))->AsInteger() << "\n";
        } else {
            err << "unknown verb " << verb << "\n";
            return 2;
        }
        table.Close();
    } catch (const std::exception& error) {
        err << error.what() << "\n";
        return 1;
    }
    return 0;
}
