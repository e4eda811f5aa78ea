#pragma once

#include <QList>
#include <QPointer>
#include <QSslCertificate>

#include <map>

#include "platform/Clock.h"
#include "platform/net/HttpLoader.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

// The loader on QNetworkAccessManager. Peer verification is always on; the trusted roots are
// the system's plus the certificates given to setTrustedCaFile. The time-out runs on the
// process clock, so tests drive it with the manual clock. Only http and https URLs are loaded.
class QtHttpLoader : public HttpLoader {
public:
    QtHttpLoader();
    ~QtHttpLoader() override;
    QtHttpLoader(const QtHttpLoader&) = delete;
    QtHttpLoader& operator=(const QtHttpLoader&) = delete;

    HttpRequestId get(const QUrl& url, std::function<void(const HttpResult&)> done) override;
    void abort(HttpRequestId id) override;
    bool setTrustedCaFile(const QString& pemPath) override;
    void setTimeoutMs(int ms) override;

    size_t pendingRequests() const { return m_pending.size(); }

private:
    struct Pending {
        QUrl url;
        QPointer<QNetworkReply> reply;  // null for a request refused before it went out
        std::function<void(const HttpResult&)> done;
        TimerId timer = 0;
        QStringList certificateErrors;
        bool timedOut = false;
        QString refusal;
    };
    QNetworkAccessManager& manager();
    void finish(HttpRequestId id);
    void timeOut(HttpRequestId id);
    void complete(Pending pending, const HttpResult& result);

    QPointer<QNetworkAccessManager> m_manager;  // made on first use, a child of the application
    QList<QSslCertificate> m_extraRoots;
    int m_timeoutMs = 0;
    HttpRequestId m_nextId = 1;
    std::map<HttpRequestId, Pending> m_pending;
};

}  // namespace platform
