/*
 * Turns a status, a content type and a body into the bytes of one HTTP/1.1 response, with the
 * reason phrase looked up from the status.
 */
#include "http/HttpResponse.h"

namespace sandbox {

QByteArray HttpResponse::reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 413:
            return "Content Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        // An unlisted code still gets a phrase, so the status line keeps its three parts.
        default:
            return "Status";
    }
}

HttpResponse HttpResponse::error(int status) {
    HttpResponse response;
    response.status = status;
    response.contentType = "text/plain; charset=utf-8";
    response.body = QByteArray::number(status) + ' ' + reasonPhrase(status) + '\n';
    return response;
}

QByteArray HttpResponse::serialize(bool headOnly) const {
    QByteArray out;
    out += "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    // The length is that of the full body even when headOnly drops it, so HEAD announces the size
    // GET would send.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (status == 405) out += "Allow: GET, HEAD\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    // The second line break is the empty line that ends the head; a header added after it would be
    // read as body.
    out += "Cache-Control: no-store\r\n\r\n";
    if (!headOnly) out += body;
    return out;
}

}  // namespace sandbox
