// Decoded table data from the domino game server, fed to the game controller with the table
// screen attached: the table and match-flow mediators over a design container on a stage hear
// what the model posts. The screen is built once per process; each input gets new models and the
// table as the module's removal leaves it. The first byte picks the operation (low three bits), a table state made
// from the same text first (0x80) and the rejoin flag (0x40); the rest is the JSON text of the
// record. Nothing may crash, and the screen's line equals a line laid beside it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QApplication>
#include <QByteArrayView>

#include <memory>

#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/controller/GameController.h"
#include "games/domino_game/game/geometry/TableLine.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "link/codec/PayloadJson.h"
#include "platform/bus/Facade.h"
#include "games/domino_game/game/model/UserSessionProxy.h"
#include "games/domino_game/view/TableMediator.h"
#include "games/domino_game/view/TableScreen.h"
#include "games/domino_game/view/UserSettingsMediator.h"
#include "platform/bus/Mediator.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/tween/Tweens.h"
#include "support/FuzzTrace.h"
#include "support/SilentPlayer.h"
#include "support/StillRuntime.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

void requirePips(const dom::StonePtr& stone) {
    require(stone != nullptr);
    require(stone->sideA >= 0 && stone->sideA <= 6 && stone->sideB >= 0 && stone->sideB <= 6);
}

// Lays every stone the controller announces on a line of play, with its geometry, as the table
// view does.
class LineFollower : public platform::Mediator {
public:
    explicit LineFollower(std::shared_ptr<dom::TableProxy> table)
        : platform::Mediator(QStringLiteral("fuzzLine")), m_table(std::move(table)) {}
    QStringList listNotificationInterests() const override {
        return {dom::ApplicationFacade::NEW_HAND, dom::ApplicationFacade::LAST_STONE_CHANGED,
                dom::ApplicationFacade::STARTUP_CHANGE};
    }
    void handleNotification(const platform::Notification& n) override {
        if (n.name() == dom::ApplicationFacade::NEW_HAND) {
            line.clearForNewHand();
        } else if (n.name() == dom::ApplicationFacade::LAST_STONE_CHANGED) {
            requirePips(m_table->lastStone());
            line.placeStone(m_table->lastStone(), m_table->stoneToConnect(), m_table->activeSide());
        } else {
            const dom::GameController& controller = dom::GameController::instance();
            line.startupStoneChanged(controller.starterStone(), controller.prevStone());
        }
    }
    dom::TableLine line;

private:
    std::shared_ptr<dom::TableProxy> m_table;
};

platform::Stage& stage() {
    static platform::Stage* const instance = new platform::Stage(1920, 1080);
    return *instance;
}

// The table screen, built once for the process: building it takes most of an input's time.
class Screen {
public:
    Screen() {
        platform::Facade& bus = platform::Facade::getInstance();
        bus.reset();
        registerModels();
        stage().addChild(m_root);
        // Without a server behind it: its requests go nowhere.
        table = std::make_shared<dom::TableMediator>(m_root.get(), dom::TableRequests{}, dom::TableScreen::tweenOwner());
        bus.registerMediator(table);
        bus.registerMediator(
            std::make_shared<dom::UserSettingsMediator>(m_root.get(), dom::TableRequests{}, dom::TableScreen::tweenOwner()));
    }

    // What one input leaves behind is gone before the next: the table as the module's removal
    // leaves it, with none of its tweens left, then new models in place of the old.
    void reset() {
        platform::Facade& bus = platform::Facade::getInstance();
        dom::TableScreen::reset();
        require(platform::tweens().activeCount() == 0);
        bus.removeProxy(dom::TableProxy::NAME);
        bus.removeProxy(dom::UserSessionProxy::NAME);
        registerModels();
    }

    std::shared_ptr<dom::TableMediator> table;

private:
    static void registerModels() {
        platform::Facade& bus = platform::Facade::getInstance();
        bus.registerProxy(std::make_shared<dom::TableProxy>());
        bus.registerProxy(std::make_shared<dom::UserSessionProxy>());
    }

    std::shared_ptr<platform::Sprite> m_root = std::make_shared<platform::Sprite>();
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // The views need the application for fonts and pictures; it lives as long as the process.
    static QApplication* const app = new QApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::installStillRuntime();
    if (size == 0) return 0;

    const std::optional<link::Json> record = link::PayloadJson::read(
        QByteArrayView(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
    if (!record) return 0;

    static Screen* const module = new Screen;
    platform::Facade& bus = platform::Facade::getInstance();
    const auto table = bus.retrieveProxy<dom::TableProxy>(dom::TableProxy::NAME);
    auto follower = std::make_shared<LineFollower>(table);
    bus.registerMediator(follower);
    const std::shared_ptr<dom::TableMediator>& screen = module->table;
    dom::GameController& controller = dom::GameController::instance();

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
    for (int a = 0; a <= 6; ++a) {
        for (int b = a; b <= 6; ++b) {
            for (const dom::LineOfPlay::Offer& offer : follower->line.line().checkStones(a, b)) {
                require(offer.side >= 0 && offer.side <= 2 && offer.axis >= 0 && offer.axis <= 2);
            }
            // Markers never change the line's counts; every element lies at a finite place.
            const dom::LineGeometry::ArmCounts before = follower->line.geometry().counts();
            const int markers = follower->line.offerPlaces(std::make_shared<dom::StoneVO>(a, b));
            const dom::LineGeometry& geometry = follower->line.geometry();
            require(geometry.counts() == before);
            require(geometry.markerCount() == markers);
            for (const dom::LineElement& e : geometry.elements()) {
                const QRectF r = geometry.designBounds(e);
                require(std::isfinite(r.x()) && std::isfinite(r.y()) && r.width() > 0 && r.height() > 0);
            }
        }
    }
    follower->line.geometry().removeMarkers();
    // The screen laid what the follower laid, place for place.
    const auto& shown = screen->line().geometry().elements();
    const auto& laid = follower->line.geometry().elements();
    require(shown.size() == laid.size());
    for (size_t i = 0; i < shown.size(); ++i) require(shown[i].name == laid[i].name && shown[i].bounds == laid[i].bounds);
    bus.removeMediator(follower->name());
    module->reset();
    return 0;
}
