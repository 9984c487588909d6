// lnota mail send FILE --to ADDRESS [--pages LIST] [--data DIR]: a saved
// document's pages as PDF attachments of one e-mail, sent with the data
// folder's mail settings and logged in its mail table, as the e-mail dialog
// sends them.

#include "CliDoc.h"
#include "CliSubVerb.h"

#include "DM.h"
#include "DocMail.h"
#include "LNotaDoc.h"
#include "MailAddress.h"
#include "MailLog.h"
#include "MailSettings.h"
#include "SecretStore.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QBuffer>
#include <QTextStream>

namespace {

// Renders the document to PDF, reads the mail settings, builds the message, loads a password if
// needed, sends, and logs only after a successful send.
int Send(const QStringList& AArgs)
{
    QTextStream err(stderr);
    QStringList args = AArgs;
    QString dataDir;
    QString pageList;
    QString to;
    if (!TakeCliOption(args, QStringLiteral("--data"), dataDir) ||
        !TakeCliOption(args, QStringLiteral("--pages"), pageList) ||
        !TakeCliOption(args, QStringLiteral("--to"), to) || args.size() != 1 || to.trimmed().isEmpty()) {
        err << "usage: lnota mail send FILE --to ADDRESS [--pages LIST] [--data DIR]\n";
        return 2;
    }
    try {
        const TCliDoc cli(args[0], dataDir);
        TLNotaDoc& doc = cli.Doc();
        std::vector<std::unique_ptr<QBuffer>> streams;
        // The PDF pages are made first, because --pages is checked against how many there are.
        doc.SaveToStreamPDF(streams);
        const std::set<int> pages = ParseCliPages(pageList, int(streams.size()));

        // The mail settings come from the settings file under ProgDataPath.
        TIniFile ini(ProgDataPath + SysVarFiles::SysVar);
        TSmtpSettings settings = ReadSmtpSettings(ini);
        // A missing server or sender stops the command before any connection is made.
        if (settings.Host.isEmpty())
            throw TCliDocError{QStringLiteral("no server for sending e-mail is set in %1").arg(ini.FileName())};
        TMailMessage message;
        message.From = ini.Read(SysVarKeys::MailSenderAddress).trimmed();
        if (message.From.isEmpty())
            throw TCliDocError{QStringLiteral("no sender address is set in %1").arg(ini.FileName())};
        // The --to text is split into a display name and an address for the message.
        SplitNameAddress(to, message.ToName, message.ToAddress);
        message.Subject = DocMailSubject(doc.UserName(), doc.DocNumber());
        message.Text = DocMailText(doc.UserName(), doc.DocNumber(), ini);
        // One attachment for each selected page. The page index also goes into the attachment's
        // name.
        for (int page : pages)
            message.Attachments.push_back({DocMailAttachmentName(doc.UserName(), page), streams[size_t(page)]->data()});

        // A password is loaded only when the server needs authentication. A note from the store is
        // printed, but sending still goes on.
        if (settings.Auth) {
            TKeychainStore store;
            const TMailPassword password = LoadMailPassword(ini, settings, store);
            if (!password.Ok)
                throw TCliDocError{DocMailFailedText() + u' ' + password.Error};
            if (!password.Note.isEmpty())
                err << "lnota mail send: " << password.Note << '\n';
            settings.Password = password.Password;
        }
        TSmtpSender sender;
        const TSmtpResult result = sender.Send(settings, message);
        // A failed send throws with the common failure text in front, so nothing is logged.
        if (!result.Ok)
            throw TCliDocError{DocMailFailedText() + u' ' + result.Error};
        // The log records the --to text as given, with the subject and the document number.
        WriteMailLog(DM1->tblMail, to, message.Subject, doc.DocNumber());
    } catch (const TCliDocError& e) {
        // TCliDocError carries its own exit status, while other program errors exit with 1.
        err << "lnota mail send: " << e.Message << '\n';
        return e.Status;
    } catch (const ELNotaError& e) {
        err << "lnota mail send: " << e.Message() << '\n';
        return 1;
    }
    return 0;
}

const CliSubVerb verb("mail", "send", "FILE --to ADDRESS [--pages LIST] [--data DIR]",
                      "send the pages of a saved document as PDF attachments with the data folder's mail "
                      "settings and log it; LIST is like 1,3",
                      Send);

} // namespace
