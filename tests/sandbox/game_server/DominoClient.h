#pragma once

#include <QString>
#include <QTcpSocket>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "link/codec/Json.h"
#include "link/realtime/StreamReader.h"

namespace sandbox_test {

// A scripted player of the domino table protocol on a real socket, built from the link layer's
// writer, reader, payload codec and login proof: the init message, the login with its fields
// under their parameter keys, requests in the module's formats, and every response and event
// decoded with its keys left as numbers.
class DominoClient {
public:
    struct Response {
        int code = 0;
        int returnCode = 0;
        link::Json record;  // format 3 under key 3
    };
    struct Event {
        int code = 0;
        link::Json record;  // format 4 under key 4
    };

    DominoClient();
    ~DominoClient();

    bool connect(quint16 port);
    // Sends the login (operation 1) with a proof under proofKey (the user's key unless a test
    // says otherwise); returns the login's return code, or -1 without an answer.
    int login(const QString& user, const QString& sessionKey, const QString& proofKey = {});
    // Sends an operation in the module's format for it.
    void send(int operationCode, const link::Json& parameters = link::Json::object());
    void drop();

    const QString& user() const { return m_user; }
    const std::vector<Response>& responses() const { return m_responses; }
    const std::vector<Event>& events() const { return m_events; }
    std::optional<Response> waitForResponse(int code, size_t from = 0, int timeoutMs = 10'000);
    std::optional<Event> waitForEvent(int code, size_t from = 0, int timeoutMs = 10'000);
    std::optional<size_t> waitForAnyEvent(std::initializer_list<int> codes, size_t from,
                                          int timeoutMs = 10'000);
    bool waitForClosed(int timeoutMs = 10'000);

private:
    std::unique_ptr<QTcpSocket> m_socket;
    std::unique_ptr<link::StreamReader> m_reader;
    QString m_user;
    QString m_sessionKey;
    bool m_initialised = false;
    std::vector<Response> m_responses;
    std::vector<Event> m_events;
};

}  // namespace sandbox_test
