/*
 * Carries a player's id and one stone to the listeners of a player record, the type string saying
 * what happened. Both are set at construction, and the shared pointer keeps the stone alive as
 * long as the event.
 */
#pragma once

#include <QString>

#include "games/domino_game/game/model/vo/StoneVO.h"
#include "platform/Event.h"

namespace dom {

// A player's stone event; it does not bubble.
class GamblerEvent : public platform::Event {
public:
    inline static const QString ADDED_GAMBLER = QStringLiteral("addedGambler");
    inline static const QString ADD_STONE = QStringLiteral("addStone");
    inline static const QString REMOVE_STONE = QStringLiteral("removeStone");

    GamblerEvent(const QString& type, double gamblerId, StonePtr stone)
        : platform::Event(type), m_gamblerId(gamblerId), m_stone(std::move(stone)) {}

    // Held as a double; the int id that GamblerVO passes converts without loss.
    double gamblerId() const { return m_gamblerId; }
    const StonePtr& stone() const { return m_stone; }

private:
    double m_gamblerId = 0;
    StonePtr m_stone;
};

}  // namespace dom
