#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

#include "http/HttpRequestReader.h"
#include "support/TestCertificates.h"
#include "support/WaitFor.h"

class QSslServer;
class QSslSocket;

namespace testing_support {

// A local HTTPS/1.1 server on 127.0.0.1 with a random port. It answers GET requests from a map
// of paths to bytes, one request per connection ("Connection: close"), with Content-Length.
// Per path it can instead answer with another status, stall (read the request, never answer)
// or truncate (announce the whole length, send part of it, close).
class HttpsServer {
public:
    // Uses the test program's shared certificates (sharedTestCertificates()).
    HttpsServer();
    explicit HttpsServer(const TestCertificates& certificates);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    // False when the certificates or the port were not to be had; error() says why.
    bool isListening() const;
    QString error() const { return m_error; }
    quint16 port() const;
    // The PEM file of the CA that signed the server's certificate.
    QString caFile() const { return m_certificates.caCertificate; }
    // https://<host>:<port><path>; host is 127.0.0.1 or localhost (both in the certificate).
    QUrl url(const QString& path, const QString& host = QStringLiteral("127.0.0.1")) const;

    void setFile(const QString& path, const QByteArray& body,
                 const QByteArray& contentType = QByteArrayLiteral("application/octet-stream"));
    // Serves the bytes of a file on disk; false when it cannot be read.
    bool setFileFromDisk(const QString& path, const QString& filePath);
    void removeFile(const QString& path);

    // Answers path with this status and its body (empty when none was set); 0 means 200.
    // Unknown paths get 404.
    void setStatus(const QString& path, int status);
    void setStall(const QString& path, bool stall);
    // Sends only the first byteCount bytes of the body, then closes. A negative count restores.
    void setTruncate(const QString& path, qsizetype byteCount);
    // Hands the connection of every request for path to responder, which writes the whole
    // answer itself (see MisbehavingHttpsServer); an empty one restores the map's answer.
    using Responder = std::function<void(QSslSocket* socket)>;
    void setResponder(const QString& path, Responder responder);

    // Paths of the requests received, in order (query stripped).
    const QStringList& requests() const { return m_requests; }
    int requestCount(const QString& path) const { return static_cast<int>(m_requests.count(path)); }
    // TLS handshakes that failed on the server's side (a client that refused the certificate).
    int failedHandshakes() const { return m_failedHandshakes; }

    std::function<void(const QString& path)> onRequest;

private:
    struct Entry {
        QByteArray body;
        QByteArray contentType;
        int status = 0;
        bool stall = false;
        qsizetype truncateAt = -1;
        Responder responder;
    };
    void start();
    void accept();
    void readRequest(QSslSocket* socket);
    void answer(QSslSocket* socket, const QString& path);

    TestCertificates m_certificates;
    std::unique_ptr<QSslServer> m_server;
    QMap<QString, Entry> m_entries;
    QMap<QSslSocket*, sandbox::HttpRequestReader> m_partial;
    QStringList m_requests;
    int m_failedHandshakes = 0;
    QString m_error;
};

}  // namespace testing_support
