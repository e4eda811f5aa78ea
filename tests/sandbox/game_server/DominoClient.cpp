/*
 * Adds the domino protocol's login, record keys and encryption choice to the shared scripted
 * client. The login stores the session key, sends its proof and waits for the return code; later
 * sends pick encryption by operation code, and incoming data is decoded by the two overrides.
 */
#include "DominoClient.h"

#include "link/codec/CodecSettings.h"
#include "link/codec/LoginProof.h"

namespace sandbox_test {
namespace {

// The formats the table sends its operations in: login, connect and tournament compressed only.
bool encrypted(int code) {
    return code != 1 && code != 16 && code != 50;
}

}  // namespace

DominoClient::DominoClient() : ScriptedLinkClient(link::CodecSettings::dominoGame([](int) { return QString(); })) {}

DominoClient::Response DominoClient::decodeResponse(int code, int returnCode, const link::ParamTable& data) {
    // Responses are read with the session key, events without one, so the login stores the key
    // before it sends anything.
    return Response{code, returnCode, record(data, 3, m_sessionKey)};
}

DominoClient::Event DominoClient::decodeEvent(int code, const link::ParamTable& data) {
    return Event{code, record(data, 4, {})};
}

int DominoClient::login(const QString& user, const QString& sessionKey, const QString& proofKey) {
    m_user = user;
    m_sessionKey = sessionKey;
    const auto proof = link::LoginProof::create(proofKey.isEmpty() ? sessionKey : proofKey);
    if (!proof) return -1;
    link::Json fields = link::Json::object();
    fields["6"] = proof->randomText().reveal().toStdString();
    fields["8"] = user.toStdString();
    fields["1"] = 1;
    fields["7"] = proof->encryptedRandomText().reveal().toStdString();
    fields["142"] = sessionKey.toStdString();
    fields["141"] = 3;
    fields["203"] = "test";
    // Counted before sending, so a quick answer is not missed and an earlier login's answer is not
    // taken.
    const size_t from = responses().size();
    send(1, fields);
    const auto response = waitForResponse(1, from);
    return response ? response->returnCode : -1;
}

void DominoClient::send(int operationCode, const link::Json& parameters) {
    sendOperation(operationCode, parameters, encrypted(operationCode));
}

}  // namespace sandbox_test
