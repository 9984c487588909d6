#include "XmlNamePool.h"

#include <QHash>

#include <memory>
#include <mutex>
#include <vector>

namespace xmldom {

namespace {

class NamePool {
public:
    QString find(const QString& name)
    {
        const std::lock_guard lock(FMutex);
        if (const auto found = FNames.constFind(QStringView(name)); found != FNames.constEnd())
            return *found;
        if (name.size() > kBlockChars || FUsed + name.size() > kMaxChars)
            return name;
        const QString pooled = QString::fromRawData(store(name), name.size());
        FNames.insert(QStringView(pooled), pooled);
        return pooled;
    }

private:
    // Copies the characters into a block that is never moved or freed,
    // with a terminating zero as Qt's own strings have.
    const QChar* store(const QString& name)
    {
        const qsizetype needed = name.size() + 1;
        if (FBlocks.empty() || FBlockUsed + needed > kBlockChars + 1) {
            FBlocks.push_back(std::make_unique<QChar[]>(kBlockChars + 1));
            FBlockUsed = 0;
        }
        QChar* out = FBlocks.back().get() + FBlockUsed;
        std::copy(name.cbegin(), name.cend(), out);
        out[name.size()] = QChar();
        FBlockUsed += needed;
        FUsed += needed;
        return out;
    }

    static constexpr qsizetype kBlockChars = 16 * 1024;
    static constexpr qsizetype kMaxChars = 512 * 1024; // 1 MiB of names

    std::mutex FMutex;
    QHash<QStringView, QString> FNames;
    std::vector<std::unique_ptr<QChar[]>> FBlocks;
    qsizetype FBlockUsed = 0;
    qsizetype FUsed = 0;
};

// The pools are never destroyed: strings over their data may outlive
// every other static object.
QString pooled(NamePool& pool, const QString& text)
{
    if (text.isEmpty())
        return text; // keeps the difference between a null and an empty string
    return pool.find(text);
}

} // namespace

QString pooledName(const QString& name)
{
    static NamePool* const pool = new NamePool;
    return pooled(*pool, name);
}

QString pooledValue(const QString& value)
{
    static NamePool* const pool = new NamePool;
    return pooled(*pool, value);
}

} // namespace xmldom
