// Server replies and events through the card game's dispatch, message handlers and table
// command, with the module's real screens and message box attached (as its start-up builds them,
// offscreen), one message per line: the line's first byte picks the reply (below
// 128: reply code) or event (128 and up: event code minus 128), the rest is the decoded record.
// A second kind of line, starting with '!', presses a table button (the byte after it picks
// which) with the cards area's first hand cards chosen. Nothing may crash, and the pools stay
// within their bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QByteArrayView>

#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/game/GameManager/DelayedReturn.h"
#include "games/bura/game/GameManager/MessageBoxManager.h"
#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/GameManager/ServerManager.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/LobbyProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/notify.h"
#include "games/bura/game/view/GameMediator.h"
#include "games/bura/view/ScreenBuilder.h"
#include "link/codec/PayloadJson.h"
#include "platform/bus/Facade.h"
#include "platform/display/Sprite.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/tween/Tweens.h"
#include "support/FuzzTrace.h"
#include "support/SilentPlayer.h"
#include "support/StillRuntime.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

const QString kButtons[] = {bura::notify::MOVE,         bura::notify::PASS,    bura::notify::BURA,
                            bura::notify::ROYAL_BURA,   bura::notify::THREE_OF_A_KIND, bura::notify::SCORE,
                            bura::notify::CONTINUE,     bura::notify::DOUBLE,  bura::notify::YES,
                            bura::notify::NO,           bura::notify::FINISH_FORM_YES, bura::notify::RENEW_RULES};

// The module's screens, built once for the process: building them takes about half a second,
// so each input only resets the module's state (fresh models, the table and message box cleared).
class Module {
public:
    Module() {
        platform::Facade& bus = platform::Facade::getInstance();
        bus.reset();
        // The module's root stays off the stage: on it, the stage events of building the screens
        // would take most of the start's time.
        bura::ScreenBuilder::install();
        bus.registerCommand<bura::StartupCommand>(bura::StartupCommand::STARTUP);
        bus.sendNotification(bura::StartupCommand::STARTUP, static_cast<platform::DisplayObject*>(m_root.get()));
        bura::Access::gameMediator()->initVisualElements();
        table = bura::Access::gameMediator()->views().tableView;
        require(table != nullptr);
    }

    // What one input leaves behind is gone before the next: new models, no pending return, no
    // message, an empty table.
    void reset() {
        platform::Facade& bus = platform::Facade::getInstance();
        bura::DelayedReturn::instance().cancel();
        platform::tweens().killAll();
        bus.removeProxy(bura::GameProxy::NAME);
        bus.removeProxy(bura::UserSessionProxy::NAME);
        bus.removeProxy(bura::LobbyProxy::NAME);
        bus.registerProxy(std::make_shared<bura::UserSessionProxy>());
        bus.registerProxy(std::make_shared<bura::LobbyProxy>());
        bus.registerProxy(std::make_shared<bura::GameProxy>());
        bura::WindowManager::resetAll();
        bura::MessageBoxManager::hideMessage();
        bura::Access::userSessionProxy()->windowType = bura::Config::GAME;
    }

    std::shared_ptr<bura::ITableView> table;

private:
    std::shared_ptr<platform::Sprite> m_root = std::make_shared<platform::Sprite>();
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // The screens need the application for fonts and pictures; it lives as long as the process.
    static QApplication* const app = new QApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::installStillRuntime();
    static Module* const module = new Module;
    module->reset();
    platform::Facade& bus = platform::Facade::getInstance();
    const std::shared_ptr<bura::ITableView>& table = module->table;

    const QByteArrayView input(data, static_cast<qsizetype>(size));
    qsizetype start = 0;
    while (start < input.size()) {
        qsizetype end = input.indexOf('\n', start);
        if (end < 0) end = input.size();
        const QByteArrayView line = input.sliced(start, end - start);
        start = end + 1;
        if (line.size() < 1) continue;
        if (line[0] == '!') {
            if (line.size() < 2) continue;
            const auto pick = static_cast<std::size_t>(static_cast<uint8_t>(line[1]));
            const auto& hand = table->cardsArea().playerHand();
            for (qsizetype i = 0; i < hand.size() && i < 1 + static_cast<qsizetype>(pick % 3); ++i)
                table->cardsArea().choose(hand[i]);
            bus.sendNotification(kButtons[pick % std::size(kButtons)], static_cast<int>(pick % 7));
            continue;
        }
        const auto record = link::PayloadJson::read(line.sliced(1));
        if (!record) continue;
        const int selector = static_cast<uint8_t>(line[0]);
        if (selector < 128)
            bura::ServerManager::serverResponces(selector, *record, 0);
        else
            bura::ServerManager::serverEvents(selector - 128, *record, 0);
        const bura::CardsArea& cards = table->cardsArea();
        require(cards.rivalHandCount() >= 0 && cards.playerStack() >= 0 && cards.rivalStack() >= 0);
        const auto game = bura::Access::gameproxy();
        require(!game->rivalCards || game->rivalCards->size() <= 10);
        require(!game->playerCards || game->playerCards->size() <= 10);
        require(game->rivalCardsCount >= 0 && game->rivalCardsCount <= 10);
    }
    return 0;
}
