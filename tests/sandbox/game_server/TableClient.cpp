/*
 * Supplies the backgammon details of the scripted client: how replies and events are unpacked, how
 * a login is made and which operations are encrypted. The base class calls the decoders as
 * messages arrive and stores what they return. login() sets the session key that later sends and
 * format 3 replies use, so it comes before other operations.
 */
#include "TableClient.h"

#include "link/codec/CodecSettings.h"
#include "link/codec/JsonFields.h"
#include "link/codec/LoginProof.h"
#include "link/realtime/MessageWriter.h"
#include "support/WaitFor.h"

namespace sandbox_test {

TableClient::TableClient()
    : ScriptedLinkClient(link::CodecSettings::backgammonGame([](int) { return QString(); })) {}

link::Json TableClient::member(const link::ParamTable& data, int format, const char* name,
                               const QString& key) const {
    const link::Json object = record(data, format, key);
    // The object is const, so [] cannot add a missing name; contains() has to be asked first.
    if (!object.is_object() || !object.contains(name)) return {};
    return object[name];
}

TableClient::Response TableClient::decodeResponse(int code, int returnCode, const link::ParamTable& data) {
    Response response{code, returnCode, {}};
    // Format 3 is read with the session key and format 1 without one. If a reply holds both,
    // format 1 is read last and replaces the answer.
    if (data.contains(link::ParamKey(3))) response.answer = member(data, 3, "2", m_sessionKey);
    if (data.contains(link::ParamKey(1))) response.answer = member(data, 1, "2", {});
    return response;
}

TableClient::Event TableClient::decodeEvent(int code, const link::ParamTable& data) {
    return Event{code, member(data, 4, "3", {})};
}

void TableClient::onPingReply(qint32 clock) {
    ++m_pingReplies;
    m_echoedClock = clock;
}

// Returns the server's code, or -1 when no proof can be made or no reply comes in time. The
// session key is stored first because the reply may be decoded with it. A proofKey makes the proof
// from a different key than the one sent as SessionKey.
int TableClient::login(const QString& user, const QString& sessionKey, const QString& proofKey) {
    m_sessionKey = sessionKey;
    const auto proof = link::LoginProof::create(proofKey.isEmpty() ? sessionKey : proofKey);
    if (!proof) return -1;
    link::Json fields = link::Json::object();
    fields["UserName"] = user.toStdString();
    fields["RandomText"] = proof->randomText().reveal().toStdString();
    fields["EncryptedRandomText"] = proof->encryptedRandomText().reveal().toStdString();
    fields["OperatorId"] = 1;
    fields["Browser"] = "test";
    fields["SessionKey"] = sessionKey.toStdString();
    // Taken before sending, so a repeated login does not pick up the earlier reply.
    const size_t from = responses().size();
    sendOperation(1, link::Json{{"1", fields}}, false);
    const auto response = waitForResponse(1, from);
    return response ? response->returnCode : -1;
}

void TableClient::send(int operationCode, const link::Json& fields) {
    sendParameters(operationCode, link::Json{{"1", fields}});
}

void TableClient::sendParameters(int operationCode, const link::Json& parameters) {
    // Operation 8 is the one sent unencrypted from here; login() makes the same choice for itself.
    sendOperation(operationCode, parameters, operationCode != 8);
}

void TableClient::ping(qint32 clock) {
    write(link::MessageWriter::pingRequest(clock));
}

bool TableClient::waitForPingReply(int timeoutMs) {
    // Only a reply handled after this call counts, so an earlier one does not end the wait.
    const int before = m_pingReplies;
    return testing_support::waitFor([&] { return m_pingReplies > before; }, timeoutMs);
}

std::optional<TableClient::Event> TableClient::waitForEventWith(int code, const char* field,
                                                               const QString& value, size_t from, int timeoutMs) {
    std::optional<Event> found;
    testing_support::waitFor(
        [&] {
            for (size_t i = from; i < events().size(); ++i) {
                if (events()[i].code == code && link::JsonFields::text(events()[i].event, field) == value) {
                    found = events()[i];
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

}  // namespace sandbox_test
