#include "DocMail.h"

#include "LangText.h"
#include "SysVarKeys.h"

QString DocMailSubject(const QString& ADocName, const QString& ADocNumber)
{
    return ADocName + u' ' + ADocNumber;
}

QString DocMailText(const QString& ADocName, const QString& ADocNumber, const TIniFile& AIni)
{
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
