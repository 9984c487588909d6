/*
 * Builds each replacement table file beside its target, and only Commit puts them in place. Commit
 * swaps the entries in build order, giving every backup the same start time. At the first failed
 * swap, putBack undoes the placed entries in reverse order. Commit then throws, with a message
 * that depends on whether every replaced file came back. The destructor removes built files whose
 * entry ended up unplaced.
 */
#include "TableSwap.h"

#include "DbFiles.h"
#include "DbSchema.h"

#include <QFile>

TTableSwap::TTableSwap() : FStarted(QDateTime::currentDateTime()) {}

TTableSwap::~TTableSwap()
{
    // Placed entries are now the table files themselves, so they stay. Entries whose swap was
    // undone count as unplaced here too.
    for (const TEntry& entry : FEntries)
        if (!entry.Placed)
            QFile::remove(entry.Built);
}

void TTableSwap::Build(const QString& dir, const TTableSchema& schema)
{
    TEntry entry;
    entry.Target = DbFiles::TableFile(dir, schema.Name);
    entry.Built = DbFiles::TemporarySibling(entry.Target, QStringLiteral("new"));
    // When this throws, the entry is never recorded, so neither Commit nor the destructor sees it.
    DbSchema::CreateTableFile(entry.Built, schema.Name, schema.Fields, schema.Indexes);
    FEntries.push_back(entry);
}

void TTableSwap::Commit()
{
    for (TEntry& entry : FEntries) {
        // One time for the whole set, so the backups of one swap belong together.
        entry.Kept = DbFiles::KeptName(entry.Target, QStringLiteral("backup"), FStarted);
        // Placed is what putBack and the destructor rely on to tell which files were put in place.
        entry.Placed = DbFiles::SwapIn(entry.Built, entry.Target, entry.Kept);
        if (!entry.Placed) {
            const QString failed = entry.Target;
            // Entries after the failed one were never tried and stay unplaced; the rollback runs
            // before either throw.
            if (putBack())
                throw EDbError(
                    QStringLiteral("The table file %1 is in use and cannot be replaced").arg(failed));
            throw EDbError(QStringLiteral("The table file %1 is in use and cannot be replaced; "
                                          "the tables replaced before it are kept as *.backup-%2")
                               .arg(failed, FStarted.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
        }
    }
}

bool TTableSwap::putBack()
{
    bool all = true;
    // Later swaps are undone first. A failure does not stop the loop, so every placed entry is
    // tried.
    for (auto entry = FEntries.rbegin(); entry != FEntries.rend(); ++entry) {
        if (!entry->Placed)
            continue;
        // Placed stays true when SwapBack fails, which turns the result false.
        entry->Placed = !DbFiles::SwapBack(entry->Built, entry->Target, entry->Kept);
        all = all && !entry->Placed;
    }
    return all;
}
