/*
 * Runs an HTTPS listener on the caller's event loop and answers each request from the promotion
 * service when it knows the path, otherwise from the content tree. start() loads the certificate
 * and key, listens, and only then builds the tree, because the tree needs the port really in use.
 * From there signals drive the work: acceptPending() takes the waiting sockets and serve() gives
 * each one its own request reader and idle timer. The tree and the promotion table are shared by
 * all connections.
 */
#include "content_server/ContentServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>

#include "content_server/ContentTree.h"
#include "content_server/PromotionService.h"
#include "http/HttpRequestReader.h"
#include "platform/Trace.h"

namespace sandbox {

namespace {

constexpr int idleTimeoutMs = 30'000;
constexpr int handshakeTimeoutMs = 10'000;

}  // namespace

ContentServer::ContentServer(QObject* parent) : QObject(parent) {}
ContentServer::~ContentServer() = default;

bool ContentServer::start(const ContentServerSettings& settings, QString* error) {
    // Stores the reason if the caller passed a string, traces it and returns false, so each
    // failing step can end with "return failed(...)".
    auto failed = [error](const QString& why) {
        if (error) *error = why;
        platform::trace("sandbox", why);
        return false;
    };
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(settings.certificateFile, QSsl::Pem);
    if (chain.isEmpty()) return failed(QStringLiteral("no certificate in %1").arg(settings.certificateFile));
    QFile keyFile(settings.privateKeyFile);
    if (!keyFile.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("cannot read key %1").arg(settings.privateKeyFile));
    const QByteArray keyPem = keyFile.readAll();
    QSslKey key(keyPem, QSsl::Rsa, QSsl::Pem);
    // A QSslKey is null when the PEM does not hold a key of the algorithm asked for, so RSA is
    // tried first and EC second.
    if (key.isNull()) key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
    if (key.isNull()) return failed(QStringLiteral("no usable key in %1").arg(settings.privateKeyFile));

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);  // clients are not asked for certificates

    m_server = std::make_unique<QSslServer>();
    m_server->setSslConfiguration(tls);
    m_server->setHandshakeTimeout(handshakeTimeoutMs);
    connect(m_server.get(), &QSslServer::pendingConnectionAvailable, this, &ContentServer::acceptPending);
    connect(m_server.get(), &QSslServer::sslErrors, this, [](QSslSocket*, const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            platform::trace("sandbox", QStringLiteral("TLS: %1").arg(e.errorString()));
    });
    // With port 0 the system picks the port here, so baseUrl() gives a usable address only after
    // this call.
    if (!m_server->listen(settings.address, settings.port))
        return failed(QStringLiteral("cannot listen on %1:%2: %3")
                          .arg(settings.address.toString())
                          .arg(settings.port)
                          .arg(m_server->errorString()));
    // baseUrl() reads m_hostName, so it is set before the tree is given the address.
    m_hostName = settings.hostName;
    m_tree = std::make_unique<ContentTree>(settings.contentRoot, settings.localeRoot, baseUrl());
    m_tree->setDocumentValues(settings.documentValues);
    m_promotions = std::make_unique<PromotionService>();
    const QString promotionFile = settings.promotionFile.isEmpty()
                                      ? settings.contentRoot + QStringLiteral("/services/promotion-service.json")
                                      : settings.promotionFile;
    QString why;
    if (!m_promotions->load(promotionFile, &why)) return failed(why);
    return true;
}

quint16 ContentServer::port() const {
    return m_server ? m_server->serverPort() : 0;
}

QString ContentServer::baseUrl() const {
    return QStringLiteral("https://%1:%2").arg(m_hostName).arg(port());
}

void ContentServer::acceptPending() {
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (m_server->hasPendingConnections()) {
        QTcpSocket* socket = m_server->nextPendingConnection();
        if (socket) serve(socket);
    }
}

void ContentServer::serve(QTcpSocket* socket) {
    auto reader = std::make_shared<HttpRequestReader>();
    // As a child of the socket the timer is deleted with it, so it cannot fire for a connection
    // that is gone.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(idleTimeoutMs);
    connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);

    // The lambda shares ownership of the reader, which keeps a half-received request between calls
    // and lives as long as the connection to readyRead.
    auto onData = [this, socket, reader, idle] {
        idle->start();
        HttpRequestReader::State state = reader->feed(socket->readAll());
        // One read may bring several requests; each is answered in order before next() moves the
        // reader on, and request refers into the reader until then.
        while (state == HttpRequestReader::State::Ready) {
            const HttpRequest& request = reader->request();
            const auto promotion = m_promotions->answer(request.target);
            HttpResponse response = promotion ? *promotion : m_tree->answer(request);
            response.keepAlive = request.keepAlive();
            socket->write(response.serialize(request.method == "HEAD"));
            emit requestServed(QString::fromUtf8(request.target), response.status);
            if (!response.keepAlive) {
                // disconnectFromHost() sends what is still queued before it closes, unlike the
                // abort() of the idle timer. Requests left in the reader go unanswered.
                socket->disconnectFromHost();
                return;
            }
            state = reader->next();
        }
        if (state == HttpRequestReader::State::Failed) {
            HttpResponse response = HttpResponse::error(reader->errorStatus());
            response.keepAlive = false;
            socket->write(response.serialize());
            // No request could be read, so the signal carries an empty target.
            emit requestServed(QString(), response.status);
            socket->disconnectFromHost();
        }
    };
    connect(socket, &QTcpSocket::readyRead, socket, onData);
    idle->start();
    // Bytes that came in before readyRead was connected raise no new signal for themselves, so
    // they are handled at once.
    if (socket->bytesAvailable() > 0) onData();
}

}  // namespace sandbox
