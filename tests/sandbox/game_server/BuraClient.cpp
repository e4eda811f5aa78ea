/*
 * Logs a scripted player in and exchanges numbered operations with the server. Login stores the
 * session key that decoding of responses reads, so it comes before other requests.
 */
#include "BuraClient.h"

#include "link/codec/CodecSettings.h"
#include "link/codec/LoginProof.h"

namespace sandbox_test {

BuraClient::BuraClient() : ScriptedLinkClient(link::CodecSettings::bura([](int) { return QString(); })) {}

// Reads with the key login stored, so login sets it before sending anything; events are read
// without it.
BuraClient::Response BuraClient::decodeResponse(int code, int returnCode, const link::ParamTable& data) {
    return Response{code, returnCode, record(data, 3, m_sessionKey)};
}

BuraClient::Event BuraClient::decodeEvent(int code, const link::ParamTable& data) {
    return Event{code, record(data, 4, {})};
}

// The result -1 covers a failed connection, a proof that can't be made and a missing answer alike.
int BuraClient::open(quint16 port, const QString& user, const QString& sessionKey) {
    if (!connect(port)) return -1;
    return login(user, sessionKey);
}

// The proof uses the key without dashes ("ab-cd" becomes "abcd"), while field 140 carries it as
// given.
int BuraClient::login(const QString& user, const QString& sessionKey) {
    m_user = user;
    m_dashed = sessionKey;
    m_sessionKey = QString(sessionKey).remove(u'-');
    const auto proof = link::LoginProof::create(m_sessionKey);
    if (!proof) return -1;
    link::Json fields = link::Json::object();
    fields["27"] = 1;
    fields["5"] = proof->randomText().reveal().toStdString();
    fields["7"] = user.toStdString();
    fields["6"] = proof->encryptedRandomText().reveal().toStdString();
    fields["140"] = sessionKey.toStdString();
    fields["139"] = 3;
    fields["141"] = "<info><systemInfo>test</systemInfo><clientVersion>1</clientVersion></info>";
    const size_t from = responses().size();
    sendOperation(1, fields, false);
    const auto response = waitForResponse(1, from);
    return response ? response->returnCode : -1;
}

void BuraClient::send(int operationCode, const link::Json& parameters) {
    sendOperation(operationCode, parameters, true);
}

// Counting before sending keeps an earlier answer to the same operation from matching: with 4
// responses held, the wait starts at index 4.
std::optional<BuraClient::Response> BuraClient::request(int operationCode, const link::Json& parameters) {
    const size_t from = responses().size();
    send(operationCode, parameters);
    return waitForResponse(operationCode, from);
}

}  // namespace sandbox_test
