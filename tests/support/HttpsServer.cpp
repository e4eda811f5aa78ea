/*
 * Serves scripted answers over real TLS to the client under test. Once start() has loaded the
 * certificate and is listening, a connection goes from accept() to readRequest(), which collects
 * bytes until the request is complete, and then to answer(), which looks the path up in the entry
 * map. The setters only edit that map, so a change counts from the next lookup on. All of it runs
 * in signal handlers, so the test has to keep the event loop turning. When start() fails there is
 * no server object, only an error text.
 */
#include "support/HttpsServer.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

#include "http/HttpRequestReader.h"
#include "http/HttpResponse.h"

namespace testing_support {
namespace {

QByteArray readAllOf(const QString& path, bool* ok) {
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

}  // namespace

HttpsServer::HttpsServer() {
    QString why;
    if (const TestCertificates* shared = sharedTestCertificates(&why)) {
        m_certificates = *shared;
        start();
    } else {
        m_error = why;
    }
}

HttpsServer::HttpsServer(const TestCertificates& certificates) : m_certificates(certificates) {
    start();
}

// The sockets are children of the server and are destroyed with it, after m_partial is already
// gone. Their handlers are cut off first, because abort() emits disconnected and the handler for
// that uses m_partial.
HttpsServer::~HttpsServer() {
    if (!m_server) return;
    for (QSslSocket* socket : m_server->findChildren<QSslSocket*>()) {
        QObject::disconnect(socket, nullptr, m_server.get(), nullptr);
        socket->abort();
    }
}

void HttpsServer::start() {
    bool ok = false;
    const QByteArray certPem = readAllOf(m_certificates.serverCertificate, &ok);
    // A failed first read leaves ok false and skips the second, so one test below covers both
    // files.
    const QByteArray keyPem = ok ? readAllOf(m_certificates.serverKey, &ok) : QByteArray();
    const QSslCertificate certificate(certPem, QSsl::Pem);
    const QSslKey key(keyPem, QSsl::Ec, QSsl::Pem);
    if (!ok || certificate.isNull() || key.isNull()) {
        m_error =
            QStringLiteral("cannot load the server certificate or key from %1").arg(m_certificates.directory);
        return;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate);
    tls.setPrivateKey(key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);  // clients show no certificate

    m_server = std::make_unique<QSslServer>();
    m_server->setSslConfiguration(tls);
    // With a QSslServer this signal comes when the TLS handshake is done, so accept() gets sockets
    // that are ready for HTTP.
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(),
                     [this] { accept(); });
    QObject::connect(m_server.get(), &QSslServer::errorOccurred, m_server.get(),
                     [this](QSslSocket*, QAbstractSocket::SocketError error) {
                         if (error == QAbstractSocket::SslHandshakeFailedError) ++m_failedHandshakes;
                     });
    // Port 0 lets the system choose a free port; port() tells which. On failure the error text is
    // copied before the server that holds it is destroyed.
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        m_error = QStringLiteral("cannot listen: %1").arg(m_server->errorString());
        m_server.reset();
    }
}

bool HttpsServer::isListening() const {
    return m_server && m_server->isListening();
}

quint16 HttpsServer::port() const {
    return m_server ? m_server->serverPort() : 0;
}

QUrl HttpsServer::url(const QString& path, const QString& host) const {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPort(port());
    url.setPath(path);
    return url;
}

void HttpsServer::setFile(const QString& path, const QByteArray& body, const QByteArray& contentType) {
    // Only the body and type are replaced: a status, stall, truncation or responder set earlier
    // for the path stays in force.
    Entry& entry = m_entries[path];
    entry.body = body;
    entry.contentType = contentType;
}

bool HttpsServer::setFileFromDisk(const QString& path, const QString& filePath) {
    bool ok = false;
    const QByteArray body = readAllOf(filePath, &ok);
    if (ok) setFile(path, body);
    return ok;
}

void HttpsServer::removeFile(const QString& path) {
    // Drops the whole entry, so a status, stall, truncation or responder for the path goes too and
    // the path gets 404 again.
    m_entries.remove(path);
}

void HttpsServer::setStatus(const QString& path, int status) {
    // Creates the entry if there is none, which makes the path known: setStatus("/a", 503) alone
    // gives a 503 with an empty body.
    m_entries[path].status = status;
}

void HttpsServer::setStall(const QString& path, bool stall) {
    m_entries[path].stall = stall;
}

void HttpsServer::setTruncate(const QString& path, qsizetype byteCount) {
    m_entries[path].truncateAt = byteCount;
}

void HttpsServer::setResponder(const QString& path, Responder responder) {
    m_entries[path].responder = std::move(responder);
}

void HttpsServer::accept() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* next = m_server->nextPendingConnection()) {
        auto* socket = qobject_cast<QSslSocket*>(next);
        if (!socket) {
            next->deleteLater();
            continue;
        }
        QObject::connect(socket, &QSslSocket::readyRead, m_server.get(),
                         [this, socket] { readRequest(socket); });
        QObject::connect(socket, &QSslSocket::disconnected, m_server.get(), [this, socket] {
            // A client that leaves in the middle of a request leaves its reader behind; the key is
            // an address that a later socket may get again.
            m_partial.remove(socket);
            socket->deleteLater();
        });
        // Bytes that were decrypted before readyRead was connected raise no further signal of
        // their own.
        if (socket->bytesAvailable() > 0) readRequest(socket);
    }
}

void HttpsServer::readRequest(QSslSocket* socket) {
    // The first piece creates the reader, later pieces continue it.
    sandbox::HttpRequestReader& reader = m_partial[socket];
    const sandbox::HttpRequestReader::State state = reader.feed(socket->readAll());
    if (state == sandbox::HttpRequestReader::State::NeedMore) return;
    // One request per connection: any further bytes would otherwise start a new reader and a
    // second answer.
    QObject::disconnect(socket, &QSslSocket::readyRead, m_server.get(), nullptr);
    const bool failed = state == sandbox::HttpRequestReader::State::Failed;
    const QByteArray method = failed ? QByteArray() : reader.request().method;
    const QByteArray target = failed ? QByteArray() : reader.request().target;
    const int errorStatus = reader.errorStatus();
    // This destroys the reader that the reference above points to, so everything needed from it
    // has been copied by now.
    m_partial.remove(socket);
    // Requests refused here are not listed in requests() and do not reach onRequest.
    if (failed || method != "GET") {
        sandbox::HttpResponse answer = sandbox::HttpResponse::error(failed ? errorStatus : 400);
        answer.keepAlive = false;
        socket->write(answer.serialize());
        socket->disconnectFromHost();
        return;
    }
    QString path = QString::fromUtf8(target);
    // "/a.png?v=2" is looked up and recorded as "/a.png".
    if (const qsizetype q = path.indexOf(QLatin1Char('?')); q >= 0) path.truncate(q);
    m_requests << path;
    // Runs before the lookup, so the callback can still change what this very request gets.
    if (onRequest) onRequest(path);
    answer(socket, path);
}

void HttpsServer::answer(QSslSocket* socket, const QString& path) {
    const auto it = m_entries.constFind(path);
    const bool known = it != m_entries.constEnd();
    // Stall is tested first and so wins over a responder, and a responder wins over status, body
    // and truncation.
    if (known && it->stall) return;  // keeps the connection open, says nothing
    if (known && it->responder) {
        it->responder(socket);
        return;
    }
    sandbox::HttpResponse response;
    response.status = !known ? 404 : (it->status != 0 ? it->status : 200);
    response.body = known ? it->body : QByteArray("not found");
    response.contentType = known && !it->contentType.isEmpty() ? it->contentType : QByteArray("text/plain");
    response.keepAlive = false;
    // The length header is written for the full body, and the cut is made at the end of the
    // finished bytes. With a body of 1000 and truncateAt 300, the last 700 bytes are removed; with
    // truncateAt 5000 nothing is.
    QByteArray bytes = response.serialize();
    // A truncated answer announces the whole length and sends only part of the body.
    if (known && it->truncateAt >= 0)
        bytes.chop(std::max<qsizetype>(0, response.body.size() - it->truncateAt));
    socket->write(bytes);
    socket->disconnectFromHost();  // after the bytes are out
}

}  // namespace testing_support
