#pragma once

#include <memory>

#include "games/backgammon_game/view/waitlist/grid/ISkin.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bg {

// The offering player's name with the mark of his rank colour.
class SkinOfUser : public ISkin {
public:
    void setData(double cellWidth, double cellHeight, int id, const std::optional<CellRecord>& data) override;
    platform::TextField* label() const { return m_label.get(); }
    platform::MovieClip* mark() const { return m_mark.get(); }

private:
    std::shared_ptr<platform::TextField> m_label;
    std::shared_ptr<platform::MovieClip> m_mark;
};

}  // namespace bg
