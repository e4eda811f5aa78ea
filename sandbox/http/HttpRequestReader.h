#pragma once

#include <QByteArray>

#include "http/HttpRequest.h"

namespace sandbox {

// Reads request heads from a byte stream, one after another on a kept-alive connection. Bodies
// are skipped by their Content-Length (the servers here answer GET and HEAD only). Every size is
// bounded, so a peer that sends garbage gets an error status instead of growing the buffer.
class HttpRequestReader {
public:
    enum class State { NeedMore, Ready, Failed };

    static constexpr int maxHeadBytes = 16 * 1024;
    static constexpr qint64 maxBodyBytes = 1024 * 1024;

    // Appends bytes and tries to complete the next request.
    State feed(const QByteArray& bytes);
    State state() const { return m_state; }

    // Valid while state() is Ready; next() drops it and reads on from what is buffered.
    const HttpRequest& request() const { return m_request; }
    State next();

    // The status to answer with while state() is Failed (400, 413 or 431).
    int errorStatus() const { return m_errorStatus; }

private:
    State parse();
    State fail(int status);

    QByteArray m_buffer;
    HttpRequest m_request;
    qint64 m_bodyToSkip = 0;
    State m_state = State::NeedMore;
    int m_errorStatus = 0;
};

}  // namespace sandbox
