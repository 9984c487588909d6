#pragma once
// A settings file that also remembers the ticks of a check list (a
// QListWidget with checkable items) as one value: per item, in item order,
// its index from 0, ":", "1" ticked or "0" not ticked, and ";". Three items of
// which the second is not ticked read 0:1;1:0;2:1;

#include "IniFile.h"

#include <QList>

class QListWidget;

class TMyIniFile : public TIniFile {
public:
    using TIniFile::TIniFile;

    // Ticks every item as def, then as the stored value says; entries with an
    // index that is no number or out of range, or with another state than
    // "0" or "1", are ignored.
    void ReadCheckListBox(QListWidget* clb, const QString& section, const QString& ident, bool def) const;
    void WriteCheckListBox(const QListWidget* clb, const QString& section, const QString& ident);

    static QString EncodeCheckList(const QList<bool>& ticks);
    static void DecodeCheckList(const QString& value, QList<bool>& ticks);
};
