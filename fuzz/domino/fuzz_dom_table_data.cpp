// Decoded table data from the domino game server, fed to the game controller. The first byte
// picks the operation (low three bits), a table state made from the same text first (0x80) and
// the rejoin flag (0x40); the rest is the JSON text of the record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArrayView>

#include "games/domino_game/game/controller/GameController.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "link/codec/PayloadJson.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

void requirePips(const dom::StonePtr& stone) {
    require(stone != nullptr);
    require(stone->sideA >= 0 && stone->sideA <= 6 && stone->sideB >= 0 && stone->sideB <= 6);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const bool quiet = [] {
        platform::Trace::setSink([](const QString&, const QString&) {});
        return true;
    }();
    (void)quiet;

    const std::optional<link::Json> record = link::PayloadJson::read(
        QByteArrayView(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
    if (!record) return 0;

    platform::Facade& bus = platform::Facade::getInstance();
    bus.reset();
    auto table = std::make_shared<dom::TableProxy>();
    bus.registerProxy(table);
    dom::GameController& controller = dom::GameController::instance();
    controller.setIsCenter(false);

    if (data[0] & 0x80) controller.updateTable(*record, (data[0] & 0x40) != 0);
    switch ((data[0] & 0x07) % 6) {
        case 0:
            controller.updateTable(*record, (data[0] & 0x40) != 0);
            break;
        case 1:
            controller.GamblerMove(*record);
            break;
        case 2:
            controller.addStoneFromReseve(*record);
            break;
        case 3:
            controller.handGameFinish(*record);
            break;
        case 4:
            controller.gameLocked(*record);
            break;
        default:
            controller.restorePlayedMove(*record);
            break;
    }

    for (const dom::StonePtr& stone : table->activeDominoes()) requirePips(stone);
    if (table->lastStone()) requirePips(table->lastStone());
    if (table->stoneToConnect()) requirePips(table->stoneToConnect());
    for (const auto& gambler : {table->gamblerOne(), table->gamblerTwo()}) {
        if (!gambler) continue;
        for (const dom::StonePtr& stone : gambler->stonesList()) requirePips(stone);
    }
    bus.reset();
    return 0;
}
