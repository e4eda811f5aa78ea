#pragma once

#include <QString>

#include <vector>

#include "games/domino_game/game/model/vo/StoneVO.h"
#include "platform/EventDispatcher.h"

namespace dom {

// One player: name, server id, the stones in hand, points, score and time bank. Adding a stone
// dispatches a GamblerEvent "addStone" that the rack view follows.
class GamblerVO : public platform::EventDispatcher {
public:
    QString name;
    int gamblerId = 0;
    StonePtr beginingStone;  // no server data sets it
    int timeBank = 0;

    // The stones in hand by identity, in the order they were added.
    const std::vector<StonePtr>& stonesList() const { return m_stones; }
    // Replaces the whole hand without events.
    void setStonesList(std::vector<StonePtr> stones) { m_stones = std::move(stones); }
    // Stores a record not yet in hand and dispatches "addStone"; a present record (or none) is ignored.
    void addStone(const StonePtr& stone);
    // Removes the record when present; dispatches nothing.
    void removeStone(const StonePtr& stone);
    bool hasStone(const StonePtr& stone) const;

    double score() const { return m_score; }
    // Posts the score change on every write.
    void setScore(double value);
    double points() const { return m_points; }
    // Posts the point change only when the value changes.
    void setPoints(double value);

private:
    std::vector<StonePtr> m_stones;
    double m_score = 0;
    double m_points = 0;
};

}  // namespace dom
