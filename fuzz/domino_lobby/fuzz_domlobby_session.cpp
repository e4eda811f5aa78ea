// Replies and server events through the domino lobby's sessions: the return-code table, the
// payload decoding (replies in format 3 under the session key, events in format 4), and what
// each changes in the lobby models, the row controllers, the notifications and the launch links.
// Input: kind and session (byte 0: bit 0 an event, else a reply; bits 1-2 the session, 0 the
// single-server one, 1 the game-lobby one, 2 the tournament one; bit 3 the rest is the payload
// text itself, undecoded), the operation or event code (byte 1), the return code (byte 2,
// signed; replies only), then the JSON body keyed by parameter numbers. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>

#include <memory>

#include "games/domino_lobby/connection/ServerCommunication.h"
#include "games/domino_lobby/model/Config.h"
#include "games/domino_lobby/model/LobbyModel.h"
#include "games/domino_lobby/model/ModelOfLobby.h"
#include "link/codec/DataTypes.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "link/realtime/ResponseRecord.h"
#include "link/realtime/ServerEventRecord.h"
#include "platform/bus/Facade.h"
#include "support/FuzzTrace.h"
#include "support/StillClock.h"

namespace {

domlobby::LobbySession& sessionOf(int selector) {
    domlobby::ServerCommunication& router = domlobby::ServerCommunication::instance();
    domlobby::LobbySession* sessions[] = {&router.full(), &router.games(), &router.tournaments()};
    return *sessions[selector % 3];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    fuzz_support::silenceTrace();
    static fuzz_support::StillClock still;
    static const bool installed = [] {
        platform::setClock(&still);
        domlobby::Config::instance().copyFlashvars({{"UserName", "player1"},
                                                    {"SessionKey", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"},
                                                    {"GameServerIP", "127.0.0.1"},
                                                    {"TournamentServerIP", "127.0.0.1"}});
        return true;
    }();
    (void)installed;
    platform::Facade& bus = platform::Facade::getInstance();
    bus.reset();
    auto model = std::make_shared<domlobby::ModelOfLobby>();
    bus.registerProxy(model);
    domlobby::LobbyModel::instance().loggedIn = true;

    const int mode = data[0];
    const bool isEvent = (mode & 1) != 0;
    domlobby::LobbySession& session = sessionOf((mode >> 1) & 3);
    const std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const int format = isEvent ? link::DataTypes::SERIALIZED_COMPRESSED : link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED;
    platform::AmfValue payload;
    if (mode & 8) {
        payload = platform::AmfValue(QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size())));
    } else {
        const link::Json body = link::Json::parse(rest, nullptr, false);
        if (body.is_discarded()) return 0;
        const auto encoded = link::OpereationRequest::getOperationRequest(
            domlobby::LobbySession::connectorSettings().codec, 0, link::Json(link::PayloadJson::write(body)), !isEvent,
            isEvent ? QString() : domlobby::Config::instance().sessionKey, false, true);
        if (!encoded) return 0;
        payload = platform::AmfValue(encoded->text);
    }
    if (isEvent) {
        link::ServerEventRecord event;
        event.code = data[1];
        event.data.insert(format, payload);
        session.onEvent(event);
    } else {
        link::ResponseRecord response;
        response.code = data[1];
        response.rCode = static_cast<int8_t>(data[2]);
        response.data.insert(format, payload);
        session.onResponse(response);
    }
    bus.reset();
    return 0;
}
