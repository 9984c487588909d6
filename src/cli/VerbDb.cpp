// lnota db: create, verify, repair and dump the tables of a data folder.

#include "CliText.h"
#include "CliVerb.h"

#include "DM.h"
#include "DbFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// A null field gives an empty cell. Floats keep 15 significant digits, so 0.1 prints as "0.1".
// Date-times use ISO form with milliseconds, and every other type goes through its variant's text.
QString cellText(const TDbField& field)
{
    if (field.IsNull())
        return {};
    QString text;
    switch (field.DataType()) {
    case TDbFieldType::ftFloat: text = QString::number(field.AsFloat(), 'g', 15); break;
    case TDbFieldType::ftDateTime: text = field.AsDateTime().toString(Qt::ISODateWithMs); break;
    default: text = field.AsVariant().toString(); break;
    }
    // One row per line, one cell per column, whatever the text holds.
    return CliEscaped(text);
}

// The subfolders of dir ("Lastnota", ...) that hold a table of this name.
QStringList foldersHolding(const QString& dir, const QString& name)
{
    // Only direct subfolders are searched, sorted by name, so the list and any error naming them
    // come in a fixed order.
    QStringList folders;
    for (const QString& sub : QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo::exists(DbFiles::TableFile(DbFiles::Dir(dir + sub), name)))
            folders << sub;
    return folders;
}

int dump(const QString& dir, const QString& tablePath, QTextStream& out, QTextStream& err)
{
    QString folder = dir;
    QString name = tablePath;
    // For "Lastnota/doc" the slash is at 8: the folder becomes the resolved "Lastnota" entry of
    // dir and the name becomes "doc".
    const int slash = tablePath.lastIndexOf('/');
    if (slash > 0) {
        folder = DbFiles::ResolveEntry(dir, tablePath.left(slash));
        name = tablePath.mid(slash + 1);
    } else if (!QFileInfo::exists(DbFiles::TableFile(dir, name))) {
        // A bare name finds the one table of that name in a subfolder; a name
        // several folders hold ("doc") must say which one.
        const QStringList folders = foldersHolding(dir, name);
        if (folders.size() > 1) {
            err << "lnota db: \"" << name << "\" is in several folders, name one of: "
                << folders.join(QLatin1Char('/') + name + QStringLiteral(", ")) << '/' << name
                << '\n';
            return 2;
        }
        // When no subfolder holds the table, folder stays dir and Open reports the missing table.
        if (folders.size() == 1)
            folder = DbFiles::Dir(dir + folders.first());
    }
    TDbTable table;
    table.SetDirectory(folder);
    table.SetTableName(name);
    table.Open();
    QStringList header;
    for (const auto& field : table.Fields())
        header << field->FieldName();
    // The header of field names comes first, in the same column order as every row below it.
    out << header.join('\t') << '\n';
    for (table.First(); !table.Eof(); table.Next()) {
        QStringList cells;
        for (const auto& field : table.Fields())
            cells << cellText(*field);
        out << cells.join('\t') << '\n';
    }
    return 0;
}

// Checks every table of the data module and prints one line per table: its file and "ok" or the
// problem. Returns 1 if any table failed.
int verify(TDM1& dm, QTextStream& out)
{
    int faults = 0;
    // The tables kept in subfolders must be pointed at them before the loop, or CheckTable and
    // Open would look in the top folder.
    dm.tblWaybill.SetDirectory(DbFiles::ResolveEntry(dm.DataPath, QStringLiteral("Lastnota")));
    dm.tblWaybillDan.SetDirectory(DbFiles::ResolveEntry(dm.DataPath, QStringLiteral("Lastnota")));
    dm.tblCMR.SetDirectory(DbFiles::ResolveEntry(dm.DataPath, QStringLiteral("CMR")));
    dm.tblDeliveryNote.SetDirectory(DbFiles::ResolveEntry(dm.DataPath, QStringLiteral("Eget")));
    dm.Database.SetDirectory(dm.DataPath);
    for (TDbTable* table : dm.Tables()) {
        // The trial Open runs only when CheckTable found nothing, so each table reports at most
        // one problem.
        QString problem = table->CheckTable();
        if (problem.isEmpty()) {
            try {
                table->Open(); // every field the program uses must be there
                table->Close();
            } catch (const EDbError& e) {
                problem = e.Message();
            }
        }
        out << table->FileName() << '\t' << (problem.isEmpty() ? QStringLiteral("ok") : problem)
            << '\n';
        faults += problem.isEmpty() ? 0 : 1;
    }
    return faults == 0 ? 0 : 1;
}

CliVerb verb("db", "create|verify|repair|dump DIR [TABLE]",
             "create or complete a database, verify or repair its tables, dump a table "
             "(TABLE like receivers or Lastnota/doc) as tab-separated rows",
             [](const QStringList& args) -> int {
                 QTextStream out(stdout);
                 QTextStream err(stderr);
                 const QString action = args.value(0);
                 // dump must come with TABLE and the other actions without it. So "dump DIR" and
                 // "verify DIR T" both print the usage.
                 if (args.size() < 2 || (action == QLatin1String("dump")) != (args.size() == 3)) {
                     err << "usage: lnota db create|verify|repair|dump DIR [TABLE]\n";
                     return 2;
                 }
                 TDM1 dm;
                 dm.DataPath = DbFiles::Dir(args[1]);
                 // Any request for another path gets an empty answer, so the command never waits
                 // for a user.
                 dm.OnAskPath = [](bool) { return QString(); };
                 if (action == QLatin1String("create")) {
                     // create builds or completes the tables in DIR and always reports success
                     // here.
                     dm.VerifyDatabase(dm.DataPath);
                     out << "Database ready in " << dm.DataPath << '\n';
                     return 0;
                 }
                 if (action == QLatin1String("verify"))
                     return verify(dm, out);
                 if (action == QLatin1String("repair")) {
                     // The repair messages are printed whether the repair succeeded or not. Only
                     // the exit status differs.
                     const bool ok = dm.RepairDatabase();
                     for (const QString& message : dm.RepairMessages)
                         out << message << '\n';
                     return ok ? 0 : 1;
                 }
                 if (action == QLatin1String("dump"))
                     return dump(dm.DataPath, args[2], out, err);
                 // An unknown action exits with 2, the same status as a usage error.
                 err << "lnota db: unknown action \"" << action << "\"\n";
                 return 2;
             });

} // namespace
