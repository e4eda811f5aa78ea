/*
 * Carries both directions of one test connection. connect() creates the socket, so it comes before
 * any send. Incoming bytes pass from the socket to the stream reader, whose callbacks have the
 * derived class decode each message and append the result to m_responses or m_events. Those lists
 * only grow, so an index into them stays valid as a cursor, and the wait functions scan from such
 * an index until a match turns up or time runs out.
 */
#pragma once

#include <QString>
#include <QTcpSocket>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "link/codec/CodecSettings.h"
#include "link/codec/DataParser.h"
#include "link/codec/Json.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "link/realtime/MessageWriter.h"
#include "link/realtime/StreamReader.h"
#include "support/WaitFor.h"

namespace sandbox_test {

// A scripted player of a game server's table protocol on a real socket, built from the link
// layer's writer, reader and payload codec: the init message, operations in the payload
// formats, and every response and event kept as the game's client decodes it. The game's
// client says how a response and an event are decoded and how its login reads.
template <class Response, class Event>
class ScriptedLinkClient {
public:
    virtual ~ScriptedLinkClient() = default;

    bool connect(quint16 port, const QString& applicationId = QStringLiteral("VOVE")) {
        m_socket = std::make_unique<QTcpSocket>();
        // The reader is built in the constructor, so it is ready before the first bytes arrive.
        QObject::connect(m_socket.get(), &QTcpSocket::readyRead, [this] { m_reader->feed(m_socket->readAll()); });
        m_socket->connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!testing_support::waitFor([this] { return m_socket->state() == QAbstractSocket::ConnectedState; }))
            return false;
        // Turns off Nagle's algorithm, so small messages go out without being held back to be
        // joined with later ones.
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_socket->write(link::MessageWriter::initMessage(applicationId));
        // A dropped connection also ends this wait, so a server that hangs up does not cost the
        // full five seconds. m_initialised is then tested again to tell which of the two
        // conditions ended it.
        return testing_support::waitFor(
                   [this] { return m_initialised || m_socket->state() != QAbstractSocket::ConnectedState; },
                   5'000) &&
               m_initialised;
    }
    bool initialised() const { return m_initialised; }
    // abort() closes at once and discards bytes not yet written, unlike an orderly disconnect.
    // Before connect() this does nothing.
    void drop() {
        if (m_socket) m_socket->abort();
    }

    const std::vector<Response>& responses() const { return m_responses; }
    const std::vector<Event>& events() const { return m_events; }
    // The first response to the code after the given index of responses(); waits for it.
    std::optional<Response> waitForResponse(int code, size_t from = 0, int timeoutMs = 10'000) {
        // Each poll scans again from the given index, so a response that is already there is found
        // too. To skip older answers, take responses().size() before sending: with three
        // collected, from = 3 accepts only later ones. The match is copied out because a later
        // push_back may move the vector's storage, and an empty result means that time ran out.
        std::optional<Response> found;
        testing_support::waitFor(
            [&] {
                for (size_t i = from; i < m_responses.size(); ++i)
                    if (m_responses[i].code == code) {
                        found = m_responses[i];
                        return true;
                    }
                return false;
            },
            timeoutMs);
        return found;
    }
    std::optional<Event> waitForEvent(int code, size_t from = 0, int timeoutMs = 10'000) {
        const auto index = waitForAnyEvent({code}, from, timeoutMs);
        if (!index) return std::nullopt;
        return m_events[*index];
    }
    // Waits until any of the codes arrives at index >= from; returns its index.
    std::optional<size_t> waitForAnyEvent(std::initializer_list<int> codes, size_t from, int timeoutMs = 10'000) {
        // Arrival order decides, not the order of the codes: if events 7 and 5 came in that order,
        // codes {5, 7} give the index of 7.
        std::optional<size_t> found;
        testing_support::waitFor(
            [&] {
                for (size_t i = from; i < m_events.size(); ++i)
                    for (const int code : codes)
                        if (m_events[i].code == code) {
                            found = i;
                            return true;
                        }
                return false;
            },
            timeoutMs);
        return found;
    }
    // Needs an earlier connect(), since the socket pointer is followed directly.
    bool waitForClosed(int timeoutMs = 10'000) {
        return testing_support::waitFor(
            [this] { return m_socket->state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
    }

protected:
    // The callbacks capture this, which stays valid because the unique_ptr members and the
    // declared destructor leave the class neither copyable nor movable. They reach the pure
    // virtual decoders only when bytes are fed, which starts with connect(), so the derived object
    // must be fully built by then.
    explicit ScriptedLinkClient(link::CodecSettings codec) : m_codec(std::move(codec)) {
        link::StreamReader::Callbacks callbacks;
        callbacks.initResponse = [this] { m_initialised = true; };
        callbacks.operationResponse = [this](int code, int returnCode, const link::ParamTable& data,
                                             const QString&) {
            m_responses.push_back(decodeResponse(code, returnCode, data));
        };
        callbacks.event = [this](int code, const link::ParamTable& data) {
            m_events.push_back(decodeEvent(code, data));
        };
        callbacks.pingReply = [this](qint32, qint32 clock) { onPingReply(clock); };
        m_reader = std::make_unique<link::StreamReader>(std::move(callbacks));
    }

    virtual Response decodeResponse(int code, int returnCode, const link::ParamTable& data) = 0;
    virtual Event decodeEvent(int code, const link::ParamTable& data) = 0;
    virtual void onPingReply(qint32 /*clock*/) {}

    // The JSON object under the format's key, decoded under the key; null when absent or unreadable.
    link::Json record(const link::ParamTable& data, int format, const QString& key) const {
        // A missing format, an undecodable payload, text that does not parse and JSON other than
        // an object all give null, so the caller cannot tell them apart.
        if (!data.contains(link::ParamKey(format))) return {};
        const auto plain =
            link::DataParser::payloadText(m_codec, format, data.value(link::ParamKey(format)).asString(), key);
        if (!plain) return {};
        const auto json = link::PayloadJson::read(*plain);
        return json && json->is_object() ? *json : link::Json();
    }

    void sendOperation(int operationCode, const link::Json& parameters, bool encrypt) {
        // The parameters must be ones that can be encoded, as both the payload and the message are
        // dereferenced directly. The message carries the format first and the text second.
        const auto payload = link::OpereationRequest::getOperationRequest(m_codec, operationCode, parameters,
                                                                          encrypt, m_sessionKey);
        m_socket->write(*link::MessageWriter::operationMessage(
            operationCode, {platform::AmfValue(payload->format), platform::AmfValue(payload->text)}));
    }
    void write(const QByteArray& bytes) { m_socket->write(bytes); }

    // Read at each sendOperation(), so a derived class has to set it before the first operation
    // that relies on it.
    QString m_sessionKey;

private:
    link::CodecSettings m_codec;
    std::unique_ptr<QTcpSocket> m_socket;
    std::unique_ptr<link::StreamReader> m_reader;
    bool m_initialised = false;
    std::vector<Response> m_responses;
    std::vector<Event> m_events;
};

}  // namespace sandbox_test
