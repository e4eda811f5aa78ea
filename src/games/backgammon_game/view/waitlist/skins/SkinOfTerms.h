#pragma once

#include <memory>
#include <vector>

#include "games/backgammon_game/view/waitlist/grid/ISkin.h"

namespace platform {
class MovieClip;
}

namespace bg {

// The offered doubling terms as half-size chips: D, then B and J for a single game or C for a
// series, each lit when its letter is in the terms.
class SkinOfTerms : public ISkin {
public:
    void setData(double cellWidth, double cellHeight, int id, const std::optional<CellRecord>& data) override;
    const std::vector<std::shared_ptr<platform::MovieClip>>& chips() const { return m_chips; }
    // Whether the chip shows its letter's back (and not the grey cover).
    static bool lit(const platform::MovieClip& chip);

private:
    std::vector<std::shared_ptr<platform::MovieClip>> m_chips;
};

}  // namespace bg
