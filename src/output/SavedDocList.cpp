#include "SavedDocList.h"

#include "DbTable.h"

#include <algorithm>
#include <limits>

std::vector<TSavedDocEntry> ReadSavedDocs(const std::vector<TSavedDocsSource>& ASources)
{
    std::vector<TSavedDocEntry> entries;
    for (const TSavedDocsSource& source : ASources) {
        if (!source.Table)
            continue;
        TDbTable& table = *source.Table;
        const TDbField* id = table.FieldByName(QStringLiteral("Id"));
        const TDbField* number = table.FieldByName(QStringLiteral("Number"));
        const TDbField* date = table.FieldByName(QStringLiteral("Date"));
        const TDbField* fileName = table.FieldByName(QStringLiteral("Filename"));
        for (table.First(); !table.Eof(); table.Next()) {
            TSavedDocEntry entry;
            entry.Type = source.Type;
            entry.Table = source.Table;
            entry.Id = id->AsInteger();
            entry.Number = number->AsString();
            entry.Date = date->AsDateTime();
            entry.FileName = fileName->AsString();
            entry.FullPath = source.Path + entry.FileName;
            const TSavedDocSummary summary = ReadSavedDocSummary(entry.FullPath);
            entry.State = summary.State;
            entry.Receiver = summary.Receiver;
            entries.push_back(std::move(entry));
        }
    }
    // Sorted by the moments, not by the texts the list shows, which are in
    // date order only in some languages; a row without a date counts as the
    // oldest. The key is the stored wall-clock time: it needs no time-zone
    // look-up, which would cost more than reading the files.
    std::vector<std::pair<qint64, std::size_t>> order;
    order.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QDateTime& date = entries[i].Date;
        order.emplace_back(date.isValid() ? date.date().toJulianDay() * 86400000 +
                                                date.time().msecsSinceStartOfDay()
                                          : std::numeric_limits<qint64>::min(),
                           i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<TSavedDocEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& [moment, index] : order)
        sorted.push_back(std::move(entries[index]));
    return sorted;
}

QString SavedDocTypeName(TLNotaDocType AType)
{
    switch (AType) {
    case lndtWaybill: return QStringLiteral("Frakt");
    case lndtCMR: return QStringLiteral("CMR");
    case lndtDeliveryNote: return QStringLiteral("Följe");
    case lndtUnknown: break;
    }
    return {};
}

QString SavedDocReceiverText(const TSavedDocEntry& AEntry)
{
    switch (AEntry.State) {
    case TSavedDocFileState::sdfOk: return AEntry.Receiver.Name;
    case TSavedDocFileState::sdfMissing: return QStringLiteral("[Kan inte hitta filen]");
    case TSavedDocFileState::sdfInvalid: break;
    }
    return QStringLiteral("[Fel i filen]");
}

QString SavedDocFileText(const TSavedDocEntry& AEntry)
{
    return AEntry.State == TSavedDocFileState::sdfOk ? AEntry.FullPath : AEntry.FileName;
}
