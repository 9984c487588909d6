// Works on the receivers of a shared data folder as a register window does:
// inserts PREFIX-0 .. PREFIX-(COUNT-1) one post each, finds every odd one
// again by its Id and edits its city, deletes every one divisible by three.
// Exit status 0 when every step succeeded.

#include "CreateTables.h"
#include "DbTable.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: db_stress_helper DIR PREFIX COUNT\n";
        return 2;
    }
    try {
        TDbTable receivers{TableSchema(QStringLiteral("receivers"))};
        receivers.SetDirectory(args[1]);
        receivers.Open();
        const int count = args[3].toInt();
        for (int i = 0; i < count; ++i) {
            receivers.Insert();
            receivers.FieldByName(QStringLiteral("Name"))->SetAsString(args[2] + '-' + QString::number(i));
            receivers.Post();
            const int id = receivers.FieldByName(QStringLiteral("Id"))->AsInteger();
            if (i % 3 == 0) {
                receivers.Delete();
                continue;
            }
            if (i % 2 == 1) {
                receivers.First();
                if (!receivers.FindKey({id}))
                    throw EDbError(QStringLiteral("row %1 vanished").arg(id));
                receivers.Edit();
                receivers.FieldByName(QStringLiteral("City"))->SetAsString(QStringLiteral("E"));
                receivers.Post();
            }
        }
    } catch (const EDbError& e) {
        QTextStream(stderr) << e.Message() << '\n';
        return 1;
    }
    return 0;
}
