#include "DbSchema.h"

#include "DbConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace DbSchema {

namespace {

QString declaredType(const TDbFieldDef& field)
{
    switch (field.DataType) {
    case TDbFieldType::ftAutoInc: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case TDbFieldType::ftString: return QStringLiteral("VARCHAR(%1)").arg(field.Size);
    case TDbFieldType::ftInteger: return QStringLiteral("INTEGER");
    case TDbFieldType::ftFloat: return QStringLiteral("DOUBLE");
    case TDbFieldType::ftDateTime: return QStringLiteral("DATETIME");
    case TDbFieldType::ftMemo: return QStringLiteral("TEXT");
    }
    // Reached only by a type value the switch does not list; the column then gets no declared
    // type.
    return {};
}

// Checks run in order: "varchar(30)" gives ftString with size 30, "INTEGER" gives ftInteger or
// ftAutoInc, "DOUBLE", "REAL" or "FLOAT" give ftFloat, "DATETIME" gives ftDateTime, and anything
// else, "TEXT" or an empty type included, gives ftMemo. `size` is 0 except for strings.
TDbFieldType typeOf(const QString& declared, bool autoInc, int& size)
{
    const QString type = declared.toUpper();
    static const QRegularExpression sized(QStringLiteral("^(VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)"));
    const QRegularExpressionMatch match = sized.match(type);
    size = 0;
    if (match.hasMatch()) {
        size = match.captured(2).toInt();
        return TDbFieldType::ftString;
    }
    if (type.startsWith(QLatin1String("INT")))
        return autoInc ? TDbFieldType::ftAutoInc : TDbFieldType::ftInteger;
    if (type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("REAL")) ||
        type.contains(QLatin1String("FLOA")))
        return TDbFieldType::ftFloat;
    if (type.startsWith(QLatin1String("DATE")) || type.startsWith(QLatin1String("TIMESTAMP")))
        return TDbFieldType::ftDateTime;
    return TDbFieldType::ftMemo;
}

QStringList splitFields(const QString& fields)
{
    // "Id; Name;" becomes ["Id", "Name"]: empty parts are dropped and spaces are trimmed.
    QStringList names = fields.split(';', Qt::SkipEmptyParts);
    for (QString& name : names)
        name = name.trimmed();
    return names;
}

} // namespace

QString Quote(const QString& identifier)
{
    // Inner quotes are doubled: a"b becomes "a""b".
    QString quoted = identifier;
    quoted.replace('"', QLatin1String("\"\""));
    return '"' + quoted + '"';
}

QStringList CreateStatements(const QString& table, const TDbFieldDefs& fields,
                             const TDbIndexDefs& indexes)
{
    if (fields.isEmpty())
        throw EDbError(QStringLiteral("Table %1 has no field definitions").arg(table));
    QStringList primary;
    // When several indexes carry ixPrimary, the last one decides the key.
    for (const TDbIndexDef& index : indexes)
        if (index.Options & ixPrimary)
            primary = splitFields(index.Fields);

    QStringList columns;
    for (const TDbFieldDef& field : fields) {
        if (field.DataType == TDbFieldType::ftString && field.Size <= 0)
            throw EDbError(QStringLiteral("Field %1 needs a size").arg(field.Name));
        // The comparison is case-sensitive and needs exactly one key field: an auto-increment
        // field in a key of two fields is refused.
        if (field.DataType == TDbFieldType::ftAutoInc &&
            primary != QStringList{field.Name})
            throw EDbError(
                QStringLiteral("Auto-increment field %1 must be the primary index").arg(field.Name));
        QString column = Quote(field.Name) + ' ' + declaredType(field);
        // The INTEGER PRIMARY KEY column is the rowid and gets a value when NULL is inserted, so
        // NOT NULL would add nothing.
        if (field.Required && field.DataType != TDbFieldType::ftAutoInc)
            column += QLatin1String(" NOT NULL");
        columns << column;
    }
    const bool primaryIsAutoInc = std::any_of(fields.begin(), fields.end(), [](const auto& f) {
        return f.DataType == TDbFieldType::ftAutoInc;
    });
    // An auto-increment field already declares the key inline, and the check above makes it the
    // primary key, so a separate PRIMARY KEY clause is written only when there is no such field.
    if (!primary.isEmpty() && !primaryIsAutoInc) {
        QStringList quoted;
        for (const QString& name : primary)
            quoted << Quote(name);
        columns << QStringLiteral("PRIMARY KEY (%1)").arg(quoted.join(", "));
    }

    QStringList statements{
        QStringLiteral("CREATE TABLE %1 (%2)").arg(Quote(table), columns.join(", "))};
    // The primary index is expressed in CREATE TABLE; every other index becomes its own CREATE
    // INDEX and needs a name.
    for (const TDbIndexDef& index : indexes) {
        if (index.Options & ixPrimary)
            continue;
        if (index.Name.isEmpty())
            throw EDbError(QStringLiteral("A secondary index of %1 needs a name").arg(table));
        QStringList quoted;
        for (const QString& name : splitFields(index.Fields))
            quoted << Quote(name);
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg((index.Options & ixUnique) ? QStringLiteral("UNIQUE ") : QString(),
                               Quote(index.Name), Quote(table), quoted.join(", "));
    }
    return statements;
}

void CreateIn(TDbConnection& connection, const QString& table, const TDbFieldDefs& fields,
              const TDbIndexDefs& indexes)
{
    // The statements are built before anything is executed, so invalid definitions throw before
    // the file is touched.
    const QStringList statements = CreateStatements(table, fields, indexes);
    // The data folder may be a network share: a rollback journal, never WAL.
    connection.Exec(QStringLiteral("PRAGMA page_size = 4096"));
    connection.Exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    connection.Exec(QStringLiteral("PRAGMA user_version = 1"));
    // IMMEDIATE takes the write lock at once; on any failure the table and its indexes are rolled
    // back together and the error is passed on.
    connection.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        for (const QString& statement : statements)
            connection.Exec(statement);
        connection.Exec(QStringLiteral("COMMIT"));
    } catch (...) {
        connection.Exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void CreateTableFile(const QString& file, const QString& table, const TDbFieldDefs& fields,
                     const TDbIndexDefs& indexes)
{
    // An existing file is refused, so the remove below can only delete a file that this call made.
    if (QFileInfo::exists(file))
        throw EDbError(QStringLiteral("The file %1 already exists").arg(file));
    try {
        TDbConnection connection(file, TDbConnection::TMode::Create);
        CreateIn(connection, table, fields, indexes);
    } catch (...) {
        QFile::remove(file);
        throw;
    }
}

QString StoredTableName(TDbConnection& connection, const QString& wanted)
{
    // Tables whose names begin with "sqlite_", such as sqlite_sequence, are the engine's own and
    // are skipped; the backslash escapes "_" in LIKE.
    const QStringList names = connection.Column(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\'"));
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    // Used when the file name and the table name differ in more than case: with exactly one table,
    // that table is taken.
    return names.size() == 1 ? names.first() : QString();
}

TDbFieldDefs ReadFieldDefs(TDbConnection& connection, const QString& storedName)
{
    const QString sql = connection
                            .Value(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = "
                                                  "'table' AND name = ?"),
                                   {storedName})
                            .toString();
    // A column counts as auto-increment when it belongs to the key and the CREATE statement
    // mentions AUTOINCREMENT anywhere.
    const bool hasAutoIncrement = sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    QSqlQuery& query = connection.Run(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"),
                       {storedName});
    TDbFieldDefs fields;
    int primaryColumns = 0;
    while (query.next()) {
        TDbFieldDef field;
        field.Name = query.value(0).toString();
        // pk is the column's position in the primary key, starting at 1, and 0 for columns outside
        // the key.
        const bool pk = query.value(3).toInt() > 0;
        primaryColumns += pk ? 1 : 0;
        field.DataType = typeOf(query.value(1).toString(), pk && hasAutoIncrement, field.Size);
        field.Required = query.value(2).toInt() != 0;
        fields << field;
    }
    query.finish();
    if (primaryColumns > 1) // an auto-increment key is always the only key column
        for (TDbFieldDef& field : fields)
            if (field.DataType == TDbFieldType::ftAutoInc)
                field.DataType = TDbFieldType::ftInteger;
    return fields;
}

TDbIndexDefs ReadIndexDefs(TDbConnection& connection, const QString& storedName)
{
    TDbIndexDefs indexes;
    // Ordered by position in the key, so for a composite key the fields keep their key order,
    // joined by ";" as splitFields expects.
    const QStringList primary = connection.Column(
        QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"),
        {storedName});
    if (!primary.isEmpty())
        indexes << TDbIndexDef{QString(), primary.join(';'), ixPrimary | ixUnique};
    // origin 'c' keeps only indexes made by CREATE INDEX; the automatic indexes behind UNIQUE or
    // PRIMARY KEY constraints are left out.
    QSqlQuery& list = connection.Run(
        QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c' "
                       "ORDER BY name"),
        {storedName});
    QList<TDbIndexDef> secondary;
    while (list.next())
        secondary << TDbIndexDef{list.value(0).toString(), QString(),
                                 list.value(1).toInt() ? int(ixUnique) : 0};
    list.finish();
    for (TDbIndexDef& index : secondary) {
        index.Fields = connection
                           .Column(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY "
                                                  "seqno"),
                                   {index.Name})
                           .join(';');
        indexes << index;
    }
    return indexes;
}

} // namespace DbSchema
