/*
 * Maps TPrintSettings to the ini file through TIniFile. Read fills each field from its key and
 * uses the default when the key is missing. Write stores the fields between BeginUpdate and
 * EndUpdate. The keys are spread over three sections: document, label and the list of checked
 * pages.
 */
#include "PrintSettings.h"

#include "IniFile.h"

namespace {

const QString SecDocument = QStringLiteral("Document");
const QString SecLabel = QStringLiteral("Label");
const QString SecPages = QStringLiteral("PrintPages");
// The same key name is used in both the document and the label section.
const QString Printer = QStringLiteral("Printer");

QString PageKey(int AIndex)
{
    // Keys count from 1: index 0 gives "Page1".
    return QStringLiteral("Page%1").arg(AIndex + 1);
}

} // namespace

QString PrintSettingsFile(const QString& ADataPath)
{
    return ADataPath + QStringLiteral("PrintSettings.ini");
}

TPrintSettings TPrintSettings::Read(const QString& AFileName, int APageCount)
{
    const TIniFile ini(AFileName);
    TPrintSettings s;
    s.DocPrinter = ini.ReadString(SecDocument, Printer, QString());
    s.PrintDoc = ini.ReadBool(SecDocument, QStringLiteral("PrintDoc"), true);
    s.Copies = ini.ReadInteger(SecDocument, QStringLiteral("Copies"), 1);
    s.PrintLabel = ini.ReadBool(SecLabel, QStringLiteral("PrintLabel"), true);
    s.LabelPrinter = ini.ReadString(SecLabel, Printer, QString());
    s.Label = ini.ReadString(SecLabel, QStringLiteral("Label"), QString());
    s.Sheet = ini.ReadString(SecLabel, QStringLiteral("Sheet"), QString());
    s.LastOnSheet = ini.ReadInteger(SecLabel, QStringLiteral("LastOnSheet"), 1);
    s.LastUsedSheet = ini.ReadString(SecLabel, QStringLiteral("LastUsedSheet"), QString());
    // Only APageCount keys are read. With 3 pages, Page1 to Page3 are read, and any further keys
    // in the file are ignored. A page without a key counts as checked.
    for (int i = 0; i < APageCount; ++i)
        s.Pages.append(ini.ReadBool(SecPages, PageKey(i), true));
    return s;
}

void TPrintSettings::Write(const QString& AFileName) const
{
    TIniFile ini(AFileName);
    // Everything in one rewrite of the file: another workstation never reads
    // half of a run's choices.
    ini.BeginUpdate();
    // An empty name writes nothing, so the printer chosen earlier stays in the file.
    if (!DocPrinter.isEmpty())
        ini.WriteString(SecDocument, Printer, DocPrinter);
    ini.WriteBool(SecDocument, QStringLiteral("PrintDoc"), PrintDoc);
    ini.WriteInteger(SecDocument, QStringLiteral("Copies"), Copies);
    ini.WriteBool(SecLabel, QStringLiteral("PrintLabel"), PrintLabel);
    if (!LabelPrinter.isEmpty())
        ini.WriteString(SecLabel, Printer, LabelPrinter);
    if (!Label.isEmpty())
        ini.WriteString(SecLabel, QStringLiteral("Label"), Label);
    // Unlike the label, the sheet is written even when it is empty, so clearing the sheet choice
    // is kept.
    ini.WriteString(SecLabel, QStringLiteral("Sheet"), Sheet);
    ini.WriteInteger(SecLabel, QStringLiteral("LastOnSheet"), LastOnSheet);
    ini.WriteString(SecLabel, QStringLiteral("LastUsedSheet"), LastUsedSheet);
    // Keys beyond the length of Pages are left in the file as they were.
    for (int i = 0; i < Pages.size(); ++i)
        ini.WriteBool(SecPages, PageKey(i), Pages[i]);
    ini.EndUpdate();
}
