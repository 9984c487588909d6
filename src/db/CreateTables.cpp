/*
 * A static list gives the fields and indexes of every table, and a layout gives which folder holds
 * which tables. Each CreateTables* function walks the layout entry of one folder, looks up each
 * table's schema by name and creates the table in the given path when it is absent. The folder
 * name only selects the tables and is never joined to the path, so callers pass the folder's own
 * path. "doc" has one schema that is created in each of the three subfolders that list it.
 */
#include "CreateTables.h"

#include "DbTable.h"

#include <vector>

namespace {

using T = TDbFieldType;

TDbFieldDef autoInc(const char* name) { return {name, T::ftAutoInc, 0, false}; }
TDbFieldDef str(const char* name, int size) { return {name, T::ftString, size, false}; }
TDbFieldDef integer(const char* name) { return {name, T::ftInteger, 0, false}; }
TDbFieldDef flt(const char* name) { return {name, T::ftFloat, 0, false}; }
TDbFieldDef dateTime(const char* name) { return {name, T::ftDateTime, 0, false}; }
TDbFieldDef memo(const char* name) { return {name, T::ftMemo, 0, false}; }

// Puts a unique primary index on Id, with an empty name, ahead of any secondary indexes given.
TDbIndexDefs withPrimary(TDbIndexDefs secondary = {})
{
    secondary.prepend(TDbIndexDef{QString(), QStringLiteral("Id"), ixPrimary | ixUnique});
    return secondary;
}

const std::vector<TTableSchema>& schemas()
{
    // Built once, on the first call. A lookup by name returns the first schema that matches.
    static const std::vector<TTableSchema> all{
        {"addresses",
         {autoInc("Id"), str("Name", 80), str("EMail", 128), str("Company", 80)},
         withPrimary()},
        {"itemgroups", {autoInc("Id"), str("Name", 30), str("Items", 250)}, withPrimary()},
        {"items",
         {autoInc("Id"), str("PackingMark", 40), integer("Items"), str("PackingType", 20),
          str("ItemType", 30), str("ItemNo", 20), flt("Weight"), flt("Volume"), dateTime("Date")},
         withPrimary()},
        {"labels",
         {autoInc("Id"), str("Name", 80), flt("Width"), flt("Height"), flt("PaperWidth"),
          flt("PaperHeight"), flt("ColDist"), flt("RowDist"), flt("XOffs"), flt("YOffs"),
          integer("ColCount"), integer("RowCount")},
         withPrimary()},
        {"mail",
         {autoInc("Id"), str("Number", 25), dateTime("Date"), str("To", 128), str("Subject", 128),
          integer("Status"), str("Mailfile", 30)},
         withPrimary({{"iNumberDate", "Number;Date", 0}})},
        {"receivers",
         {autoInc("Id"), str("Name", 60), str("Address", 60), str("Zip", 20), str("City", 40),
          str("Country", 30), str("DeliveryNotes1", 60), str("DeliveryNotes2", 60),
          str("DestCity", 40), str("GAN", 20), integer("Avisering"), str("PhoneFax", 20),
          str("PallNr", 20), str("FreightCo", 30), integer("Payment")},
         withPrimary()},
        {"sender",
         {autoInc("Id"), str("Name", 80), str("Address", 80), str("Zip", 20), str("City", 40),
          str("Country", 20), str("Phone", 20), str("CustNo", 20)},
         withPrimary()},
        {"dangerous", {autoInc("Id"), str("Name", 80), memo("Text")}, withPrimary()},
        {"doc",
         {autoInc("Id"), str("Number", 20), dateTime("Date"), str("Filename", 25),
          str("Name", 60)},
         withPrimary({{"Number", "Number", 0}})},
    };
    return all;
}

// Creates the missing tables of the layout's folder `folder` in `path`.
void createMissing(const QString& path, const QString& folder)
{
    // Folder names match exactly, with case. A folder not in the layout creates nothing, and an
    // unknown table name in it throws from TableSchema.
    for (const TTableFolder& group : DatabaseLayout())
        if (group.Folder == folder)
            for (const QString& table : group.Tables)
                CreateTableIfMissing(path, TableSchema(table));
}

} // namespace

const std::vector<TTableFolder>& DatabaseLayout()
{
    static const std::vector<TTableFolder> layout{
        {QString(),
         {"addresses", "itemgroups", "items", "labels", "mail", "receivers", "sender"}},
        {QStringLiteral("Lastnota"), {"dangerous", "doc"}},
        {QStringLiteral("CMR"), {"doc"}},
        {QStringLiteral("Eget"), {"doc"}},
    };
    return layout;
}

const TTableSchema& TableSchema(const QString& table)
{
    // Names match without regard to case, so "Receivers" finds "receivers".
    for (const TTableSchema& schema : schemas())
        if (schema.Name.compare(table, Qt::CaseInsensitive) == 0)
            return schema;
    throw EDbError(QStringLiteral("Unknown table %1").arg(table));
}

void CreateTableIfMissing(const QString& path, const TTableSchema& schema)
{
    TDbTable table(schema);
    table.SetDirectory(path);
    table.SetExclusive(true);
    // An existing table is left as it is, even if its fields differ from the schema.
    if (!table.Exists())
        table.CreateTable();
}

// The empty folder is the data folder itself, which holds the seven register tables.
void CreateTablesData(const QString& APath) { createMissing(APath, QString()); }

void CreateTablesWaybill(const QString& APath) { createMissing(APath, QStringLiteral("Lastnota")); }

void CreateTablesCMR(const QString& APath) { createMissing(APath, QStringLiteral("CMR")); }

void CreateTablesDeliveryNote(const QString& APath) { createMissing(APath, QStringLiteral("Eget")); }
