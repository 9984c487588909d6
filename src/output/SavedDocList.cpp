#include "SavedDocList.h"

#include "DbTable.h"

#include <algorithm>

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
    // Compared as moments, not as the texts the list shows, which sort in
    // date order only in some languages. A row without a date counts as oldest.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TSavedDocEntry& a, const TSavedDocEntry& b) {
                         if (a.Date.isValid() != b.Date.isValid())
                             return a.Date.isValid();
                         return a.Date > b.Date;
                     });
    return entries;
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
