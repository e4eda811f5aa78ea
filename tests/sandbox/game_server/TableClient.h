#pragma once

#include <QString>
#include <QTcpSocket>

#include <memory>
#include <optional>
#include <vector>

#include "link/codec/Json.h"
#include "link/realtime/StreamReader.h"

namespace sandbox_test {

// A scripted player of the backgammon table protocol on a real socket, built from the link
// layer's writer, reader, payload codec and login proof: the init message for "VOVE", the
// login, requests in the module's formats, and every response and event decoded.
class TableClient {
public:
    struct Response {
        int code = 0;
        int returnCode = 0;
        link::Json answer;  // the "2" member of the payload (format 3 under key 3, or 1 under key 1)
    };
    struct Event {
        int code = 0;
        link::Json event;  // the "3" member of the payload (format 4 under key 4)
    };

    TableClient();
    ~TableClient();

    bool connect(quint16 port, const QString& applicationId = QStringLiteral("VOVE"));
    bool initialised() const { return m_initialised; }
    // Sends the login with a proof made under proofKey (the user's key unless a test says
    // otherwise) and the dashed key; returns the login's return code, or -1 without an answer.
    int login(const QString& user, const QString& sessionKey, const QString& proofKey = {});
    // Sends a request {"1": fields} in format 3 (4 for the roll, as the module does).
    void send(int operationCode, const link::Json& fields = link::Json::object());
    // Sends the parameter object as it stands (the play-again answer is {"0": true or false}).
    void sendParameters(int operationCode, const link::Json& parameters);
    void sendMoves(const QString& moves) { send(9, link::Json{{"Moves", moves.toStdString()}}); }
    void drop();

    const std::vector<Response>& responses() const { return m_responses; }
    const std::vector<Event>& events() const { return m_events; }
    // The first response to the code after the given index of responses(); waits for it.
    std::optional<Response> waitForResponse(int code, size_t from = 0, int timeoutMs = 10'000);
    std::optional<Event> waitForEvent(int code, size_t from = 0, int timeoutMs = 10'000);
    // The first event of the code, after the index, whose text field holds the value.
    std::optional<Event> waitForEventWith(int code, const char* field, const QString& value, size_t from = 0,
                                          int timeoutMs = 10'000);
    // Waits until any of the codes arrives at index >= from; returns its index.
    std::optional<size_t> waitForAnyEvent(std::initializer_list<int> codes, size_t from,
                                          int timeoutMs = 10'000);
    bool waitForClosed(int timeoutMs = 10'000);
    bool waitForPingReply(int timeoutMs = 10'000);
    void ping(qint32 clock);
    qint32 echoedClock() const { return m_echoedClock; }

private:
    std::unique_ptr<QTcpSocket> m_socket;
    std::unique_ptr<link::StreamReader> m_reader;
    QString m_sessionKey;
    bool m_initialised = false;
    int m_pingReplies = 0;
    qint32 m_echoedClock = 0;
    std::vector<Response> m_responses;
    std::vector<Event> m_events;
};

}  // namespace sandbox_test
