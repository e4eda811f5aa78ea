#include "support/HttpsServer.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

namespace testing_support {
namespace {

constexpr qsizetype maxRequestHeader = 16 * 1024;

QByteArray reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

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
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(),
                     [this] { accept(); });
    QObject::connect(m_server.get(), &QSslServer::errorOccurred, m_server.get(),
                     [this](QSslSocket*, QAbstractSocket::SocketError error) {
                         if (error == QAbstractSocket::SslHandshakeFailedError) ++m_failedHandshakes;
                     });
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
    m_entries.remove(path);
}

void HttpsServer::setStatus(const QString& path, int status) {
    m_entries[path].status = status;
}

void HttpsServer::setStall(const QString& path, bool stall) {
    m_entries[path].stall = stall;
}

void HttpsServer::setTruncate(const QString& path, qsizetype byteCount) {
    m_entries[path].truncateAt = byteCount;
}

void HttpsServer::accept() {
    while (QTcpSocket* next = m_server->nextPendingConnection()) {
        auto* socket = qobject_cast<QSslSocket*>(next);
        if (!socket) {
            next->deleteLater();
            continue;
        }
        QObject::connect(socket, &QSslSocket::readyRead, m_server.get(),
                         [this, socket] { readRequest(socket); });
        QObject::connect(socket, &QSslSocket::disconnected, m_server.get(), [this, socket] {
            m_partial.remove(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0) readRequest(socket);
    }
}

void HttpsServer::readRequest(QSslSocket* socket) {
    QByteArray& buffer = m_partial[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buffer.size() > maxRequestHeader) socket->abort();
        return;
    }
    const QByteArray requestLine = buffer.left(buffer.indexOf("\r\n"));
    m_partial.remove(socket);
    QObject::disconnect(socket, &QSslSocket::readyRead, m_server.get(), nullptr);
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || parts[0] != "GET") {
        socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    QString path = QString::fromUtf8(parts[1]);
    if (const qsizetype q = path.indexOf(QLatin1Char('?')); q >= 0) path.truncate(q);
    m_requests << path;
    if (onRequest) onRequest(path);
    answer(socket, path);
}

void HttpsServer::answer(QSslSocket* socket, const QString& path) {
    const auto it = m_entries.constFind(path);
    const bool known = it != m_entries.constEnd();
    if (known && it->stall) return;  // keeps the connection open, says nothing
    const int status = !known ? 404 : (it->status != 0 ? it->status : 200);
    const QByteArray body = known ? it->body : QByteArray("not found");
    const QByteArray contentType =
        known && !it->contentType.isEmpty() ? it->contentType : QByteArray("text/plain");
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (known && it->truncateAt >= 0) {
        socket->write(body.left(it->truncateAt));
    } else {
        socket->write(body);
    }
    socket->disconnectFromHost();  // after the bytes are out
}

}  // namespace testing_support
