// Answers to the session's requests through its response handling: the return-code checks, the
// payload decoding and what each answer changes. Input: operation code (byte 0), return code
// (byte 1, signed), mode (byte 2), then the answer. Mode bit 0 clear: the rest is a JSON answer,
// sent as the server sends it (format 3 under the session key, and format 1 for the answers
// read plain); set: the rest is the payload text itself, undecoded. Mode bit 1 adds a debug
// text. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "backgammon_session/StillRuntime.h"
#include "games/backgammon_game/connection/ResponseHandler.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/controller/ControllerOfUserTime.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "link/codec/DataTypes.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "link/realtime/ResponseRecord.h"
#include "platform/bus/Facade.h"

namespace {

const QString kDashedKey = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");

// The same launch for every input, so that an input replays alike.
void launch() {
    bg::Config::instance().copyFlashvars({{"UserName", "player1"},
                                          {"SessionKey", kDashedKey},
                                          {"GameServerIP", "127.0.0.1"},
                                          {"GameServerPort", "4530"},
                                          {"TableId", "77"},
                                          {"Status", "1"}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::installBackgammonStillRuntime();
    if (size < 3) return 0;

    link::ResponseRecord response;
    response.code = data[0];
    response.rCode = static_cast<int8_t>(data[1]);
    const int mode = data[2];
    if (mode & 2) response.dMes = QStringLiteral("T-from-debug-text");
    const std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);

    launch();
    const auto codec = bg::ServerCommunication::connectorSettings().codec;
    if (mode & 1) {
        const QString raw = QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size()));
        response.data.insert(link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED, platform::AmfValue(raw));
        response.data.insert(link::DataTypes::SERIALIZED, platform::AmfValue(raw));
    } else {
        const link::Json answer = link::Json::parse(rest, nullptr, false);
        if (answer.is_discarded()) return 0;
        link::Json payload = link::Json::object();
        payload["2"] = answer;
        const std::string text = link::PayloadJson::write(payload);
        const auto encoded = link::OpereationRequest::getOperationRequest(
            codec, 0, link::Json(text), true, bg::Config::instance().sessionKey, false, true);
        if (!encoded) return 0;
        response.data.insert(link::DataTypes::SERIALIZED_ENCRYPTED_COMPRESSED,
                             platform::AmfValue(encoded->text));
        response.data.insert(link::DataTypes::SERIALIZED, platform::AmfValue(QString::fromStdString(text)));
    }

    platform::Facade& bus = platform::Facade::getInstance();
    bus.reset();
    bus.registerProxy(std::make_shared<bg::ModelOfGame>());
    bus.registerProxy(std::make_shared<bg::ModelOfGameBoard>());
    bg::ServerCommunication& session = bg::ServerCommunication::instance();
    session._reconnect = false;
    session._isAuthSent = false;
    session._isRefreshConfirmStarted = false;
    session.rememberedOperation = -1;
    bg::ResponseHandler(session).handle(response);
    bg::ControllerOfUserTime::instance().stopInitTime();
    bg::ControllerOfUserTime::instance().stopTimeBank();
    bus.reset();
    return 0;
}
