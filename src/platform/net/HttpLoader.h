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

// GET over HTTP(S). Certificate checks are always on; a private CA is trusted only through
// setTrustedCaFile. The completion runs once on the event loop, never inside get().
class HttpLoader {
public:
    virtual ~HttpLoader() = default;
    virtual HttpRequestId get(const QUrl& url, std::function<void(const HttpResult&)> done) = 0;
    // The completion of an aborted request never runs.
    virtual void abort(HttpRequestId id) = 0;
    // Adds the certificates of a PEM file to the trusted roots. Returns false when unreadable.
    virtual bool setTrustedCaFile(const QString& pemPath) = 0;
    // Requests that take longer fail with a time-out error; 0 means no limit.
    virtual void setTimeoutMs(int ms) = 0;
};

// The process's loader: Qt's unless a test installed another (caller keeps ownership; nullptr
// restores Qt's).
HttpLoader& httpLoader();
void setHttpLoader(HttpLoader* loader);

}  // namespace platform
