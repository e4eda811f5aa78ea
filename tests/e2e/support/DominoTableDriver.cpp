/*
 * Plays the domino table one action at a time by looking at the module's mediators and proxy and
 * answering with taps and drags. A step deals with popups first, then with a required draw from
 * the reserve, and last with a playable stone in the rack. An action without the expected effect
 * is added to the list of problems, and while that list has entries no further step is taken. The
 * table can leave during a wait, so it is looked up again afterwards.
 */
#include "DominoTableDriver.h"

#include <initializer_list>

#include "AppHarness.h"
#include "games/domino_game/game/model/TableProxy.h"
#include "games/domino_game/view/DominoStone.h"
#include "games/domino_game/view/HighlightPlace.h"
#include "games/domino_game/view/LineOfPlayView.h"
#include "games/domino_game/view/ReserveView.h"
#include "games/domino_game/view/StoneRack.h"
#include "games/domino_game/view/TableMediator.h"
#include "games/domino_game/view/UserSettingsMediator.h"
#include "games/domino_game/view/popup/ButtonsPopup.h"
#include "games/domino_game/view/popup/PopupOfWaitingWithTime1.h"
#include "games/domino_game/view/popup/PopupWithButton.h"
#include "games/domino_game/view/popup/TextPopup.h"
#include "games/domino_game/view/popup/WaitPopup.h"
#include "link/widgets/ButtonSimple.h"
#include "platform/bus/Facade.h"
#include "platform/tween/Tweens.h"
#include "support/WaitFor.h"

namespace e2e {

namespace {
using testing_support::waitFor;

platform::Facade& bus() {
    return platform::Facade::getInstance();
}
}  // namespace

dom::TableMediator* DominoTableDriver::table() const {
    // Hands out a plain pointer that does not keep the mediator alive, so ask again after anything
    // that runs the event loop.
    return bus().retrieveMediator<dom::TableMediator>(dom::TableMediator::NAME).get();
}

dom::UserSettingsMediator* DominoTableDriver::flow() const {
    return bus().retrieveMediator<dom::UserSettingsMediator>(dom::UserSettingsMediator::NAME).get();
}

std::shared_ptr<dom::TableProxy> DominoTableDriver::model() const {
    return bus().retrieveProxy<dom::TableProxy>(dom::TableProxy::NAME);
}

bool DominoTableDriver::onTable() const {
    return table() && table()->lineView()->stage();
}

dom::ButtonsPopup* DominoTableDriver::question() const {
    if (!flow()) return nullptr;
    // The order decides when several are up: game over comes before the double, and the double
    // before joining a game. A popup counts as shown while it has a parent.
    for (dom::ButtonsPopup* p : {flow()->gameOverPopup(), flow()->doublePopup(), flow()->joinGamePopUp()})
        if (p && p->parent()) return p;
    return nullptr;
}

bool DominoTableDriver::ownTurn() const {
    const auto m = model();
    // A required draw counts as the own turn even when the gambler is not active.
    return m && (m->activeGambler() || m->reserveRequired());
}

bool DominoTableDriver::closeBlockingPopup() {
    if (!flow()) return false;
    dom::PopupWithButton* popup = flow()->tryAgainPopup();
    if (!popup || !popup->parent()) return false;
    m_app.click(*popup->okButton());
    // The tap has worked once the popup loses its parent. On a timeout the result is false, as
    // when no popup was shown, but a problem is noted.
    if (!waitFor([&] { return !popup->parent(); }, 2'000)) {
        problems << QStringLiteral("a tap on the OK of the popup over the table did not close it");
        return false;
    }
    ++popupsClosed;
    return true;
}

bool DominoTableDriver::playOneStep() {
    if (!problems.isEmpty()) return false;
    if (closeBlockingPopup()) return true;
    // Tells the two false results of closeBlockingPopup apart: no popup lets the step go on, a
    // popup that stayed open ends it.
    if (!problems.isEmpty()) return false;
    if (flow() && flow()->failurePopup() && flow()->failurePopup()->parent()) {
        problems << QStringLiteral("the table shows its failure popup");
        return false;
    }
    // A notice without a button covers the table until what it waits for comes: no tap then.
    if (flow()) {
        // Returns false without noting a problem, so the caller can try again once the notice is
        // gone.
        for (const platform::DisplayObject* notice :
             std::initializer_list<const platform::DisplayObject*>{
                 flow()->doubleRecuestedPopup(), flow()->refusePopUp(), flow()->gameDespossedPopup(),
                 flow()->opponentPopup(), flow()->opponentLeftGameOver(), flow()->messagePopup(),
                 flow()->serverOfflinePopup(), flow()->waitPopup()})
            if (notice && notice->parent()) return false;
    }
    // From here the table and its model must exist, so call this only while the table stands.
    dom::TableMediator& t = *table();
    if (model()->reserveRequired()) {
        dom::ReserveView& reserve = t.reserve();
        // Nothing to tap yet; false without a problem leaves the draw to a later call.
        if (reserve.reserveSlots().backs().empty()) return false;
        // The reserve slides in first.
        waitFor([&] { return !table() || !platform::tweens().isTweening(reserve.frame().get()); }, 1'000);
        if (!table()) return false;  // the table left meanwhile, and its reserve with it
        const int slot = reserve.reserveSlots().backs().front();
        m_app.click(*reserve.back(slot));
        // Counted at the tap, before its effect is known, so a draw that fails is included.
        ++draws;
        ++steps;
        // The drawn slot empties, or the table stops asking for a draw.
        if (!waitFor([&] { return !table() || !reserve.back(slot) || !model()->reserveRequired(); }, 5'000)) {
            problems << QStringLiteral("a tap on reserve slot %1 drew nothing").arg(slot);
            return false;
        }
        return true;
    }
    dom::StoneRack& rack = *t.ownRack();
    for (int i = 0; i < rack.count(); ++i) {
        platform::DisplayObject* stone = rack.at(i);
        // Stones that take no pointer are passed over; the first one that does is the only one
        // tried in this call.
        if (!stone->mouseEnabled()) continue;
        // Name and position are taken before the tap, since the stone may move or go once it is
        // played.
        const QString name = stone->name();
        const QPointF at = m_app.centreOf(*stone);
        m_app.click(at);
        ++steps;
        // Markers after the tap mean the stone still needs a place. With two markers the stone is
        // dragged from its old point to the first, which adds one to steps and one to drags; with
        // none, the tap alone should have played it.
        const auto& markers = t.lineView()->markers();
        const bool offered = !markers.empty();
        if (offered) {
            m_app.drag(at, m_app.centreOf(*markers.front()));
            ++drags;
        }
        if (!table()) return true;  // the table left meanwhile
        // Played: the stone left the rack (a refusal may bring it back later).
        if (rack.byName(name) == stone) {
            problems << QStringLiteral("%1 on stone %2 played nothing").arg(offered ? "a drag" : "a tap", name);
            return false;
        }
        return true;
    }
    // No stone takes the pointer, which is no problem, just nothing to do now.
    return false;
}

}  // namespace e2e
