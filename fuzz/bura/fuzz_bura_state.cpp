// Server replies and events through the card game's dispatch, message handlers and table
// command, with a headless table screen and message box attached, one message per line: the
// line's first byte picks the reply (below 128: reply code) or event (128 and up: event code
// minus 128), the rest is the decoded record. A second kind of line, starting with '!', presses
// a table button (the byte after it picks which) with the cards area's first hand cards chosen.
// Nothing may crash, and the pools stay within their bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <QByteArrayView>

#include "games/bura/Config.h"
#include "games/bura/com/Access.h"
#include "games/bura/game/GameManager/DelayedReturn.h"
#include "games/bura/game/GameManager/ServerManager.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/UserSessionProxy.h"
#include "games/bura/game/notify.h"
#include "games/bura/game/view/GameMediator.h"
#include "link/codec/PayloadJson.h"
#include "platform/bus/Facade.h"
#include "support/FuzzTrace.h"
#include "support/StillClock.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

class Screen : public virtual bura::IScreen {
public:
    void setActive(bool active, bool) override { m_active = active; }
    bool viewActive() const override { return m_active; }
    void resize(double, double, double) override {}

private:
    bool m_active = false;
};

class Table : public Screen, public bura::ITableView {
public:
    bura::CardsArea& cardsArea() override { return cards; }
    double tableWidth() const override { return 1500; }
    bura::CardsArea cards;
};

class Lobby : public Screen, public bura::ILobbyView {
public:
    void updateBallanceTab(const QString&) override {}
};

class Loading : public Screen, public bura::ILoadingView {
public:
    void setPortrait(bool) override {}
};

class Box : public bura::IMessageBox {
public:
    void resize(double, double, double) override {}
    void setVertical(bool) override {}
    void showText(const QString&, bool) override {}
    void hideMessage() override {}
    void showWaiting() override {}
    void showWon(int, int) override {}
    void showReCreateGame(const link::Json&) override {}
    void showNewGameOffer(const link::Json&) override {}
    void showUserLeave(int, const QString&) override {}
    void showJoinPending(const link::Json&) override {}
    void addPlayerToWaitList(const link::Json&, const QString&) override { ++waiting; }
    void removePlayerByName(const QString&) override {}
    void clearWaitList() override { waiting = 0; }
    int waiting = 0;
};

const QString kButtons[] = {bura::notify::MOVE,         bura::notify::PASS,    bura::notify::BURA,
                            bura::notify::ROYAL_BURA,   bura::notify::THREE_OF_A_KIND, bura::notify::SCORE,
                            bura::notify::CONTINUE,     bura::notify::DOUBLE,  bura::notify::YES,
                            bura::notify::NO,           bura::notify::FINISH_FORM_YES, bura::notify::RENEW_RULES};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceTrace();
    static fuzz_support::StillClock still;
    static const bool clockSet = [] {
        platform::setClock(&still);
        return true;
    }();
    (void)clockSet;

    platform::Facade& bus = platform::Facade::getInstance();
    bus.reset();
    auto table = std::make_shared<Table>();
    bura::StartupCommand::viewBuilder() = [table](platform::DisplayObject*) {
        return bura::ViewSet{std::make_shared<Lobby>(), table, std::make_shared<Screen>(),
                             std::make_shared<Loading>(), std::make_shared<Box>()};
    };
    bus.registerCommand<bura::StartupCommand>(bura::StartupCommand::STARTUP);
    bus.sendNotification(bura::StartupCommand::STARTUP);
    bura::Access::gameMediator()->initVisualElements();
    bura::Access::userSessionProxy()->windowType = bura::Config::GAME;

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
            const auto& hand = table->cards.playerHand();
            for (qsizetype i = 0; i < hand.size() && i < 1 + static_cast<qsizetype>(pick % 3); ++i)
                table->cards.choose(hand[i]);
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
        const bura::CardsArea& cards = table->cards;
        require(cards.rivalHandCount() >= 0 && cards.playerStack() >= 0 && cards.rivalStack() >= 0);
        const auto game = bura::Access::gameproxy();
        require(!game->rivalCards || game->rivalCards->size() <= 10);
        require(!game->playerCards || game->playerCards->size() <= 10);
        require(game->rivalCardsCount >= 0 && game->rivalCardsCount <= 10);
    }
    bura::DelayedReturn::instance().cancel();
    bura::StartupCommand::viewBuilder() = {};
    bus.reset();
    return 0;
}
