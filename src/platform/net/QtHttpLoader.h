#pragma once

#include <QList>
#include <QPointer>
#include <QSslCertificate>

#include <deque>
#include <map>

#include "platform/Clock.h"
#include "platform/net/HttpLoader.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

// The loader on QNetworkAccessManager. Peer verification is always on; the trusted roots are
// the system's plus the certificates given to setTrustedCaFile. The time-out runs on the
// process clock, so tests drive it with the manual clock. Only http and https URLs are loaded.
// At most maxUnderWay requests are under way; the others wait in order, their time-outs not
// yet running. The body is taken as it arrives, so its size limit holds while it streams.
class QtHttpLoader : public HttpLoader {
public:
    static constexpr int maxUnderWay = 6;

    QtHttpLoader();
    ~QtHttpLoader() override;
    QtHttpLoader(const QtHttpLoader&) = delete;
    QtHttpLoader& operator=(const QtHttpLoader&) = delete;

    using HttpLoader::get;
    HttpRequestId get(const HttpRequest& request, std::function<void(const HttpResult&)> done) override;
    void abort(HttpRequestId id) override;
    bool setTrustedCaFile(const QString& pemPath) override;
    void setTimeoutMs(int ms) override;

    size_t pendingRequests() const { return m_pending.size(); }
    int requestsUnderWay() const { return m_underWay; }

private:
    struct Pending {
        HttpRequest request;
        QPointer<QNetworkReply> reply;  // null while queued and for a request refused before it went out
        std::function<void(const HttpResult&)> done;
        TimerId timer = 0;
        QStringList certificateErrors;
        bool underWay = false;
        bool timedOut = false;
        QString refusal;  // refused before it went out
        QString cutOff;   // aborted by the loader: body too large, redirect refused
        QByteArray body;  // taken so far
    };
    QNetworkAccessManager& manager();
    int timeoutOf(const Pending& pending) const;
    void startQueued();
    void send(HttpRequestId id, Pending& pending);
    void takeBody(HttpRequestId id);
    void checkAnnouncedLength(HttpRequestId id);
    void checkRedirect(HttpRequestId id, const QUrl& target);
    void cutOff(HttpRequestId id, const QString& why);
    void finish(HttpRequestId id);
    void timeOut(HttpRequestId id);
    void complete(Pending pending, const HttpResult& result);

    QPointer<QNetworkAccessManager> m_manager;  // made on first use, a child of the application
    QList<QSslCertificate> m_extraRoots;
    int m_timeoutMs = 0;
    HttpRequestId m_nextId = 1;
    std::map<HttpRequestId, Pending> m_pending;
    std::deque<HttpRequestId> m_queue;  // waiting to go out; aborted ids are passed over
    int m_underWay = 0;
};

}  // namespace platform
