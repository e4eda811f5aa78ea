// Server event objects and table data through the session's event handling and table restore.
// The first byte picks the event code (or one of the three table-data steps); the rest is the
// JSON object the server would send. Nothing may crash; the board's dice stay what was sent.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "backgammon_session/StillRuntime.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/connection/ServerEventHandler.h"
#include "games/backgammon_game/connection/TableRestore.h"
#include "games/backgammon_game/controller/ControllerOfUserTime.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "link/realtime/ServerEventRecord.h"
#include "platform/bus/Facade.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::installStillRuntime();
    if (size == 0) return 0;

    const int selector = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const link::Json object = link::Json::parse(text, nullptr, false);
    if (object.is_discarded()) return 0;

    platform::Facade& bus = platform::Facade::getInstance();
    bus.reset();
    bus.registerProxy(std::make_shared<bg::ModelOfGame>());
    bus.registerProxy(std::make_shared<bg::ModelOfGameBoard>());
    bg::ServerCommunication& session = bg::ServerCommunication::instance();

    if (selector >= 250) {
        if (selector == 250) bg::TableRestore::restoreTable(object);
        if (selector == 251) bg::TableRestore::tableData(object);
        if (selector == 252) bg::TableRestore::joinerTableData(object);
    } else {
        link::Json payload = link::Json::object();
        payload["3"] = object;
        const auto encoded = link::OpereationRequest::getOperationRequest(
            bg::ServerCommunication::connectorSettings().codec, 0,
            link::Json(link::PayloadJson::write(payload)), false, {}, false, true);
        if (!encoded) return 0;
        link::ServerEventRecord record;
        record.code = selector % 64;
        record.data.insert(4, platform::AmfValue(encoded->text));
        bg::ServerEventHandler(session).handle(record);
    }
    bg::ControllerOfUserTime::instance().stopInitTime();
    bg::ControllerOfUserTime::instance().stopTimeBank();
    bus.reset();
    return 0;
}
