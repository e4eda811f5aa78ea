/*
 * Edits one player's hand and announces changes by two routes: an added stone goes as an event to
 * listeners on this object, while score and points go as notifications through the global facade.
 */
#include "games/domino_game/game/model/vo/GamblerVO.h"

#include <algorithm>

#include "games/domino_game/game/ApplicationFacade.h"
#include "games/domino_game/game/model/vo/GamblerEvent.h"
#include "platform/bus/Facade.h"

namespace dom {

bool GamblerVO::hasStone(const StonePtr& stone) const {
    // Pointers are compared, so two separate records that both show 3-5 count as different stones.
    return std::find(m_stones.begin(), m_stones.end(), stone) != m_stones.end();
}

void GamblerVO::addStone(const StonePtr& stone) {
    if (!stone || hasStone(stone)) return;
    // Stored before the dispatch, so a handler already finds the stone in stonesList().
    m_stones.push_back(stone);
    GamblerEvent event(GamblerEvent::ADD_STONE, gamblerId, stone);
    dispatchEvent(event);
}

void GamblerVO::removeStone(const StonePtr& stone) {
    if (!stone) return;
    const auto found = std::find(m_stones.begin(), m_stones.end(), stone);
    if (found != m_stones.end()) m_stones.erase(found);
}

void GamblerVO::setScore(double value) {
    m_score = value;
    platform::Facade::getInstance().sendNotification(ApplicationFacade::GAMBLERS_SCORE_CHANGE);
}

void GamblerVO::setPoints(double value) {
    if (m_points == value) return;
    m_points = value;
    platform::Facade::getInstance().sendNotification(ApplicationFacade::GAMBLERS_POINT_CHANGE);
}

}  // namespace dom
