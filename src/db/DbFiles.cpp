/*
 * Builds the paths of table files and moves finished files into place using renames alone. Dir
 * normalizes a folder, and ResolveEntry, EntryExists and TableFile look up names without regard to
 * case. TemporarySibling and KeptName give free names beside a file. MoveWithJournal, SwapIn and
 * SwapBack chain renames so that a table file and its "-journal" move together, and they undo
 * earlier steps when a later one fails.
 */
#include "DbFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace DbFiles {

namespace {

// For example, "orders.dat" gives "orders.dat-journal".
QString journalOf(const QString& file) { return file + QStringLiteral("-journal"); }

} // namespace

QString Dir(const QString& path)
{
    // An empty path stays empty, so a name is then looked up relative to the working folder;
    // "C:\data" becomes "C:/data/".
    QString dir = path;
    dir.replace('\\', '/');
    if (!dir.isEmpty() && !dir.endsWith('/'))
        dir += '/';
    return dir;
}

QString ResolveEntry(const QString& dir, const QString& name)
{
    const QString base = Dir(dir);
    const QString exact = base + name;
    // The exact spelling is tried first, so the folder is listed only when it is absent.
    if (QFileInfo::exists(exact))
        return exact;
    // Hidden entries are listed too, so names that start with a dot can also be matched.
    const QStringList entries =
        QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return base + entry;
    return exact;
}

bool EntryExists(const QString& dir, const QString& name)
{
    return QFileInfo::exists(ResolveEntry(dir, name));
}

QString TableFile(const QString& dir, const QString& table)
{
    return ResolveEntry(dir, table.toLower() + ".dat");
}

QString TemporarySibling(const QString& path, const QString& purpose)
{
    // The atomic counter keeps calls from different threads apart, and the process id keeps
    // processes on the same share apart: "/d/orders.dat" with "new", pid 42 and a first call gives
    // "/d/.orders.dat.new-42-1".
    static std::atomic<unsigned> counter{0};
    const QFileInfo info(path);
    return info.absolutePath() + '/' + '.' + info.fileName() + '.' + purpose + '-' +
           QString::number(QCoreApplication::applicationPid()) + '-' +
           QString::number(++counter);
}

bool MoveIntoPlace(const QString& built, const QString& target)
{
    // QFile::rename never replaces an existing file, atomically where the
    // file system allows it, so two workstations creating the same table
    // cannot overwrite each other's table.
    return QFile::rename(built, target);
}

QString KeptName(const QString& file, const QString& purpose, const QDateTime& when)
{
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = file + '.' + purpose + '-' + stamp;
    QString name = base;
    // A name counts as taken when either the file or a journal of that name exists, so a kept file
    // never ends up beside a journal that belongs to another file.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(journalOf(name)); ++n)
        name = base + '-' + QString::number(n);
    return name;
}

bool MoveWithJournal(const QString& from, const QString& to)
{
    if (!QFile::rename(from, to))
        return false;
    const QString journal = journalOf(from);
    if (!QFileInfo::exists(journal) || QFile::rename(journal, journalOf(to)))
        return true;
    // The journal could not follow, so the file is renamed back to its old name.
    QFile::rename(to, from);
    return false;
}

bool SwapIn(const QString& built, const QString& target, const QString& kept)
{
    const bool replacing = QFileInfo::exists(target);
    // The old table must move aside first, because MoveIntoPlace refuses a target that exists.
    if (replacing && !MoveWithJournal(target, kept))
        return false;
    if (MoveIntoPlace(built, target))
        return true;
    // The built file could not take the name, so the kept original returns.
    if (replacing)
        MoveWithJournal(kept, target);
    return false;
}

bool SwapBack(const QString& built, const QString& target, const QString& kept)
{
    if (!QFile::rename(target, built))
        return false;
    return !QFileInfo::exists(kept) || MoveWithJournal(kept, target);
}

} // namespace DbFiles
