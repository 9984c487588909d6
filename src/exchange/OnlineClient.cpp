/*
 * Sends requests to the online service through libcurl and reads its JSON answers. PostJson and
 * PostForm each build a fresh easy handle with their body and headers. Where credentials go along,
 * they first check that the base address may receive them, then hand over to perform. perform sets
 * the transport options, collects the body and turns the status and the parsed JSON into a
 * TOnlineAnswer. The answer's accessors treat a missing or null member as empty and throw
 * EOnlineError when a member has another type.
 */
#include "OnlineClient.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace {

// libcurl write callback that appends each chunk to the QByteArray given as WRITEDATA. Returning
// the full size tells libcurl every byte was taken; anything less would abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// One deleter type for the three libcurl handle kinds, so each unique_ptr frees its handle with
// the matching call.
struct TCurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

QJsonValue member(const QJsonObject& AObject, const char* AName)
{
    return AObject.value(QLatin1String(AName));
}

[[noreturn]] void wrongType(const char* AName, const char* AType)
{
    throw EOnlineError(QStringLiteral("Svaret har \"%1\" av fel typ (väntat %2)")
                           .arg(QLatin1String(AName), QLatin1String(AType)));
}

} // namespace

// True only for HTTP 200 with a JSON object whose "ok" is true. An "ok" of another type throws
// instead of reading as false.
bool TOnlineAnswer::Ok() const { return Status == 200 && IsObject && Bool("ok"); }

bool TOnlineAnswer::Bool(const char* AName) const
{
    const QJsonValue value = member(Object, AName);
    if (value.isUndefined() || value.isNull())
        return false;
    if (!value.isBool())
        wrongType(AName, "boolean");
    return value.toBool();
}

QString TOnlineAnswer::Text(const char* AName) const
{
    const QJsonValue value = member(Object, AName);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        wrongType(AName, "text");
    return value.toString();
}

qint64 TOnlineAnswer::Number(const char* AName) const
{
    const QJsonValue value = member(Object, AName);
    if (value.isUndefined() || value.isNull())
        return 0;
    // Accepts only JSON numbers without a fraction: 3.0 gives 3, while 2.5 or the string "3"
    // throw.
    const double number = value.toDouble();
    if (!value.isDouble() || number != double(qint64(number)))
        wrongType(AName, "heltal");
    return qint64(number);
}

QString TOnlineAnswer::Error(const QString& AFallback) const
{
    // A body that was not a JSON object never supplies the message.
    const QString error = IsObject ? Text("error") : QString();
    return error.isEmpty() ? AFallback : error;
}

QByteArray OnlineLoginJson(const QString& AUser, const QString& APassword)
{
    const auto quoted = [](const QString& AText) {
        QString out = QStringLiteral("\"");
        for (const QChar c : AText) {
            if (c == '"' || c == '\\')
                out += '\\' + QString(c);
            else if (c.unicode() < 32 || c.unicode() > 127)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
            else
                out += c;
        }
        return out + '"';
    };
    return (QStringLiteral("{\"username\":") + quoted(AUser) + QStringLiteral(",\"password\":") +
            quoted(APassword) + '}')
        .toUtf8();
}

QByteArray BasicAuthorization(const QString& AUser, const QString& APassword)
{
    // For example, user "a" and password "b" give "Basic YTpi".
    return "Basic " + (AUser + ':' + APassword).toUtf8().toBase64();
}

TOnlineClient::TOnlineClient(QString ABaseUrl) : FBaseUrl(std::move(ABaseUrl))
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

bool TOnlineClient::MaySendCredentials() const
{
    // https always passes. Plain http passes only for localhost, ::1 or a 127.x.x.x address, so
    // unencrypted credentials go only to loopback names.
    const QUrl url(FBaseUrl);
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QString host = url.host();
    return host == QLatin1String("localhost") || host == QLatin1String("::1") ||
           QRegularExpression(QStringLiteral("^127\\.\\d+\\.\\d+\\.\\d+$")).match(host).hasMatch();
}

namespace {

TOnlineAnswer perform(CURL* curl, const QString& AUrl, const QString& ACaFile, int AConnectMs, int AResponseMs,
                      curl_slist* AHeaders)
{
    QByteArray body;
    const QByteArray url = AUrl.toUtf8();
    const QByteArray caFile = ACaFile.toLocal8Bit();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Only http and https are allowed, and both the certificate and its host name are checked.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a CA file, libcurl's default trust store is used.
    if (!ACaFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(AConnectMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(AResponseMs));
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A redirect could carry the credentials elsewhere.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, AHeaders);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK)
        throw EOnlineError(QString::fromUtf8(curl_easy_strerror(code)));
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    TOnlineAnswer answer;
    answer.Status = int(status);
    const QJsonDocument json = QJsonDocument::fromJson(body);
    answer.IsObject = json.isObject();
    answer.Object = json.object();
    return answer;
}

} // namespace

TOnlineAnswer TOnlineClient::PostJson(const QString& APath, const QByteArray& ABody)
{
    // The login body holds the password: it goes where credentials may go.
    if (!MaySendCredentials())
        throw EOnlineError(QStringLiteral("Tjänsten måste nås över https"));
    std::unique_ptr<CURL, TCurlFree> curl(curl_easy_init());
    std::unique_ptr<curl_slist, TCurlFree> headers(
        curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8"));
    // libcurl does not copy POSTFIELDS, so ABody must live until perform returns, which the
    // caller's reference ensures.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, ABody.constData());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, long(ABody.size()));
    return perform(curl.get(), FBaseUrl + APath, CaFile, ConnectTimeoutMs, ResponseTimeoutMs, headers.get());
}

TOnlineAnswer TOnlineClient::PostForm(const QString& APath, const QList<TOnlinePart>& AParts,
                                      const QByteArray& AAuthorization)
{
    // A form without authorization may go to any address; with authorization, the same rule as the
    // login applies.
    if (!AAuthorization.isEmpty() && !MaySendCredentials())
        throw EOnlineError(QStringLiteral("Tjänsten måste nås över https"));
    std::unique_ptr<CURL, TCurlFree> curl(curl_easy_init());
    std::unique_ptr<curl_mime, TCurlFree> mime(curl_mime_init(curl.get()));
    for (const TOnlinePart& part : AParts) {
        curl_mimepart* field = curl_mime_addpart(mime.get());
        curl_mime_name(field, part.Name.toUtf8().constData());
        curl_mime_data(field, part.Data.constData(), size_t(part.Data.size()));
        if (!part.FileName.isEmpty())
            curl_mime_filename(field, part.FileName.toUtf8().constData());
        if (!part.ContentType.isEmpty())
            curl_mime_type(field, part.ContentType.toUtf8().constData());
    }
    // The mime and the header list are held until perform returns, because libcurl reads them
    // during the transfer.
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());
    // No authorization means no header list at all.
    std::unique_ptr<curl_slist, TCurlFree> headers(
        AAuthorization.isEmpty() ? nullptr
                                 : curl_slist_append(nullptr, ("Authorization: " + AAuthorization).constData()));
    return perform(curl.get(), FBaseUrl + APath, CaFile, ConnectTimeoutMs, ResponseTimeoutMs, headers.get());
}
