#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

struct HttpResult {
    bool ok = false;
    int status = 0;   // HTTP status, 0 when no response came
    QByteArray body;  // text callers decode it as UTF-8
    QString error;    // what went wrong when !ok, e.g. a certificate error
};

using HttpRequestId = quint64;

// One GET and what its caller allows it.
struct HttpRequest {
    QUrl url;
    // A body that announces or reaches more bytes is refused at once and the reply aborted, so
    // a hostile server cannot fill the memory; 0 means no limit.
    qint64 maxBodyBytes = 0;
    // Counted from when the request goes out, not from when it was queued; 0 means the
    // loader's own setting.
    int timeoutMs = 0;
    // A redirect that leaves the URL's host (or drops TLS) is refused.
    bool sameHostRedirects = false;
};

// GET over HTTP(S). Certificate checks are always on; a private CA is trusted only through
// setTrustedCaFile. The completion runs once on the event loop, never inside get(). A loader
// may hold requests back to bound how many are under way at once.
class HttpLoader {
public:
    virtual ~HttpLoader() = default;
    virtual HttpRequestId get(const HttpRequest& request, std::function<void(const HttpResult&)> done) = 0;
    HttpRequestId get(const QUrl& url, std::function<void(const HttpResult&)> done) {
        return get(HttpRequest{url}, std::move(done));
    }
    // The completion of an aborted request never runs.
    virtual void abort(HttpRequestId id) = 0;
    // Adds the certificates of a PEM file to the trusted roots. Returns false when unreadable.
    virtual bool setTrustedCaFile(const QString& pemPath) = 0;
    // Requests that take longer (once under way) fail with a time-out error; 0 means no limit.
    virtual void setTimeoutMs(int ms) = 0;
};

// The process's loader: Qt's unless a test installed another (caller keeps ownership; nullptr
// restores Qt's).
HttpLoader& httpLoader();
void setHttpLoader(HttpLoader* loader);

}  // namespace platform
