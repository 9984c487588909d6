/*
 * Keeps the list of tables bound to one data folder, filled by TDbTable through Attach and Detach.
 * Connecting only checks that the directory exists and opens no file. Disconnecting closes every
 * bound table, and the directory can change only while the database is disconnected.
 */
#include "DbDatabase.h"

#include "DbFiles.h"
#include "DbTable.h"
#include "DbTypes.h"

#include <QFileInfo>

#include <algorithm>

TDbDatabase::~TDbDatabase()
{
    // Closes the bound tables first, then clears their back pointer so that none of them refers to
    // the destroyed database.
    SetConnected(false);
    for (TDbTable* table : FTables)
        table->FDatabase = nullptr;
}

void TDbDatabase::SetDirectory(const QString& directory)
{
    if (FConnected)
        throw EDbError(
            QStringLiteral("Cannot change the directory of database %1 while it is connected")
                .arg(DatabaseName));
    FDirectory = DbFiles::Dir(directory);
}

void TDbDatabase::SetConnected(bool connected)
{
    // Setting the current state again does nothing, so Close on a closed database leaves its
    // tables untouched.
    if (connected == FConnected)
        return;
    if (connected) {
        if (!QFileInfo(FDirectory).isDir())
            throw EDbError(QStringLiteral("Database directory %1 does not exist").arg(FDirectory));
        FConnected = true;
        return;
    }
    for (TDbTable* table : FTables)
        table->Close();
    FConnected = false;
}

void TDbDatabase::Attach(TDbTable* table)
{
    // A table is listed once even if attached again, so disconnecting closes it once.
    if (std::find(FTables.begin(), FTables.end(), table) == FTables.end())
        FTables.push_back(table);
}

void TDbDatabase::Detach(TDbTable* table)
{
    FTables.erase(std::remove(FTables.begin(), FTables.end(), table), FTables.end());
}
