/*
 * Sends one plain-text mail with attachments, or tests a server connection, over SMTP through
 * libcurl. Send first checks the message with MailMessageFault. It then hands Run a callback that
 * sets the envelope, the headers and the MIME body on the easy handle. Run builds the URL and TLS
 * options, calls that callback, and drives the transfer through a multi handle, polling every 100
 * ms so that it can report progress through Report and see FCancel. Buffers that curl only points
 * at must outlive the transfer, so Send keeps its buffers in its own frame.
 */
#include "SmtpSender.h"

#include "LangText.h"
#include "MailAddress.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QUuid>

#include <curl/curl.h>
#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <memory>
#include <mutex>
#include <set>

namespace {

// Turns a curl free function into a unique_ptr deleter; the function must take the pointer and
// return void.
template <typename T, void (*Free)(T*)>
struct TCurlFree {
    void operator()(T* p) const { Free(p); }
};
using TEasy = std::unique_ptr<CURL, TCurlFree<CURL, curl_easy_cleanup>>;
using TMime = std::unique_ptr<curl_mime, TCurlFree<curl_mime, curl_mime_free>>;
using TSlist = std::unique_ptr<curl_slist, TCurlFree<curl_slist, curl_slist_free_all>>;
using TUrl = std::unique_ptr<CURLU, TCurlFree<CURLU, curl_url_cleanup>>;

// curl_multi_cleanup returns a code, so it is wrapped to fit the void deleter signature.
void CurlMultiCleanup(CURLM* AMulti) { curl_multi_cleanup(AMulti); }
using TMulti = std::unique_ptr<CURLM, TCurlFree<CURLM, CurlMultiCleanup>>;

void GlobalInit()
{
    static std::once_flag once;
    // call_once runs the global init only once, even when several threads send at the same time.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void Append(TSlist& AList, const QByteArray& ALine)
{
    curl_slist* list = curl_slist_append(AList.get(), ALine.constData());
    if (!list)
        throw std::bad_alloc();
    // The returned head still holds the old nodes. The pointer is released first because reset
    // would otherwise free the old pointer, which is the head of the new list too. If the append
    // fails, AList keeps the old list.
    AList.release();
    AList.reset(list);
}

QByteArray Domain(const QString& AAddress)
{
    // This is the part after the last at sign. An address without one, or one ending in it, gives
    // the fixed fallback domain, so the Message-ID always has a right-hand side.
    const qsizetype at = AAddress.lastIndexOf(u'@');
    const QString domain = at >= 0 ? AAddress.mid(at + 1) : QString();
    return domain.isEmpty() ? QByteArrayLiteral("lastnota.invalid") : domain.toUtf8();
}

// Lines of the text part end in CR LF, as mail requires.
QByteArray TextPart(const QString& AText)
{
    QString text = AText;
    // CR LF and lone CR both become LF first, so no line break is doubled: "a\rb\r\nc\n" turns
    // into "a\r\nb\r\nc\r\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    text.replace(u'\n', QLatin1String("\r\n"));
    return text.toUtf8();
}

TMime BuildMime(CURL* AEasy, const TMailMessage& AMessage)
{
    TMime mime(curl_mime_init(AEasy));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const QByteArray body = TextPart(AMessage.Text);
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=\"utf-8\"");
    curl_mime_encoder(text, "quoted-printable");
    for (const TMailAttachment& attachment : AMessage.Attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_data(part, attachment.Data.constData(), size_t(attachment.Data.size()));
        // Every attachment is declared a PDF, whatever its bytes are.
        curl_mime_type(part, "application/pdf");
        curl_mime_encoder(part, "base64");
        // Our own disposition: curl would write a non-ASCII name raw.
        TSlist headers;
        Append(headers, "Content-Disposition: attachment; " + EncodeFileNameParam(attachment.FileName));
        // The last argument hands the list to the part, which frees it; release keeps TSlist from
        // freeing it a second time.
        curl_mime_headers(part, headers.release(), 1);
    }
    return mime;
}

// The extra CA file joins the system's bundle: a CA blob alone would
// replace it.
QByteArray TrustedCAs(CURL* AEasy, const QString& ACAFile, QString& AError)
{
    QFile extra(ACAFile);
    if (!extra.open(QIODevice::ReadOnly)) {
        AError = LangText(QStringLiteral("CA-filen \"%1\" kan inte läsas: %2"),
                          QStringLiteral("The CA file \"%1\" cannot be read: %2"))
                     .arg(ACAFile, extra.errorString());
        // A failed open returns an empty bundle with AError set; the caller tests AError, not the
        // bundle.
        return {};
    }
    QByteArray bundle;
    char* systemFile = nullptr;
    // CURLINFO_CAINFO gives curl's default CA file path. When that path is unset or cannot be
    // read, the bundle holds only the extra file.
    if (curl_easy_getinfo(AEasy, CURLINFO_CAINFO, &systemFile) == CURLE_OK && systemFile) {
        QFile system(QString::fromLocal8Bit(systemFile));
        if (system.open(QIODevice::ReadOnly))
            bundle = system.readAll() + '\n';
    }
    return bundle + extra.readAll();
}

int SocketOpened(void* ASockets, curl_socket_t ASocket, curlsocktype)
{
    // Called for each socket curl opens; the set lets Run shut them all down on a cancel.
    static_cast<std::set<curl_socket_t>*>(ASockets)->insert(ASocket);
    return CURL_SOCKOPT_OK;
}

int CloseSocket(void* ASockets, curl_socket_t ASocket)
{
    // Replacing curl's close means this function must close the socket itself, after forgetting
    // it.
    static_cast<std::set<curl_socket_t>*>(ASockets)->erase(ASocket);
#ifdef _WIN32
    return closesocket(ASocket);
#else
    return close(ASocket);
#endif
}

QString ErrorText(CURLcode ACode, const char* ADetail, const TSmtpSettings& ASettings)
{
    const QString server = QStringLiteral("%1:%2").arg(ASettings.Host).arg(ASettings.Port);
    // curl's error buffer is used when curl filled it, since it is more specific; otherwise the
    // generic text of the code is used.
    const QString detail = *ADetail ? QString::fromUtf8(ADetail) : QString::fromUtf8(curl_easy_strerror(ACode));
    QString text;
    switch (ACode) {
    case CURLE_COULDNT_RESOLVE_HOST:
        text = LangText(QStringLiteral("Servern %1 hittades inte."), QStringLiteral("The server %1 was not found."));
        break;
    case CURLE_COULDNT_CONNECT:
        text = LangText(QStringLiteral("Kunde inte ansluta till %1."), QStringLiteral("Could not connect to %1."));
        break;
    case CURLE_OPERATION_TIMEDOUT:
        text = LangText(QStringLiteral("Servern %1 svarade inte i tid."),
                        QStringLiteral("The server %1 did not answer in time."));
        break;
    case CURLE_LOGIN_DENIED:
        text = LangText(QStringLiteral("Servern %1 godtog inte inloggningen (konto eller lösenord)."),
                        QStringLiteral("The server %1 refused the log-in (account or password)."));
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
        text = LangText(QStringLiteral("Servern %1 har ett certifikat som inte är betrott eller inte gäller "
                                       "servernamnet; inget skickades."),
                        QStringLiteral("The server %1 has a certificate that is not trusted or not valid for "
                                       "its name; nothing was sent."));
        break;
    case CURLE_SSL_CONNECT_ERROR:
        text = LangText(QStringLiteral("Ingen säker förbindelse (TLS 1.2 eller senare) kunde upprättas med %1."),
                        QStringLiteral("No secure connection (TLS 1.2 or later) could be made with %1."));
        break;
    case CURLE_USE_SSL_FAILED:
        text = LangText(QStringLiteral("Servern %1 erbjuder inte STARTTLS."),
                        QStringLiteral("The server %1 does not offer STARTTLS."));
        break;
    default:
        text = LangText(QStringLiteral("Fel vid kontakt med %1."), QStringLiteral("Error talking to %1."));
        break;
    }
    // With host mx and port 587, a failed connect reads "Could not connect to mx:587. (detail)".
    return text.arg(server) + QLatin1String(" (") + detail + u')';
}

} // namespace

QString SmtpStatusText(TSmtpStatus AStatus)
{
    // These status texts exist only in Swedish, unlike the messages made with LangText.
    switch (AStatus) {
    case TSmtpStatus::Resolving: return QStringLiteral("Söker värd...");
    case TSmtpStatus::Connecting: return QStringLiteral("Ansluter...");
    case TSmtpStatus::Connected: return QStringLiteral("Ansluten");
    case TSmtpStatus::Sending: return QStringLiteral("Sänder...");
    case TSmtpStatus::Disconnecting: return QStringLiteral("Kopplar ner...");
    case TSmtpStatus::Disconnected: return QStringLiteral("Nedkopplad");
    case TSmtpStatus::Ready: return QStringLiteral("Klar");
    case TSmtpStatus::Aborted: return QStringLiteral("Avbruten");
    }
    return {};
}

QString MailMessageFault(const TMailMessage& AMessage)
{
    // The checks run in this order and return the first fault found; an empty string means the
    // message passed.
    const std::pair<QString, const QString*> fields[] = {
        {LangText(QStringLiteral("Från"), QStringLiteral("From")), &AMessage.From},
        {LangText(QStringLiteral("Mottagarens namn"), QStringLiteral("Recipient's name")), &AMessage.ToName},
        {LangText(QStringLiteral("Mottagarens adress"), QStringLiteral("Recipient's address")), &AMessage.ToAddress},
        {LangText(QStringLiteral("Ämne"), QStringLiteral("Subject")), &AMessage.Subject},
    };
    for (const auto& [name, value] : fields)
        if (HasControlChar(*value))
            return LangText(QStringLiteral("\"%1\" får inte innehålla radbrytningar eller andra styrtecken."),
                            QStringLiteral("\"%1\" must not contain line breaks or other control characters."))
                .arg(name);
    // An address goes between "<" and ">" in the SMTP commands: it must not
    // close them early or add parameters there.
    static const QRegularExpression badAddress(QStringLiteral("[\\s<>]"));
    // Whitespace, "<" or ">" in either address is refused; the recipient's name is checked only
    // for control characters.
    for (const QString* address : {&AMessage.From, &AMessage.ToAddress})
        if (address->contains(badAddress))
            return LangText(QStringLiteral("Ogiltig e-postadress: %1"), QStringLiteral("Invalid e-mail address: %1"))
                .arg(*address);
    // Attachment names are checked only for control characters; EncodeFileNameParam quotes or
    // percent-encodes the rest.
    for (const TMailAttachment& attachment : AMessage.Attachments)
        if (HasControlChar(attachment.FileName))
            return LangText(QStringLiteral("Bilagans namn får inte innehålla styrtecken."),
                            QStringLiteral("The attachment's name must not contain control characters."));
    return {};
}

void TSmtpSender::Report(TSmtpStatus AStatus)
{
    // Steps only go forward; the polling below sees each many times.
    if (int(AStatus) <= FLastStatus)
        return;
    // Run sets this to -1 before each transfer, so the first step of every run gets through. Each
    // later step needs a larger TSmtpStatus value than the last one reported.
    FLastStatus = int(AStatus);
    if (OnStatus)
        OnStatus(AStatus);
}

TSmtpResult TSmtpSender::Send(const TSmtpSettings& ASettings, const TMailMessage& AMessage)
{
    TSmtpResult result;
    // A faulty message returns before any connection is made, with Ok false.
    result.Error = MailMessageFault(AMessage);
    if (!result.Error.isEmpty())
        return result;
    // The lists and the body live until the sending is over.
    TSlist recipients, headers;
    TMime mime;
    // The same bracketed address serves as MAIL FROM and as the From header, so that header has no
    // display name.
    const QByteArray from = '<' + AMessage.From.toUtf8() + '>';
    // Run calls this callback once, after its own options are set and before the transfer starts.
    // The captures by reference stay valid because Run returns before this frame ends, and the
    // easy handle is freed inside Run before these lists and the body.
    return Run(ASettings, [&](CURL* e) {
        curl_easy_setopt(e, CURLOPT_MAIL_FROM, from.constData());
        Append(recipients, '<' + AMessage.ToAddress.toUtf8() + '>');
        curl_easy_setopt(e, CURLOPT_MAIL_RCPT, recipients.get());
        // The date is local time in RFC 2822 form.
        Append(headers, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
        Append(headers, "From: " + from);
        Append(headers, "To: " + EncodeMailbox(AMessage.ToName, AMessage.ToAddress));
        Append(headers, "Subject: " + EncodeHeaderText(AMessage.Subject));
        // A random UUID in front of the sender's domain gives each sending a new Message-ID.
        Append(headers, "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
                            Domain(AMessage.From) + '>');
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
        mime = BuildMime(e, AMessage);
        curl_easy_setopt(e, CURLOPT_MIMEPOST, mime.get());
    });
}

TSmtpResult TSmtpSender::Test(const TSmtpSettings& ASettings)
{
    // Connecting is all of SMTP up to the log-in: the greeting, STARTTLS
    // with the certificate check, and AUTH.
    return Run(ASettings, [](CURL* e) { curl_easy_setopt(e, CURLOPT_CONNECT_ONLY, 1L); });
}

TSmtpResult TSmtpSender::Run(const TSmtpSettings& ASettings, const std::function<void(CURL*)>& AConfigure)
{
    TSmtpResult result;
    FLastStatus = -1;
    GlobalInit();

    TEasy easy(curl_easy_init());
    TUrl url(curl_url());
    // Allocation failures throw instead of returning a result, as Append's do.
    if (!easy || !url)
        throw std::bad_alloc();
    // The host goes in as a host, never as part of a URL text it could
    // reshape.
    QString host = ASettings.Host.trimmed();
    // A bare IPv6 address such as ::1 becomes [::1], so its colons are not read as a port
    // separator. An address that is already bracketed is left as it is.
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    // Implicit TLS uses the smtps scheme. StartTls and None both use smtp, and StartTls adds
    // CURLOPT_USE_SSL below.
    if (curl_url_set(url.get(), CURLUPART_SCHEME, ASettings.Security == TSmtpSecurity::Implicit ? "smtps" : "smtp",
                     0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_HOST, host.toUtf8().constData(), 0) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_PORT, QByteArray::number(ASettings.Port).constData(), 0) != CURLUE_OK) {
        result.Error = LangText(QStringLiteral("Ogiltigt servernamn eller port: %1:%2"),
                                QStringLiteral("Invalid server name or port: %1:%2"))
                           .arg(ASettings.Host)
                           .arg(ASettings.Port);
        return result;
    }
    CURL* e = easy.get();
    // The buffer lives in this frame for the whole transfer, and curl writes its detailed message
    // there.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(e, CURLOPT_CURLU, url.get());
    // Only smtp and smtps are allowed, so the URL cannot make curl use another protocol.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // NOSIGNAL stops curl from using signals for its timeouts, which matters when this runs
    // outside the main thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, long(ASettings.ConnectTimeout));
    curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(ASettings.ResponseTimeout));
    // Fewer than 1 byte per second for ResponseTimeout seconds aborts the transfer, so a server
    // that stalls partway is dropped.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(ASettings.ResponseTimeout));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // TLS 1.2 is the lowest version accepted. With VERIFYPEER and VERIFYHOST set to 2, the
    // certificate must chain to a trusted CA and match the host name.
    curl_easy_setopt(e, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (ASettings.Security == TSmtpSecurity::StartTls)
        curl_easy_setopt(e, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    QByteArray caBundle;
    if (!ASettings.CAFile.isEmpty()) {
        caBundle = TrustedCAs(e, ASettings.CAFile, result.Error);
        if (!result.Error.isEmpty())
            return result;
        // With NOCOPY, curl reads caBundle in place, so caBundle is declared in this frame and
        // lives until Run returns.
        curl_blob blob{caBundle.data(), size_t(caBundle.size()), CURL_BLOB_NOCOPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }
    std::set<curl_socket_t> sockets; // curl's open sockets, for a cancel
    curl_easy_setopt(e, CURLOPT_SOCKOPTFUNCTION, SocketOpened);
    curl_easy_setopt(e, CURLOPT_SOCKOPTDATA, &sockets);
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETFUNCTION, CloseSocket);
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETDATA, &sockets);
    const QByteArray account = ASettings.Account.toUtf8();
    const QByteArray password = ASettings.Password.toUtf8();
    // Credentials are set only when Auth is set; otherwise no log-in is attempted.
    if (ASettings.Auth) {
        curl_easy_setopt(e, CURLOPT_USERNAME, account.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, password.constData());
    }

    AConfigure(e);

    // The multi interface lets the loop look at the cancel flag and the
    // progress while curl waits for the server.
    TMulti multi(curl_multi_init());
    if (!multi)
        throw std::bad_alloc();
    curl_multi_add_handle(multi.get(), e);
    Report(TSmtpStatus::Resolving);
    CURLcode code = CURLE_OK;
    // Each pass advances curl, turns the timing and upload counters into progress steps, and waits
    // up to 100 ms for socket activity. A step is reported once its counter is above zero, and
    // Report drops repeats.
    for (int running = 1;;) {
        curl_multi_perform(multi.get(), &running);
        curl_off_t lookup = 0, connect = 0, uploaded = 0;
        curl_easy_getinfo(e, CURLINFO_NAMELOOKUP_TIME_T, &lookup);
        curl_easy_getinfo(e, CURLINFO_CONNECT_TIME_T, &connect);
        curl_easy_getinfo(e, CURLINFO_SIZE_UPLOAD_T, &uploaded);
        if (lookup > 0)
            Report(TSmtpStatus::Connecting);
        if (connect > 0)
            Report(TSmtpStatus::Connected);
        if (uploaded > 0)
            Report(TSmtpStatus::Sending);
        // The finished check comes before the cancel check, so a transfer that ended in this pass
        // counts as done even when a cancel was asked for.
        if (!running) {
            int left = 0;
            // The transfer's result comes from its CURLMSG_DONE message.
            while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left))
                if (msg->msg == CURLMSG_DONE)
                    code = msg->data.result;
            break;
        }
        if (FCancel) {
            result.Cancelled = true;
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr);
    }
    Report(TSmtpStatus::Disconnecting);
    if (result.Cancelled) {
        // Closing would say QUIT and wait for the answer of a server that
        // may never give one; the user asked to stop now.
        for (curl_socket_t socket : sockets)
            shutdown(socket, 2); // both directions
    }
    // The easy handle leaves the multi handle before the multi handle is cleaned up; the easy
    // handle itself is freed when Run returns.
    curl_multi_remove_handle(multi.get(), e);
    multi.reset(); // closes the connection, with QUIT when it still stands
    Report(TSmtpStatus::Disconnected);
    // A cancel wins over any curl result. Aborted or Ready is reported only after Disconnected.
    if (result.Cancelled) {
        result.Error = LangText(QStringLiteral("Avbrutet av användaren."), QStringLiteral("Cancelled by the user."));
        Report(TSmtpStatus::Aborted);
    } else if (code != CURLE_OK) {
        result.Error = ErrorText(code, errorBuffer, ASettings);
    } else {
        result.Ok = true;
        Report(TSmtpStatus::Ready);
    }
    return result;
}
