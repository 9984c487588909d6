/*
 * Checks that a document name stays directly inside one folder and writes files through QSaveFile.
 * QSaveFile fills a file beside the target and moves it over the target only on commit. A failure
 * to open or commit becomes ELNotaError naming the file.
 */
#include "DocFileIO.h"

#include "LNotaError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

bool IsPlainFileName(const QString& AName)
{
    // ".." is refused anywhere in the name, so "a..b" fails too.
    if (AName.trimmed().isEmpty() || AName.contains(QLatin1String("..")))
        return false;
    bool onlyDots = true;
    for (const QChar c : AName) {
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return false;
        // Stays true only while every character is a dot or blank: ". ." is refused and ".a" is
        // accepted.
        onlyDots = onlyDots && (c == u'.' || c.isSpace());
    }
    return !onlyDots;
}

QString FileNameInFolder(const QString& AFolder, const QString& AFileName)
{
    const QFileInfo file(AFileName);
    const QString name = file.fileName();
    if (!IsPlainFileName(name))
        return {};
    const QString folder = QDir::cleanPath(QFileInfo(AFolder).absoluteFilePath());
    // Both paths are made absolute and cleaned before an exact string compare.
    // "/d/docs/../docs/a.xml" against "/d/docs" gives "a.xml". A relative name is taken from the
    // current folder.
    return QDir::cleanPath(file.absolutePath()) == folder ? name : QString();
}

void WriteFileAtomically(const QString& AFileName, const std::function<void(QIODevice&)>& AWrite)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ELNotaError(QStringLiteral("Cannot create \"%1\": %2").arg(AFileName, file.errorString()));
    // Leaving without commit (also by an exception) throws the new file away.
    AWrite(file);
    if (!file.commit())
        throw ELNotaError(QStringLiteral("Cannot write \"%1\": %2").arg(AFileName, file.errorString()));
}
