/*
 * Walks the folder tree depth first from a root and collects each folder whose own entries include
 * a file matching receivers.dat. Roots gives the starting points for each platform.
 */
#include "DataDirSearch.h"

#include "DbFiles.h"

#include <QDir>
#include <QFileInfo>

namespace DataDirSearch {

namespace {

bool isVirtual(const QString& path)
{
    // The whole path is compared, so only these exact folders, as reached from "/", are skipped.
    static const QStringList skipped{"/proc/", "/sys/", "/dev/", "/run/"};
    return skipped.contains(path);
}

void search(const QString& dir, QStringList& found)
{
    const QDir folder(dir);
    // Hidden files count too, so a hidden table file still marks its folder.
    const QStringList files =
        folder.entryList({QStringLiteral("receivers.dat")}, QDir::Files | QDir::Hidden);
    if (!files.isEmpty())
        found << dir;
    const QFileInfoList subdirs =
        folder.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& sub : subdirs) {
        const QString path = DbFiles::Dir(sub.absoluteFilePath());
        if (!isVirtual(path))
            search(path, found);
    }
}

} // namespace

QStringList Roots()
{
    QStringList roots;
#ifdef Q_OS_WIN
    // Every letter is offered whether or not the drive exists; Find returns nothing for a root
    // that is no folder.
    for (char letter = 'C'; letter <= 'Z'; ++letter)
        roots << QStringLiteral("%1:\\").arg(QLatin1Char(letter));
#else
    for (const QFileInfo& drive : QDir::drives())
        roots << drive.absoluteFilePath();
#endif
    return roots;
}

QStringList Find(const QString& root)
{
    QStringList found;
    if (QFileInfo(root).isDir())
        search(DbFiles::Dir(root), found);
    return found;
}

} // namespace DataDirSearch
