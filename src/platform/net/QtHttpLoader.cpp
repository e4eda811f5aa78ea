/*
 * Carries out GET requests on Qt's network manager, with one map entry per request from get()
 * until finish() or abort() takes it out. An accepted request queues until startQueued() finds a
 * free slot; send() then ties the reply's signals and the timer to handlers that look the entry up
 * by id. Those handlers gather the body and may abort the reply, which leads into finish(), where
 * the slot is freed, the error worded and the result passed to complete(). The shared state has no
 * lock, so calls belong on the thread that runs the event loop.
 */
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

constexpr qint64 readBufferBytes = 256 * 1024;

// What the trace may show of a URL: a query can carry a session key.
QString shownUrl(const QUrl& url) {
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

// An empty answer means the URL may go out; finish() relies on this to tell a refused request from
// one that was sent.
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
    // Disconnecting comes before abort(), which would otherwise call finish() and erase from the
    // map during this loop. The completions of these requests do not run.
    for (auto& [id, pending] : m_pending) {
        if (pending.timer != 0) clock().cancel(pending.timer);
        if (pending.reply) {
            QObject::disconnect(pending.reply, nullptr, nullptr, nullptr);
            pending.reply->abort();
            delete pending.reply;
        }
    }
    // The pointer is null if the application has already deleted the manager, and then this does
    // nothing. Deleting the manager also drops queued finish() calls for refused URLs, which use
    // it as their context.
    delete m_manager;
}

QNetworkAccessManager& QtHttpLoader::manager() {
    if (!m_manager) {
        // Parented to the application so that it goes before the event loop's machinery does.
        m_manager = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return *m_manager;
}

HttpRequestId QtHttpLoader::get(const HttpRequest& request, std::function<void(const HttpResult&)> done) {
    const HttpRequestId id = m_nextId++;
    Pending pending;
    pending.request = request;
    pending.done = std::move(done);
    pending.refusal = refusalOf(request.url);
    m_pending.emplace(id, std::move(pending));
    // A refused request keeps an entry but takes no place in the queue and no slot, so its id can
    // still be aborted before the queued finish() runs.
    if (!m_pending.at(id).refusal.isEmpty()) {
        // The completion never runs inside get().
        QMetaObject::invokeMethod(
            &manager(), [this, id] { finish(id); }, Qt::QueuedConnection);
        return id;
    }
    m_queue.push_back(id);
    startQueued();
    return id;
}

// The request's own value wins: 5000 against a loader setting of 30000 gives 5000, while 0 falls
// back to 30000. If both are 0, send() starts no timer.
int QtHttpLoader::timeoutOf(const Pending& pending) const {
    return pending.request.timeoutMs > 0 ? pending.request.timeoutMs : m_timeoutMs;
}

// Fills the free slots in the order of get(). send() raises m_underWay, which ends the loop: with
// six under way and two waiting, one finished request lets exactly one more out.
void QtHttpLoader::startQueued() {
    while (m_underWay < maxUnderWay && !m_queue.empty()) {
        const HttpRequestId id = m_queue.front();
        m_queue.pop_front();
        auto it = m_pending.find(id);
        if (it != m_pending.end()) send(id, it->second);
    }
}

void QtHttpLoader::send(HttpRequestId id, Pending& pending) {
    QNetworkRequest request(pending.request.url);
    // A copy of the default configuration, so the extra roots apply to this request and not to
    // other TLS users in the process.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!m_extraRoots.isEmpty()) tls.addCaCertificates(m_extraRoots);
    request.setSslConfiguration(tls);
    // With the user-verified policy Qt holds each redirect until redirectAllowed() is emitted,
    // which checkRedirect() does. The other policy follows redirects to any host but not from
    // https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         pending.request.sameHostRedirects ? QNetworkRequest::UserVerifiedRedirectPolicy
                                                           : QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkReply* reply = manager().get(request);
    // Flow control: Qt's network thread stops reading once this much waits for us, so a fast
    // server cannot pile bytes up in memory between two reads of ours.
    reply->setReadBufferSize(readBufferBytes);
    pending.reply = reply;
    // Marks that this entry holds a slot. finish() and abort() lower the count only for marked
    // entries, so the flag and the count must change together.
    pending.underWay = true;
    ++m_underWay;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [this, id](const QList<QSslError>& errors) {
        // Never ignored: the reply fails, and these say why.
        auto it = m_pending.find(id);
        if (it == m_pending.end()) return;
        for (const QSslError& e : errors) it->second.certificateErrors << e.errorString();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, id] { checkAnnouncedLength(id); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, id] { takeBody(id); });
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [this, id](const QUrl& target) { checkRedirect(id, target); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, id] { finish(id); });
    if (const int timeoutMs = timeoutOf(pending); timeoutMs > 0)
        pending.timer = clock().start(timeoutMs, false, [this, id] { timeOut(id); });
}

void QtHttpLoader::checkAnnouncedLength(HttpRequestId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end() || !it->second.reply || it->second.request.maxBodyBytes <= 0) return;
    bool ok = false;
    const qlonglong announced =
        it->second.reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    // A missing or unreadable length leaves ok false, and takeBody() then enforces the limit
    // alone. A body of exactly the limit passes: with 1000 allowed, 1000 goes on and 1001 is cut
    // off.
    if (ok && announced > it->second.request.maxBodyBytes) {
        cutOff(id, QStringLiteral("body of %1 bytes announced, more than the %2 bytes allowed")
                       .arg(QString::number(announced), QString::number(it->second.request.maxBodyBytes)));
    }
}

void QtHttpLoader::takeBody(HttpRequestId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end() || !it->second.reply) return;
    Pending& pending = it->second;
    pending.body += pending.reply->readAll();
    if (pending.request.maxBodyBytes > 0 && pending.body.size() > pending.request.maxBodyBytes) {
        pending.body.clear();
        // Must stay the last step: the abort runs finish() before it returns, which removes the
        // entry that `pending` refers to.
        cutOff(id, QStringLiteral("body passed the %1 bytes allowed")
                       .arg(QString::number(pending.request.maxBodyBytes)));
    }
}

void QtHttpLoader::checkRedirect(HttpRequestId id, const QUrl& target) {
    auto it = m_pending.find(id);
    if (it == m_pending.end() || !it->second.reply || !it->second.request.sameHostRedirects) return;
    // Every hop is measured against the URL first asked for, not the hop before. A relative target
    // such as "/b" is resolved first and so keeps the host; ports are not compared.
    const QUrl& from = it->second.request.url;
    const QUrl to = from.resolved(target);
    const bool sameHost = to.host().compare(from.host(), Qt::CaseInsensitive) == 0;
    // A request that began on http may stay there or move up to https; one that began on https
    // must stay on it.
    const bool keepsTls = from.scheme().toLower() != u"https" || to.scheme().toLower() == u"https";
    if (sameHost && keepsTls) {
        emit it->second.reply->redirectAllowed();
    } else {
        cutOff(id, QStringLiteral("redirect to %1 refused: it leaves %2").arg(shownUrl(to), from.host()));
    }
}

void QtHttpLoader::cutOff(HttpRequestId id, const QString& why) {
    auto it = m_pending.find(id);
    // The first reason stands; a later one for the same request is ignored.
    if (it == m_pending.end() || !it->second.reply || !it->second.cutOff.isEmpty()) return;
    // Stored before the abort, because finish() runs inside it and reads the reason. The iterator
    // is no longer valid afterwards.
    it->second.cutOff = why;
    it->second.reply->abort();  // finishes the reply, which calls finish()
}

void QtHttpLoader::timeOut(HttpRequestId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    // The timer has fired, so finish() must not cancel it.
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
    // Taking the entry out first makes the completion run at most once: a later signal, time-out
    // or abort() with this id finds nothing.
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
    if (pending.underWay) {
        --m_underWay;
        // Waiting requests get the free slot ahead of any that the completion below may start.
        startQueued();
    }
    if (!reply) {
        result.error = QStringLiteral("request lost");
        complete(std::move(pending), result);
        return;
    }
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    // Deleted later because this usually runs inside one of the reply's own signals.
    reply->deleteLater();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen() && pending.cutOff.isEmpty()) {
        const qint64 limit = pending.request.maxBodyBytes;
        // Picks up what arrived since the last readyRead. Asking for one byte past the limit is
        // enough to detect an overrun without reading the rest: with 1000 allowed and 990 taken,
        // at most 11 bytes are read.
        pending.body += limit > 0 ? reply->read(limit + 1 - pending.body.size()) : reply->readAll();
        if (limit > 0 && pending.body.size() > limit)
            pending.cutOff = QStringLiteral("body passed the %1 bytes allowed").arg(QString::number(limit));
        else
            result.body = std::move(pending.body);
    }
    const QNetworkReply::NetworkError error = reply->error();
    // The loader's own reasons come before Qt's error, since an abort makes Qt report only a
    // cancelled operation. These first three cases also drop the body.
    if (!pending.cutOff.isEmpty()) {
        result.error = pending.cutOff;
        result.body.clear();
    } else if (pending.timedOut) {
        result.error = QStringLiteral("time-out after %1 ms").arg(timeoutOf(pending));
        result.body.clear();
    } else if (!pending.certificateErrors.isEmpty()) {
        result.error =
            QStringLiteral("TLS certificate of %1 refused: %2")
                .arg(pending.request.url.host(), pending.certificateErrors.join(QStringLiteral("; ")));
        result.body.clear();
    } else if (result.status >= 300 || (error == QNetworkReply::NoError && result.status < 200)) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        result.error =
            QStringLiteral("HTTP status %1 %2").arg(QString::number(result.status), reason).trimmed();
    } else if (error != QNetworkReply::NoError) {
        // Qt's texts may quote the URL, whose query can carry a session key.
        const QUrl& url = pending.request.url;
        QString text = reply->errorString();
        // The URL may be quoted in readable or in percent-encoded form, so both spellings are
        // replaced.
        text.replace(url.toString(), shownUrl(url));
        text.replace(url.toString(QUrl::FullyEncoded), shownUrl(url));
        // A link that breaks after the headers can carry status 200 and still fail; the part of
        // the body that arrived stays in the result.
        result.error =
            result.status != 0
                ? QStringLiteral("%1 (after HTTP status %2)").arg(text, QString::number(result.status))
                : text;
    } else {
        result.ok = true;
    }
    complete(std::move(pending), result);
}

// Takes the entry by value, so the callback outlives its own call although the map no longer holds
// it.
void QtHttpLoader::complete(Pending pending, const HttpResult& result) {
    if (!result.ok)
        trace("net", QStringLiteral("GET %1 failed: %2").arg(shownUrl(pending.request.url), result.error));
    // Last: the completion may start new requests or drop this loader's owner.
    if (pending.done) pending.done(result);
}

void QtHttpLoader::abort(HttpRequestId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    Pending pending = std::move(it->second);
    // With the entry gone and the signals cut, finish() does not run for this request, so the slot
    // is given back here. The id of a waiting request stays in the queue, where startQueued()
    // skips it.
    m_pending.erase(it);
    if (pending.timer != 0) clock().cancel(pending.timer);
    if (pending.reply) {
        QObject::disconnect(pending.reply, nullptr, nullptr, nullptr);
        pending.reply->abort();
        pending.reply->deleteLater();
    }
    if (pending.underWay) {
        --m_underWay;
        startQueued();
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
    // Adds to the roots of earlier calls. send() reads the list, so waiting requests get the new
    // roots and those under way do not.
    m_extraRoots << roots;
    return true;
}

void QtHttpLoader::setTimeoutMs(int ms) {
    // Negative values count as no limit. Timers already started keep their time.
    m_timeoutMs = ms > 0 ? ms : 0;
}

}  // namespace platform
