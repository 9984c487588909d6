#include "DocMail.h"

#include "IniFile.h"
#include "LangText.h"
#include "SysVarKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The template as the office wrote it, in whatever editor: UTF-8 with or
// without byte-order mark, UTF-16, or Windows-1252, with either line end.
// Empty when there is none or it cannot be read.
QString ReadMailTemplate(const QString& AFolder)
{
    QFile file(QDir(AFolder).filePath(QLatin1String(DocMailTemplateFile)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    TIniEncoding encoding = TIniEncoding::Utf8;
    QString text = TIniFile::Decode(file.readAll(), encoding);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text.trimmed().isEmpty() ? QString() : text;
}

} // namespace

QString DocMailSubject(const QString& ADocName, const QString& ADocNumber)
{
    return ADocName + u' ' + ADocNumber;
}

QString DocMailText(const QString& ADocName, const QString& ADocNumber, const TIniFile& AIni)
{
    const QString own = ReadMailTemplate(QFileInfo(AIni.FileName()).absolutePath());
    if (!own.isEmpty())
        return own;
    return DocMailSubject(ADocName, ADocNumber) + QStringLiteral(" från ") + AIni.Read(SysVarKeys::SenderName);
}

QString DocMailAttachmentName(const QString& ADocName, int APageIndex)
{
    return ADocName + u'_' + QString::number(APageIndex + 1) + QStringLiteral(".pdf");
}

QString DocMailFailedText()
{
    return LangText(QStringLiteral("FEL. Kunde ej skicka e-post."), QStringLiteral("ERROR. Could not send e-mail."));
}
