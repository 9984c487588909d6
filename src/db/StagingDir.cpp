#include "StagingDir.h"

#include "DbFiles.h"
#include "DbTypes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include <cerrno>
#ifdef Q_OS_UNIX
#include <signal.h>
#endif

namespace {

const QString kPrefix = QStringLiteral(".lnota-copy-");
const QString kMarker = QStringLiteral(".lnota-owner");
const QString kJournal = QStringLiteral(".lnota-commit");
const QByteArray kJournalHeader = "lnota-commit 1";

// One rename of a commit; Built is relative to the staging folder, Target
// and Kept to the data folder, so a journal still fits when the share is
// reached under another path.
struct TMove {
    bool Replacing = false;
    QString Built;
    QString Target;
    QString Kept;
};

// The start time of a running process in clock ticks since boot, or "" where
// the system does not tell; with the process id it names the process even
// after the id has been given to another one.
QByteArray processStart(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    // The command name in brackets may hold spaces; the fields count from
    // after it, the start time being the 20th.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
}

struct TOwner {
    qint64 Pid = 0;
    QByteArray Start;
    QString Host;
};

QString hostName() { return QSysInfo::machineHostName(); }

void writeAtomically(const QString& AFileName, const QByteArray& ABytes)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(ABytes) != ABytes.size() || !file.commit())
        throw EDbError(QStringLiteral("Cannot write %1: %2").arg(AFileName, file.errorString()));
}

std::optional<TOwner> readOwner(const QString& AStage)
{
    QFile file(AStage + kMarker);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.size() < 3)
        return std::nullopt;
    TOwner owner;
    bool ok = false;
    owner.Pid = lines[0].toLongLong(&ok);
    if (!ok || owner.Pid <= 0)
        return std::nullopt;
    owner.Start = lines[1];
    owner.Host = QString::fromUtf8(lines[2]);
    return owner;
}

bool processRuns(const TOwner& AOwner)
{
    if (AOwner.Pid == QCoreApplication::applicationPid())
        return true;
#ifdef Q_OS_UNIX
    if (::kill(pid_t(AOwner.Pid), 0) != 0 && errno == ESRCH)
        return false;
    const QByteArray start = processStart(AOwner.Pid);
    return AOwner.Start.isEmpty() || start.isEmpty() || start == AOwner.Start;
#else
    return true;
#endif
}

// Whether the process that made AStage may still be at work in it. Another
// computer's process cannot be asked, so its folder is taken as abandoned
// only when it has stayed unchanged far longer than a copy takes.
bool ownerMayRun(const TOwner& AOwner, const QString& AStage)
{
    if (AOwner.Host == hostName())
        return processRuns(AOwner);
    const QFileInfo journal(AStage + kJournal);
    const QFileInfo last = journal.exists() ? journal : QFileInfo(AStage + kMarker);
    const qint64 quiet = last.lastModified().secsTo(QDateTime::currentDateTime());
    return quiet < (journal.exists() ? 10 * 60 : 24 * 60 * 60);
}

QByteArray encode(const QString& AText) { return AText.toUtf8().toPercentEncoding("/"); }
QString decode(const QByteArray& AText) { return QString::fromUtf8(QByteArray::fromPercentEncoding(AText)); }

QByteArray journalText(const std::vector<TMove>& AMoves)
{
    QByteArray text = kJournalHeader + '\n';
    for (const TMove& move : AMoves)
        text += (move.Replacing ? "1" : "0") + QByteArray(" ") + encode(move.Built) + ' ' +
                encode(move.Target) + ' ' + encode(move.Kept) + '\n';
    return text;
}

std::optional<std::vector<TMove>> readJournal(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || lines.takeFirst() != kJournalHeader)
        return std::nullopt;
    std::vector<TMove> moves;
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 4)
            return std::nullopt;
        moves.push_back({fields[0] == "1", decode(fields[1]), decode(fields[2]), decode(fields[3])});
    }
    return moves;
}

// Takes every move back out, the last first, from whatever point it reached:
// a replacement goes back into the staging folder and the file it replaced
// back to its name. Returns the targets that could not be restored.
QStringList rollBack(const QString& AParent, const QString& AStage, const std::vector<TMove>& AMoves)
{
    QStringList failed;
    for (auto it = AMoves.rbegin(); it != AMoves.rend(); ++it) {
        const QString built = AStage + it->Built;
        const QString target = AParent + it->Target;
        const QString kept = AParent + it->Kept;
        const bool placed = !QFileInfo::exists(built) && QFileInfo::exists(target);
        bool ok = true;
        if (!it->Replacing)
            ok = !placed || QFile::rename(target, built);
        else if (QFileInfo::exists(kept))
            ok = placed ? DbFiles::SwapBack(built, target, kept)
                        : !QFileInfo::exists(target) && DbFiles::MoveWithJournal(kept, target);
        if (!ok)
            failed << target;
    }
    return failed;
}

// The files a commit puts in place, by their path below the staging folder.
QStringList builtFiles(const QString& AStage)
{
    QStringList files;
    QDirIterator it(AStage, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(AStage).relativeFilePath(it.next());
        if (relative != kMarker && relative != kJournal)
            files << relative;
    }
    files.sort();
    return files;
}

} // namespace

TStagingDir::TStagingDir(const QString& AParent) : FParent(DbFiles::Dir(AParent))
{
    QTemporaryDir made(FParent + kPrefix + QStringLiteral("XXXXXX"));
    if (!made.isValid())
        throw EDbError(QStringLiteral("Cannot create a folder in %1: %2").arg(FParent, made.errorString()));
    made.setAutoRemove(false);
    FPath = DbFiles::Dir(made.path());
    const qint64 pid = QCoreApplication::applicationPid();
    try {
        writeAtomically(FPath + kMarker, QByteArray::number(pid) + '\n' + processStart(pid) + '\n' +
                                             hostName().toUtf8() + '\n');
    } catch (...) {
        QDir(FPath).removeRecursively();
        throw;
    }
}

TStagingDir::~TStagingDir()
{
    // A journal left by a commit that could not be taken back whole stays
    // with the folder, for the next open to finish taking it back.
    if (!QFileInfo::exists(FPath + kJournal))
        QDir(FPath).removeRecursively();
}

void TStagingDir::Commit(const std::function<void(int, int)>& AProgress)
{
    // One time for the whole set, so the backups of one commit belong together.
    const QDateTime started = QDateTime::currentDateTime();
    const QDir parent(FParent);
    std::vector<TMove> moves;
    for (const QString& relative : builtFiles(FPath)) {
        const qsizetype slash = relative.lastIndexOf('/');
        const QString folder = slash < 0 ? FParent
                                         : DbFiles::Dir(DbFiles::ResolveEntry(FParent, relative.left(slash)));
        if (!QDir().mkpath(folder))
            throw EDbError(QStringLiteral("Cannot create the folder %1").arg(folder));
        const QString target = DbFiles::ResolveEntry(folder, relative.mid(slash + 1));
        moves.push_back({QFileInfo::exists(target), relative, parent.relativeFilePath(target),
                         parent.relativeFilePath(DbFiles::KeptName(target, QStringLiteral("backup"), started))});
    }
    const QString journal = FPath + kJournal;
    writeAtomically(journal, journalText(moves));
    const int total = int(moves.size());
    for (int i = 0; i < total; ++i) {
        const TMove& move = moves[size_t(i)];
        if (!DbFiles::SwapIn(FPath + move.Built, FParent + move.Target, FParent + move.Kept)) {
            const QStringList failed = rollBack(FParent, FPath, moves);
            if (failed.isEmpty()) {
                QFile::remove(journal);
                throw EDbError(QStringLiteral("The file %1 is in use and cannot be replaced").arg(move.Target));
            }
            // The journal stays, so the next open tries to put them back again.
            throw EStagingNotRestored(QStringLiteral("The file %1 is in use and cannot be replaced; these files could "
                                          "not be put back: %2")
                               .arg(move.Target, failed.join(QStringLiteral(", "))));
        }
        if (AProgress)
            AProgress(i + 1, total);
    }
    // The moment of the commit: without the journal, the new files stay.
    if (!QFile::remove(journal)) {
        rollBack(FParent, FPath, moves);
        throw EDbError(QStringLiteral("Cannot remove %1").arg(journal));
    }
}

TStagingRecovery RecoverStaging(const QString& ADataDir)
{
    TStagingRecovery result;
    if (ADataDir.isEmpty())
        return result;
    const QString parent = DbFiles::Dir(ADataDir);
    const QStringList names =
        QDir(parent).entryList({kPrefix + '*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString stage = parent + name + '/';
        const std::optional<TOwner> owner = readOwner(stage);
        if (!owner || ownerMayRun(*owner, stage))
            continue;
        const QString journal = stage + kJournal;
        if (QFileInfo::exists(journal)) {
            const std::optional<std::vector<TMove>> moves = readJournal(journal);
            const QStringList failed = moves ? rollBack(parent, stage, *moves) : QStringList{journal};
            if (!failed.isEmpty()) {
                result.NotRestored << failed;
                continue;
            }
            QFile::remove(journal);
            ++result.RolledBack;
        } else {
            ++result.Removed;
        }
        QDir(stage).removeRecursively();
    }
    return result;
}
