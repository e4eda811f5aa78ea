/*
 * Builds the game's clocks and user models and carries out the few setters that do more than store
 * a value. Registration passes both user models on to the bus. Type and match id changes are
 * stored first and announced afterwards, so a listener reads the new value.
 */
#include "games/backgammon_game/model/ModelOfGame.h"

#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/RuleEnum.h"
#include "platform/bus/Facade.h"

namespace bg {

// The user models and the timers exist from construction, so nothing can reach them before the
// model is registered and find them missing.
ModelOfGame::ModelOfGame()
    : platform::Proxy(NAME),
      m_timePlay(std::make_unique<link::Timer>(MOVE_CLOCK_INTERVAL_MS)),
      m_timeBank(std::make_unique<link::Timer>(MOVE_CLOCK_INTERVAL_MS)),
      m_joinTime(std::make_unique<link::Timer>(JOIN_TIME_INTERVAL_MS)) {
    m_joinTime->addEventListener(link::Timer::TIMER, this, [this](platform::Event&) {
        m_joinTime->stop();
        m_waitListYesCheck = false;
    });
}

ModelOfGame::~ModelOfGame() {
    // The listener captures this, so it must not outlive the model.
    m_joinTime->removeEventListeners(this);
}

void ModelOfGame::onRegister() {
    facade().registerProxy(m_currentUser);
    facade().registerProxy(m_opponentUser);
}

void ModelOfGame::setGameType(unsigned value) {
    m_gameType = value;
    // The rule set is switched before the notification, so the layout it triggers finds the new
    // one in force.
    RuleEnum::setCurrentRule(value);
    sendNotification(notes::CHANGE_BOARD_VIEW);
}

void ModelOfGame::setMatchId(double value) {
    m_matchId = value;
    sendNotification(notes::UPDATE_MATCH_ID);
}

void ModelOfGame::setTimeProperties(int initTime, int timeBank, int oppTimeBank, bool tableMaxima) {
    if (!m_timeProperties) {
        m_timeProperties = std::make_unique<ModelOfTimeBox>(initTime, timeBank);
    } else if (tableMaxima) {
        m_timeProperties->rebase(initTime, timeBank);
    }
    // The seconds left are set on each call, whichever branch ran: after a first call with 30 and
    // 120, a plain call with 20 and 90 leaves the scales at 30 and 120.
    m_timeProperties->setInitialTime(initTime);
    m_timeProperties->setCurrentTimeBank(timeBank);
    m_timeProperties->setOpponentTimeBank(oppTimeBank);
}

}  // namespace bg
