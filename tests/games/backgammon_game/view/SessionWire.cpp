/*
 * Connects the game's session to a fake socket and plays the server's side of the talk. The
 * constructor fills the configuration, opens the connection and answers the login; after that,
 * sent() decodes what the client wrote and answer() pushes a bare reply. Reading drains the
 * socket, so a call returns only what was written since the one before. The session is a singleton
 * that outlives this object, which is why its state is reset on both ends.
 */
#include "SessionWire.h"

#include <QByteArray>

#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/model/Config.h"
#include "link/codec/DataParser.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "support/link_peer/ServerMessages.h"

namespace bgtest {

namespace {
// One key in two spellings: the configuration gets the dashed one, while encoding and decoding
// here use the one without dashes. Change them together.
const QString kDashedKey = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
const QString kKey = QStringLiteral("0A1B2C3D4E5F60718293A4B5C6D7E8F9");
}  // namespace

SessionWire::SessionWire() {
    bg::Config::instance().copyFlashvars({{"UserName", "player1"},
                                          {"SessionKey", kDashedKey},
                                          {"GameServerIP", "127.0.0.1"},
                                          {"GameServerPort", "4530"},
                                          {"GameServerPolicyID", "843"},
                                          {"TableId", "77"},
                                          {"Status", "1"},
                                          {"CID", "cid"}});
    bg::ServerCommunication& session = bg::ServerCommunication::instance();
    // These flags may be left over from an earlier test in the same process, so they are cleared
    // before the session connects.
    session._reconnect = false;
    session._isAuthSent = false;
    session.connectToServer();
    // last() is the socket that connectToServer() has just opened, so this cannot come earlier.
    m_sockets.last()->acceptConnection();
    m_sockets.last()->pushBytes(testing_support::ServerMessages::initResponse());
    // The server answers the login first, as a real one does: until then the link holds every
    // other request back. The join the answer sends is not the views' concern.
    link::Json record = link::Json::object();
    record["2"] = link::Json::object();
    const auto answer = link::OpereationRequest::getOperationRequest(bg::ServerCommunication::connectorSettings().codec,
                                                                     0, link::Json(link::PayloadJson::write(record)),
                                                                     true, kKey, false, true);
    m_sockets.last()->pushBytes(testing_support::ServerMessages::operationResponse(
        bg::OpCodes::AUTHENTIFICATION, 0, {platform::AmfValue(3), platform::AmfValue(answer->text)}));
    // The result is dropped: the call only empties the socket, so that a test's first sent()
    // starts with its own requests.
    sent();
}

SessionWire::~SessionWire() {
    // Done in the destructor's body, while the fake sockets still exist; the members are destroyed
    // after it.
    bg::ServerCommunication::instance().sc.reset();
}

std::vector<SessionWire::Request> SessionWire::sent() {
    std::vector<Request> out;
    const auto settings = bg::ServerCommunication::connectorSettings().codec;
    for (const auto& unit : m_parser.feed(m_sockets.last()->takeWritten())) {
        if (unit.kind != testing_support::ClientUnit::Kind::Operation) continue;
        if (unit.code == bg::OpCodes::AUTHENTIFICATION) continue;
        Request request;
        request.code = unit.code;
        const auto text = link::DataParser::payloadText(settings, unit.payloadFormat(), unit.payloadText(), kKey);
        // A payload that cannot be decoded leaves the parameters at their default, but the request
        // stays in the list, so counts and codes remain right.
        if (text) {
            // Zero bytes at the end are cut off before parsing, as they are not valid JSON.
            QByteArray bytes = *text;
            while (bytes.endsWith('\0')) bytes.chop(1);
            request.parameters = link::Json::parse(bytes.toStdString())["parameters"];
        }
        out.push_back(std::move(request));
    }
    return out;
}

void SessionWire::answer(int operationCode, int returnCode) {
    m_sockets.last()->pushBytes(testing_support::ServerMessages::operationResponse(operationCode, returnCode));
}

// This goes through sent() and drains the socket too: after one action call either this or sent(),
// since the second call would find nothing.
std::vector<int> SessionWire::sentCodes() {
    std::vector<int> codes;
    for (const Request& request : sent()) codes.push_back(request.code);
    return codes;
}

}  // namespace bgtest
