#include "MailLog.h"

#include "DbTable.h"

#include <algorithm>

namespace {

TDbField& Field(TDbTable& ATable, const char* AName) { return *ATable.FieldByName(QLatin1String(AName)); }

} // namespace

void WriteMailLog(TDbTable& ATable, const QString& ATo, const QString& ASubject, const QString& ANumber)
{
    ATable.Insert();
    Field(ATable, "Status").SetAsInteger(1);
    Field(ATable, "Date").SetAsDateTime(QDateTime::currentDateTime());
    Field(ATable, "To").SetAsString(ATo);
    Field(ATable, "Subject").SetAsString(ASubject);
    Field(ATable, "Number").SetAsString(ANumber);
    ATable.Post();
}

std::vector<TMailLogRow> ReadMailLog(TDbTable& ATable)
{
    std::vector<TMailLogRow> rows;
    for (ATable.First(); !ATable.Eof(); ATable.Next())
        rows.push_back({Field(ATable, "Status").AsInteger(), Field(ATable, "Date").AsDateTime(),
                        Field(ATable, "To").AsString(), Field(ATable, "Subject").AsString(),
                        Field(ATable, "Number").AsString()});
    // Rows follow their Id, which grows with every row added.
    std::reverse(rows.begin(), rows.end());
    return rows;
}
