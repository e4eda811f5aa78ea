#include "platform/net/QtHttpLoader.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>

#include "platform/Trace.h"

namespace platform {
namespace {

// What the trace may show of a URL: a query can carry a session key.
QString shownUrl(const QUrl& url) {
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

QString refusalOf(const QUrl& url) {
    if (!url.isValid()) return QStringLiteral("invalid URL");
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return QStringLiteral("unsupported URL scheme \"%1\"").arg(url.scheme());
    if (url.host().isEmpty()) return QStringLiteral("URL without host");
    return {};
}

}  // namespace

QtHttpLoader::QtHttpLoader() = default;

QtHttpLoader::~QtHttpLoader() {
    for (auto& [id, pending] : m_pending) {
        if (pending.timer != 0) clock().cancel(pending.timer);
        if (pending.reply) {
            QObject::disconnect(pending.reply, nullptr, nullptr, nullptr);
            pending.reply->abort();
            delete pending.reply;
        }
    }
    delete m_manager;
}

QNetworkAccessManager& QtHttpLoader::manager() {
    if (!m_manager) {
        // Parented to the application so that it goes before the event loop's machinery does.
        m_manager = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return *m_manager;
}

HttpRequestId QtHttpLoader::get(const QUrl& url, std::function<void(const HttpResult&)> done) {
    const HttpRequestId id = m_nextId++;
    Pending pending;
    pending.url = url;
    pending.done = std::move(done);
    pending.refusal = refusalOf(url);
    if (!pending.refusal.isEmpty()) {
        m_pending.emplace(id, std::move(pending));
        // The completion never runs inside get().
        QMetaObject::invokeMethod(
            &manager(), [this, id] { finish(id); }, Qt::QueuedConnection);
        return id;
    }

    QNetworkRequest request(url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_extraRoots.isEmpty()) tls.addCaCertificates(m_extraRoots);
    request.setSslConfiguration(tls);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkReply* reply = manager().get(request);
    pending.reply = reply;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [this, id](const QList<QSslError>& errors) {
        // Never ignored: the reply fails, and these say why.
        auto it = m_pending.find(id);
        if (it == m_pending.end()) return;
        for (const QSslError& e : errors) it->second.certificateErrors << e.errorString();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, id] { finish(id); });
    if (m_timeoutMs > 0) pending.timer = clock().start(m_timeoutMs, false, [this, id] { timeOut(id); });
    m_pending.emplace(id, std::move(pending));
    return id;
}

void QtHttpLoader::timeOut(HttpRequestId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    it->second.timer = 0;
    it->second.timedOut = true;
    if (it->second.reply) {
        it->second.reply->abort();  // finishes the reply, which calls finish()
    } else {
        finish(id);
    }
}

void QtHttpLoader::finish(HttpRequestId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    Pending pending = std::move(it->second);
    m_pending.erase(it);
    if (pending.timer != 0) clock().cancel(pending.timer);

    HttpResult result;
    if (!pending.refusal.isEmpty()) {
        result.error = pending.refusal;
        complete(std::move(pending), result);
        return;
    }
    QNetworkReply* reply = pending.reply;
    if (!reply) {
        result.error = QStringLiteral("request lost");
        complete(std::move(pending), result);
        return;
    }
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    reply->deleteLater();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen()) result.body = reply->readAll();
    const QNetworkReply::NetworkError error = reply->error();
    if (pending.timedOut) {
        result.error = QStringLiteral("time-out after %1 ms").arg(m_timeoutMs);
        result.body.clear();
    } else if (!pending.certificateErrors.isEmpty()) {
        result.error = QStringLiteral("TLS certificate of %1 refused: %2")
                           .arg(pending.url.host(), pending.certificateErrors.join(QStringLiteral("; ")));
        result.body.clear();
    } else if (result.status >= 300 || (error == QNetworkReply::NoError && result.status < 200)) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        result.error = QStringLiteral("HTTP status %1 %2").arg(result.status).arg(reason).trimmed();
    } else if (error != QNetworkReply::NoError) {
        // Qt's texts may quote the URL, whose query can carry a session key.
        QString text = reply->errorString();
        text.replace(pending.url.toString(), shownUrl(pending.url));
        text.replace(pending.url.toString(QUrl::FullyEncoded), shownUrl(pending.url));
        result.error = result.status != 0
                           ? QStringLiteral("%1 (after HTTP status %2)").arg(text).arg(result.status)
                           : text;
    } else {
        result.ok = true;
    }
    complete(std::move(pending), result);
}

void QtHttpLoader::complete(Pending pending, const HttpResult& result) {
    if (!result.ok)
        trace("net", QStringLiteral("GET %1 failed: %2").arg(shownUrl(pending.url), result.error));
    // Last: the completion may start new requests or drop this loader's owner.
    if (pending.done) pending.done(result);
}

void QtHttpLoader::abort(HttpRequestId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    Pending pending = std::move(it->second);
    m_pending.erase(it);
    if (pending.timer != 0) clock().cancel(pending.timer);
    if (pending.reply) {
        QObject::disconnect(pending.reply, nullptr, nullptr, nullptr);
        pending.reply->abort();
        pending.reply->deleteLater();
    }
}

bool QtHttpLoader::setTrustedCaFile(const QString& pemPath) {
    QFile file(pemPath);
    if (!file.open(QIODevice::ReadOnly)) {
        trace("net", QStringLiteral("CA file %1 unreadable: %2").arg(pemPath, file.errorString()));
        return false;
    }
    const QList<QSslCertificate> roots = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (roots.isEmpty()) {
        trace("net", QStringLiteral("CA file %1 holds no PEM certificate").arg(pemPath));
        return false;
    }
    m_extraRoots << roots;
    return true;
}

void QtHttpLoader::setTimeoutMs(int ms) {
    m_timeoutMs = ms > 0 ? ms : 0;
}

}  // namespace platform
