#pragma once
// The requests of the online transfer on libcurl: a JSON or multipart POST
// to the service, the answer read as a JSON object. Credentials go only to
// a peer whose certificate was verified, or to this computer itself.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <stdexcept>

// A request that could not be made or answered (no connection, time-out,
// refused certificate, a member of the wrong type); the text is for the user.
class EOnlineError : public std::runtime_error {
public:
    explicit EOnlineError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// One part of a multipart form: a text field, or a file when FileName is set.
struct TOnlinePart {
    QString Name;
    QByteArray Data;
    QString FileName;
    QString ContentType;
};

struct TOnlineAnswer {
    int Status = 0;
    QJsonObject Object; // empty unless the body is a JSON object
    bool IsObject = false;

    // Succeeded: status 200, a JSON object, "ok" true.
    bool Ok() const;
    // The member or its default when missing or null; a member of another
    // type throws EOnlineError.
    bool Bool(const char* AName) const;
    QString Text(const char* AName) const;
    qint64 Number(const char* AName) const;
    // The object's "error" when it has one, else AFallback.
    QString Error(const QString& AFallback) const;
};

// The login body: the members username and password, every character
// below 32 and above 127 written as a \u escape.
QByteArray OnlineLoginJson(const QString& AUser, const QString& APassword);

// "Basic " and the Base64 form of the UTF-8 bytes of user:password.
QByteArray BasicAuthorization(const QString& AUser, const QString& APassword);

class TOnlineClient {
public:
    // ABaseUrl: the service, e.g. https://host; paths are added to it.
    explicit TOnlineClient(QString ABaseUrl);

    // A file of certificate authorities to trust besides the system's.
    QString CaFile;
    int ConnectTimeoutMs = 10000;
    int ResponseTimeoutMs = 15000;

    // Whether credentials may go to the service: over https, whose peer and
    // host name curl verifies, or to a loopback address.
    bool MaySendCredentials() const;

    TOnlineAnswer PostJson(const QString& APath, const QByteArray& ABody);
    // With an "Authorization" header when AAuthorization is not empty; that
    // header is refused (EOnlineError) unless MaySendCredentials.
    TOnlineAnswer PostForm(const QString& APath, const QList<TOnlinePart>& AParts,
                           const QByteArray& AAuthorization);

private:
    const QString FBaseUrl;
};
