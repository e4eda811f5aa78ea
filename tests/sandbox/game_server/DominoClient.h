#pragma once

#include <QString>

#include "ScriptedLinkClient.h"
#include "link/codec/Json.h"

namespace sandbox_test {

struct DominoResponse {
    int code = 0;
    int returnCode = 0;
    link::Json record;  // format 3 under key 3
};
struct DominoEvent {
    int code = 0;
    link::Json record;  // format 4 under key 4
};

// A scripted player of the domino table protocol: the init message, the login with its fields
// under their parameter keys, requests in the module's formats, and every response and event
// decoded with its keys left as numbers.
class DominoClient : public ScriptedLinkClient<DominoResponse, DominoEvent> {
public:
    using Response = DominoResponse;
    using Event = DominoEvent;

    DominoClient();

    // Sends the login (operation 1) with a proof under proofKey (the user's key unless a test
    // says otherwise); returns the login's return code, or -1 without an answer.
    int login(const QString& user, const QString& sessionKey, const QString& proofKey = {});
    // Sends an operation in the module's format for it.
    void send(int operationCode, const link::Json& parameters = link::Json::object());

    const QString& user() const { return m_user; }

protected:
    Response decodeResponse(int code, int returnCode, const link::ParamTable& data) override;
    Event decodeEvent(int code, const link::ParamTable& data) override;

private:
    QString m_user;
};

}  // namespace sandbox_test
