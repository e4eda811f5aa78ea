#pragma once

#include <QString>

#include "ScriptedLinkClient.h"
#include "link/codec/Json.h"

namespace sandbox_test {

struct BuraResponse {
    int code = 0;
    int returnCode = 0;
    link::Json record;  // format 3 under key 3, keys left as numbers
};
struct BuraEvent {
    int code = 0;
    link::Json record;  // format 4 under key 4, keys left as numbers
};

// A scripted player of the card game's protocol (table, lobby and tournament servers): the init
// message, the login with its proof under the session key without dashes, requests in format 3,
// and every response and event decoded with its keys left as numbers.
class BuraClient : public ScriptedLinkClient<BuraResponse, BuraEvent> {
public:
    using Response = BuraResponse;
    using Event = BuraEvent;

    BuraClient();

    // Connects and logs in; the login's return code, or -1 without an answer.
    int open(quint16 port, const QString& user, const QString& sessionKey);
    int login(const QString& user, const QString& sessionKey);
    void send(int operationCode, const link::Json& parameters = link::Json::object());
    // Sends the operation and waits for its response.
    std::optional<Response> request(int operationCode, const link::Json& parameters = link::Json::object());

    const QString& user() const { return m_user; }

protected:
    Response decodeResponse(int code, int returnCode, const link::ParamTable& data) override;
    Event decodeEvent(int code, const link::ParamTable& data) override;

private:
    QString m_user;
    QString m_dashed;
};

}  // namespace sandbox_test
