#pragma once

#include <QByteArray>

namespace sandbox {

// Writes one response: status line, Content-Type, Content-Length, Connection, then the body
// (left out for HEAD).
struct HttpResponse {
    int status = 200;
    QByteArray contentType = "application/octet-stream";
    QByteArray body;
    bool keepAlive = true;

    QByteArray serialize(bool headOnly = false) const;

    static QByteArray reasonPhrase(int status);
    // A short plain-text response for an error status.
    static HttpResponse error(int status);
};

}  // namespace sandbox
