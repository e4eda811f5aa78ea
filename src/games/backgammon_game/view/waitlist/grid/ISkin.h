#pragma once

#include <optional>

#include "games/backgammon_game/view/waitlist/grid/CellRecord.h"
#include "platform/display/Sprite.h"

namespace bg {

// A cell of a wait-list row: drawn at once from the cell's size, the row index and its record
// (absent for an offer without terms); it keeps the row index and the player's name.
class ISkin : public platform::Sprite {
public:
    ~ISkin() override = default;
    virtual void setData(double cellWidth, double cellHeight, int id, const std::optional<CellRecord>& data) = 0;
    virtual void setId(int id) { m_id = id; }
    int id() const { return m_id; }
    const QString& userName() const { return m_userName; }

protected:
    int m_id = 0;
    QString m_userName;
};

}  // namespace bg
