#pragma once
// What an e-mail of a document's pages says, shared by the send dialog and
// "lnota mail send".

#include <QString>

class TIniFile;

// "<document> <number>"
QString DocMailSubject(const QString& ADocName, const QString& ADocNumber);
// The office's own message text, kept in the data folder beside "SysVar.ini".
inline constexpr char DocMailTemplateFile[] = "email_template.txt";

// The text of the template file in the folder of AIni ("SysVar.ini") when
// it holds any; otherwise "<document> <number> från <own company>", the
// company from AIni.
QString DocMailText(const QString& ADocName, const QString& ADocNumber, const TIniFile& AIni);
// "<document>_<page>.pdf", the page counted from 1 in the document.
QString DocMailAttachmentName(const QString& ADocName, int APageIndex);
// The start of every message of a failed sending; the reason follows a CR.
QString DocMailFailedText();
