#pragma once
// What reading noticed but could carry on from: elements and attributes
// the reader does not know. Each kind is recorded once per part, so a
// workbook written by another program does not flood the list.

#include <QSet>
#include <QString>

#include <vector>

constexpr int XLSWARN_UNKNOWN_ELEMENT = 2001;

struct TXLSErrorItem {
    int Code = 0;
    QString Text;
};

class TXLSErrorManager {
public:
    static constexpr int kMaxItems = 1000;

    void Warning(int code, const QString& text);
    const std::vector<TXLSErrorItem>& Items() const { return FItems; }
    void Clear();

private:
    std::vector<TXLSErrorItem> FItems;
    QSet<QString> FSeen;
};
