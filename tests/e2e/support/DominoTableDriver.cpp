#include "DominoTableDriver.h"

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
    for (dom::ButtonsPopup* p : {flow()->gameOverPopup(), flow()->doublePopup(), flow()->joinGamePopUp()})
        if (p && p->parent()) return p;
    return nullptr;
}

bool DominoTableDriver::ownTurn() const {
    const auto m = model();
    return m && (m->activeGambler() || m->reserveRequired());
}

bool DominoTableDriver::playOneStep() {
    dom::TableMediator& t = *table();
    if (model()->reserveRequired()) {
        dom::ReserveView& reserve = t.reserve();
        if (reserve.reserveSlots().backs().empty()) return false;
        // The reserve slides in first.
        waitFor([&] { return !table() || !platform::tweens().isTweening(reserve.frame().get()); }, 1'000);
        if (!table()) return false;  // the table left meanwhile, and its reserve with it
        m_app.click(*reserve.back(reserve.reserveSlots().backs().front()));
        ++draws;
        ++steps;
        return true;
    }
    dom::StoneRack& rack = *t.ownRack();
    for (int i = 0; i < rack.count(); ++i) {
        platform::DisplayObject* stone = rack.at(i);
        if (!stone->mouseEnabled()) continue;
        const QPointF at = m_app.centreOf(*stone);
        m_app.click(at);
        ++steps;
        const auto& markers = t.lineView()->markers();
        if (markers.empty()) return true;  // played at its one place
        m_app.drag(at, m_app.centreOf(*markers.front()));
        ++drags;
        return true;
    }
    return false;
}

}  // namespace e2e
