#pragma once
// The print dialog's choices in "PrintSettings.ini" of the data folder, so
// that every user of one data folder shares them, the first unused label
// position of the sheet in the printer above all.

#include <QList>
#include <QString>

struct TPrintSettings {
    QString DocPrinter;   // empty: none chosen
    bool PrintDoc = true;
    int Copies = 1;
    bool PrintLabel = true;
    QString LabelPrinter; // empty: none chosen
    QString Label;        // display name of the template
    QString Sheet;        // display name of the sheet
    int LastOnSheet = 1;  // first unused position, from 1
    QString LastUsedSheet;
    QList<bool> Pages;    // check state by page position

    // APageCount pages are read; missing keys give the defaults.
    static TPrintSettings Read(const QString& AFileName, int APageCount);
    // One atomic rewrite of the file under its lock; empty printer and
    // template names are left as they are in the file. Throws ELNotaError.
    void Write(const QString& AFileName) const;
};

// The file in a data folder (with its trailing separator).
QString PrintSettingsFile(const QString& ADataPath);
