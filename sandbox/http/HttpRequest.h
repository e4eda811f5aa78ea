#pragma once

#include <QByteArray>
#include <QMap>

namespace sandbox {

// One request head as it came in. Header names are lower-cased; a repeated header keeps its
// last value.
struct HttpRequest {
    QByteArray method;
    QByteArray target;   // as sent: path and query, not decoded
    QByteArray version;  // "HTTP/1.1" or "HTTP/1.0"
    QMap<QByteArray, QByteArray> headers;

    QByteArray header(const QByteArray& lowerCaseName) const { return headers.value(lowerCaseName); }
    // HTTP/1.1 keeps the connection unless told otherwise; HTTP/1.0 only when asked.
    bool keepAlive() const;
};

}  // namespace sandbox
