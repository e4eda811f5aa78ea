/*
 * Lays the server's codes out on four reusable buttons and turns clicks into notifications.
 * showButtons keeps a list and layOut fills the cells from it; updateButtonsByCases then enables
 * move and pass, which updateType leaves disabled. A click passes the shared lock and the button's
 * own state in onClick before runAction acts on the code. The lobby button lies on the fourth
 * cell, so layOut hides it when that cell is taken.
 */
#include "games/bura/view/PanelButtons.h"

#include "games/bura/game/GameManager/WindowManager.h"
#include "games/bura/game/notify.h"
#include "games/bura/view/PanelButton.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweens.h"

namespace bura {

namespace {

// Row by row from the top left: cells 0 to 3 lie at (0, 0), (260, 0), (0, 200) and (260, 200).
QPointF cell(int i) {
    return {(i % 2) * PanelButtons::columnStep, (i / 2) * PanelButtons::rowStep};
}

}  // namespace

PanelButtons::PanelButtons() : m_lobby(std::make_shared<PanelButton>()) {
    for (auto& button : m_buttons) {
        button = std::make_shared<PanelButton>();
        addChild(button);
    }
    emptyButtons();
    m_lobby->updateType(PanelButton::LOBBY);
    const QPointF last = cell(cellCount - 1);
    m_lobby->setX(last.x());
    m_lobby->setY(last.y());
    addChild(m_lobby);
    // The listeners can hold raw pointers because the buttons are never replaced; the code is read
    // from the button at the click.
    for (PanelButton* button :
         {m_buttons[0].get(), m_buttons[1].get(), m_buttons[2].get(), m_buttons[3].get(), m_lobby.get()}) {
        button->addEventListener(platform::eventTypes::click, this,
                                 [this, button](platform::Event&) { onClick(*button); });
    }
}

bool PanelButtons::tapLobbyAt(QPointF stagePos) {
    if (!stage() || !m_lobby->visible() || !visible()) return false;
    if (!m_lobby->getBounds(stage()).contains(stagePos)) return false;
    // Obeys the same lock as a click. The result tells that the tap hit the button, even when the
    // lock absorbed it.
    onClick(*m_lobby);
    return true;
}

PanelButtons::~PanelButtons() {
    // The delayed call that frees the lock captures this and is tagged with it, so it is cancelled
    // here.
    platform::tweens().killAllOf(this);
}

void PanelButtons::emptyButtons() {
    for (auto& button : m_buttons) {
        button->setX(0);
        button->setVisible(false);
        button->updateType(PanelButton::EMPTY);
    }
}

void PanelButtons::layOut(const QList<int>& codes) {
    emptyButtons();
    int used = 0;
    for (int code : codes) {
        // Codes of 0 and below take no cell: from 0, 9, 10, -1, 7 the buttons get 9, 10 and 7, and
        // the lobby button stays visible. A fifth positive code is dropped.
        if (code <= 0) continue;
        if (used == cellCount) break;
        PanelButton& button = *m_buttons[static_cast<size_t>(used)];
        const QPointF at = cell(used);
        button.setX(at.x());
        button.setY(at.y());
        button.setVisible(true);
        // A code without a caption hides itself but keeps its cell.
        button.updateType(code);
        ++used;
    }
    m_lobby->setVisible(used < cellCount);
}

void PanelButtons::showButtons(const QList<int>& codes) {
    m_cached = codes;
    emptyButtons();
    if (!codes.isEmpty()) layOut(codes);
}

void PanelButtons::hideButtons() {
    emptyButtons();
}

void PanelButtons::showCachedButtons() {
    // No list yet differs from an empty one: an empty list goes through layOut, which shows the
    // lobby button.
    if (!m_cached) {
        emptyButtons();
        return;
    }
    layOut(*m_cached);
}

void PanelButtons::updateButtonsByCases(bool move, bool pass, bool canDouble) {
    m_locked = false;
    for (auto& button : m_buttons) {
        const int code = button->type();
        if (code == PanelButton::MOVE)
            button->setActive(move);
        else if (code == PanelButton::PASS)
            button->setActive(pass);
        else if (PanelButton::isDouble(code))
            button->setActive(canDouble);
        else if (code >= 18)
            button->setActive(false);
    }
}

void PanelButtons::setButtonsActive(bool active, bool move, bool pass, bool canDouble) {
    // The general state comes first because the rule below overrides it for move, pass and the
    // doubles. With active false and the other arguments left at their defaults, those stay
    // enabled. The lobby button is not touched.
    for (auto& button : m_buttons) button->setActive(active);
    updateButtonsByCases(move, pass, canDouble);
}

void PanelButtons::onClick(PanelButton& button) {
    if (m_locked || !button.isActive()) return;
    m_locked = true;
    // Each handled click frees the lock on its own; the enabling rule may free it sooner.
    platform::tweens().delayedCall(
        lockTime, [this] { m_locked = false; }, this);
    runAction(button.type());
}

void PanelButtons::runAction(int code) {
    platform::Facade& bus = platform::Facade::getInstance();
    switch (code) {
        case PanelButton::LOBBY:
            WindowManager::gotoLobby();
            break;
        case PanelButton::DOUBLE:
        case PanelButton::TRIPLE:
        case PanelButton::QUADROPLE:
        case PanelButton::QUINTUPLE:
        case PanelButton::SEXTUPLE:
            // One notification serves the five doubling codes; the code sent along tells the
            // factor.
            bus.sendNotification(notify::DOUBLE, code);
            break;
        case PanelButton::BURA:
            bus.sendNotification(notify::BURA);
            break;
        case PanelButton::THREE_OF_A_KIND:
            bus.sendNotification(notify::THREE_OF_A_KIND);
            break;
        case PanelButton::MOVE:
            bus.sendNotification(notify::MOVE);
            break;
        case PanelButton::PASS:
            bus.sendNotification(notify::PASS);
            break;
        case PanelButton::SCORE:
            bus.sendNotification(notify::SCORE);
            break;
        case PanelButton::ROYAL_BURA:
            bus.sendNotification(notify::ROYAL_BURA);
            break;
        case PanelButton::CONTINUE:
            bus.sendNotification(notify::CONTINUE);
            break;
        case PanelButton::YES:
            bus.sendNotification(notify::YES, true);
            break;
        case PanelButton::NO:
            bus.sendNotification(notify::NO, false);
            break;
        default:
            break;  // CLOSE raises nothing
    }
}

}  // namespace bura
