/*
 * Stores the check states of a list widget as one string value, encoding and decoding it through
 * the two static functions.
 */
#include "MyIniFile.h"

#include "CommonFuncs.h"

#include <QListWidget>

QString TMyIniFile::EncodeCheckList(const QList<bool>& ticks)
{
    QString value;
    for (qsizetype i = 0; i < ticks.size(); ++i)
        value += QStringLiteral("%1:%2;").arg(i).arg(ticks[i] ? 1 : 0);
    return value;
}

void TMyIniFile::DecodeCheckList(const QString& value, QList<bool>& ticks)
{
    QString rest = value;
    while (!rest.isEmpty()) {
        QString entry = GetFirstWord(QLatin1Char(';'), rest);
        if (entry.isEmpty())
            continue;
        // After the index is split off, what is left of the entry must be exactly "1" or "0";
        // anything else leaves that tick unchanged.
        const int index = StrToIntDef(GetFirstWord(QLatin1Char(':'), entry), -1);
        if (index < 0 || index >= ticks.size())
            continue;
        if (entry == QLatin1String("1"))
            ticks[index] = true;
        else if (entry == QLatin1String("0"))
            ticks[index] = false;
    }
}

void TMyIniFile::ReadCheckListBox(QListWidget* clb, const QString& section, const QString& ident,
                                  bool def) const
{
    // A missing value reads as empty, so every item keeps def.
    QList<bool> ticks(clb->count(), def);
    DecodeCheckList(ReadString(section, ident, QString()), ticks);
    for (int i = 0; i < clb->count(); ++i)
        clb->item(i)->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
}

void TMyIniFile::WriteCheckListBox(const QListWidget* clb, const QString& section, const QString& ident)
{
    QList<bool> ticks;
    for (int i = 0; i < clb->count(); ++i)
        ticks.append(clb->item(i)->checkState() == Qt::Checked);
    WriteString(section, ident, EncodeCheckList(ticks));
}
