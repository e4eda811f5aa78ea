#pragma once

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QString>
#include <QUrl>

#include <memory>

#include "support/HttpsServer.h"

namespace testing_support {

// The HTTPS test server with the answers of a hostile or broken content server: bodies far
// larger than any client should take (announced, or chunked without a length) streamed only as
// fast as the client reads, and redirects. It records how each stream ended, so a test can
// show that the client cut it off instead of waiting for the whole. The content helpers give
// a whole JPEG and a cut one.
class MisbehavingHttpsServer : public HttpsServer {
public:
    struct Stream {
        qint64 total = 0;
        qint64 sent = 0;           // body bytes handed to the socket
        bool connected = false;    // a request was answered
        bool completed = false;    // every byte went out
        bool cutByClient = false;  // the client closed the connection first
    };

    // Answers path with totalBytes of body: with Content-Length when announced, else chunked.
    void serveHugeBody(const QString& path, qint64 totalBytes, bool announceLength);
    // Answers path with a redirect (status 301, 302, 303, 307 or 308) to target.
    void redirect(const QString& path, const QUrl& target, int status = 302);
    // The last stream of serveHugeBody on path.
    Stream stream(const QString& path) const;

    static QByteArray jpeg(QColor color, int side = 64);
    // The first bytes of a file, as a connection cut short leaves it.
    static QByteArray cutShort(const QByteArray& bytes, double keptFraction);

private:
    QMap<QString, std::shared_ptr<Stream>> m_streams;
};

}  // namespace testing_support
