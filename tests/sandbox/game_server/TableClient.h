#pragma once

#include <QString>

#include <optional>

#include "ScriptedLinkClient.h"
#include "link/codec/Json.h"

namespace sandbox_test {

struct TableResponse {
    int code = 0;
    int returnCode = 0;
    link::Json answer;  // the "2" member of the payload (format 3 under key 3, or 1 under key 1)
};
struct TableEvent {
    int code = 0;
    link::Json event;  // the "3" member of the payload (format 4 under key 4)
};

// A scripted player of the backgammon table protocol: the init message for "VOVE", the login
// with its proof, requests in the module's formats, and the "2" and "3" members of every
// response and event.
class TableClient : public ScriptedLinkClient<TableResponse, TableEvent> {
public:
    using Response = TableResponse;
    using Event = TableEvent;

    TableClient();

    // Sends the login with a proof made under proofKey (the user's key unless a test says
    // otherwise) and the dashed key; returns the login's return code, or -1 without an answer.
    int login(const QString& user, const QString& sessionKey, const QString& proofKey = {});
    // Sends a request {"1": fields} in format 3 (4 for the roll, as the module does).
    void send(int operationCode, const link::Json& fields = link::Json::object());
    // Sends the parameter object as it stands (the play-again answer is {"0": true or false}).
    void sendParameters(int operationCode, const link::Json& parameters);
    void sendMoves(const QString& moves) { send(9, link::Json{{"Moves", moves.toStdString()}}); }

    // The first event of the code, after the index, whose text field holds the value.
    std::optional<Event> waitForEventWith(int code, const char* field, const QString& value, size_t from = 0,
                                          int timeoutMs = 10'000);
    bool waitForPingReply(int timeoutMs = 10'000);
    void ping(qint32 clock);
    qint32 echoedClock() const { return m_echoedClock; }

protected:
    Response decodeResponse(int code, int returnCode, const link::ParamTable& data) override;
    Event decodeEvent(int code, const link::ParamTable& data) override;
    void onPingReply(qint32 clock) override;

private:
    link::Json member(const link::ParamTable& data, int format, const char* name, const QString& key) const;

    int m_pingReplies = 0;
    qint32 m_echoedClock = 0;
};

}  // namespace sandbox_test
