/*
 * Collects bytes until a request head is complete, parses it and discards any body. feed() adds
 * input, and next() moves on once the caller is done with a ready request. Bytes beyond the
 * current request stay buffered for the next one. A failure is final.
 */
#include "http/HttpRequestReader.h"

#include <QList>

namespace sandbox {

namespace {

bool isToken(const QByteArray& text) {
    if (text.isEmpty()) return false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == ':' || c == '(' || c == ')' || c == '"' || c == '/') return false;
    }
    return true;
}

}  // namespace

bool HttpRequest::keepAlive() const {
    const QByteArray connection = header("connection").toLower();
    if (version == "HTTP/1.0") return connection.contains("keep-alive");
    return !connection.contains("close");
}

HttpRequestReader::State HttpRequestReader::feed(const QByteArray& bytes) {
    if (m_state == State::Failed) return m_state;
    m_buffer.append(bytes);
    // The ready request must stay unchanged until next(), so new bytes are only stored.
    if (m_state == State::Ready) return m_state;
    return m_state = parse();
}

HttpRequestReader::State HttpRequestReader::next() {
    if (m_state != State::Ready) return m_state;
    m_request = {};
    return m_state = parse();
}

HttpRequestReader::State HttpRequestReader::fail(int status) {
    m_errorStatus = status;
    // Only the return value signals failure; feed() and next() store it in m_state.
    m_buffer.clear();
    return State::Failed;
}

HttpRequestReader::State HttpRequestReader::parse() {
    // The rest of the previous request's body must go first, or it would be read as a request
    // line.
    if (m_bodyToSkip > 0) {
        const qint64 skip = std::min<qint64>(m_bodyToSkip, m_buffer.size());
        m_buffer.remove(0, skip);
        m_bodyToSkip -= skip;
        if (m_bodyToSkip > 0) return State::NeedMore;
    }
    // Empty lines before a request line are allowed and ignored.
    while (m_buffer.startsWith("\r\n")) m_buffer.remove(0, 2);

    const qsizetype end = m_buffer.indexOf("\r\n\r\n");
    // Without this limit a head that never ends would grow the buffer forever.
    if (end < 0) return m_buffer.size() > maxHeadBytes ? fail(431) : State::NeedMore;
    if (end > maxHeadBytes) return fail(431);

    const QList<QByteArray> lines = m_buffer.left(end).split('\n');
    m_buffer.remove(0, end + 4);

    // Splitting on single spaces means a doubled space gives a fourth, empty part and a 400.
    const QList<QByteArray> parts = lines.first().trimmed().split(' ');
    if (parts.size() != 3 || !isToken(parts[0]) || !parts[1].startsWith('/')) return fail(400);
    if (parts[2] != "HTTP/1.1" && parts[2] != "HTTP/1.0") return fail(400);
    m_request.method = parts[0];
    m_request.target = parts[1];
    m_request.version = parts[2];

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(line.left(colon))) return fail(400);
        m_request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }

    // Bodies are skipped by length alone, so a chunked one could not be delimited.
    if (m_request.headers.contains("transfer-encoding")) return fail(400);
    const QByteArray length = m_request.header("content-length");
    if (!length.isEmpty()) {
        bool ok = false;
        const qint64 bodyBytes = length.toLongLong(&ok);
        if (!ok || bodyBytes < 0) return fail(400);
        if (bodyBytes > maxBodyBytes) return fail(413);
        m_bodyToSkip = bodyBytes;
        // With a length of 10 and 4 bytes buffered, 6 remain for the next parse().
        const qint64 skip = std::min<qint64>(m_bodyToSkip, m_buffer.size());
        m_buffer.remove(0, skip);
        m_bodyToSkip -= skip;
    }
    return State::Ready;
}

}  // namespace sandbox
