/*
 * Finds a program resource by name, ignoring case, by walking the whole ":/resources/" tree. It
 * returns the first file that matches, or an empty string when none does.
 */
#include "QvGDIResource.h"

#include <QDirIterator>
#include <QFileInfo>

QString QvGDIFindResource(const QString& name) {
    const QString root = QStringLiteral(":/resources/");
    QString wanted = name;
    // A name that already carries the root prefix is cut down to its path below the root, so it
    // can be compared like the other names.
    if (wanted.startsWith(root, Qt::CaseInsensitive))
        wanted = wanted.mid(root.size());
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // A file matches on any of three tests: its path below the root ("icons/a.svg"), its file
        // name ("a.svg"), or its name before the last dot ("a"). The first file in iteration order
        // wins.
        if (path.mid(root.size()).compare(wanted, Qt::CaseInsensitive) == 0 ||
            info.fileName().compare(wanted, Qt::CaseInsensitive) == 0 ||
            info.completeBaseName().compare(wanted, Qt::CaseInsensitive) == 0)
            return path;
    }
    return QString();
}
