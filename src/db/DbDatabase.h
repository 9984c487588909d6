#pragma once
// The connection object of a data folder: a name, a directory and a
// connected flag. Tables bound to it open in its directory; disconnecting
// closes them.

#include <QString>

#include <vector>

class TDbTable;

class TDbDatabase {
public:
    explicit TDbDatabase(const QString& databaseName = QStringLiteral("Database"))
        : DatabaseName(databaseName) {}
    ~TDbDatabase();
    TDbDatabase(const TDbDatabase&) = delete;
    TDbDatabase& operator=(const TDbDatabase&) = delete;

    QString DatabaseName;

    // Changing the directory needs a disconnected database (EDbError).
    void SetDirectory(const QString& directory);
    const QString& Directory() const { return FDirectory; }

    // Connecting checks that the directory exists (EDbError otherwise).
    void SetConnected(bool connected);
    bool Connected() const { return FConnected; }
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

private:
    friend class TDbTable;
    void Attach(TDbTable* table);
    void Detach(TDbTable* table);

    QString FDirectory;
    bool FConnected = false;
    std::vector<TDbTable*> FTables; // tables bound to this database
};
