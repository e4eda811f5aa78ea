// Server event objects and table data through the session's event handling and table restore,
// with the table screen attached: board, checkers, dice, right field and popups hear what the
// session sends. The first byte picks the event code (or one of the three table-data steps); the
// rest is the JSON object the server would send. Nothing may crash. The screen is built once per
// process; between inputs the module resets the table as it does when it leaves the display.
#include <QApplication>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "backgammon_session/StillRuntime.h"
#include "games/backgammon_game/connection/ModuleEvents.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/connection/ServerEventHandler.h"
#include "games/backgammon_game/connection/TableRestore.h"
#include "games/backgammon_game/controller/CommandOfStartUp.h"
#include "games/backgammon_game/controller/ControllerOfUserTime.h"
#include "games/backgammon_game/controller/TableReset.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/mediator/MediatorOfApplication.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/view/popups/PopupOfWaitingWithTime.h"
#include "link/codec/OpereationRequest.h"
#include "link/codec/PayloadJson.h"
#include "link/realtime/ServerEventRecord.h"
#include "platform/bus/Facade.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweens.h"

namespace {

platform::Stage& stage() {
    static platform::Stage* const instance = new platform::Stage(1920, 1080);
    return *instance;
}

// The table screen as the module's start-up builds it, on the one stage, once for the process:
// building it takes most of an input's time.
class TableScreen {
public:
    TableScreen() {
        platform::Facade& bus = platform::Facade::getInstance();
        bus.reset();
        bg::Config::instance().main = m_root.get();
        stage().addChild(m_root);
        bg::ModuleEvents::sender().setStage(&stage());
        bus.registerCommand<bg::CommandOfStartUp>(bg::CommandOfStartUp::STARTUP);
        bus.sendNotification(bg::CommandOfStartUp::STARTUP, static_cast<platform::DisplayObject*>(m_root.get()));
    }

    // What one input leaves behind is gone before the next: the table as the module leaves the
    // display and shows it again, no tween running, no countdown kept.
    void reset() {
        bg::TableReset::leaveDisplay();
        bg::PopupOfWaitingWithTime::forgetInstance();
        platform::tweens().killAll();
        platform::Facade::getInstance().sendNotification(bg::notes::APPLICATION_LOADED_AGAIN);
    }

private:
    std::shared_ptr<platform::Sprite> m_root = std::make_shared<platform::Sprite>();
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // The views need the application for fonts and pictures; it lives as long as the process.
    static QApplication* const app = new QApplication(*argc, *argv);
    (void)app;
    bg::CommandOfStartUp::setApplicationMediatorCreator(&bg::MediatorOfApplication::registerFor);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::installBackgammonStillRuntime();
    if (size == 0) return 0;

    const int selector = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const link::Json object = link::Json::parse(text, nullptr, false);
    if (object.is_discarded()) return 0;

    static TableScreen* const screen = new TableScreen;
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
    screen->reset();
    return 0;
}
