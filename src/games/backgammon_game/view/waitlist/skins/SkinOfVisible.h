#pragma once

#include <memory>

#include "games/backgammon_game/view/waitlist/grid/ISkin.h"

namespace platform {
class MovieClip;
}

namespace bg {

// An open eye when the offered table may be watched, a closed one otherwise.
class SkinOfVisible : public ISkin {
public:
    void setData(double cellWidth, double cellHeight, int id, const std::optional<CellRecord>& data) override;
    platform::MovieClip* eye() const { return m_eye.get(); }

private:
    std::shared_ptr<platform::MovieClip> m_eye;
};

}  // namespace bg
