#pragma once

#include <memory>

#include "games/backgammon_game/view/waitlist/grid/ISkin.h"

namespace platform {
class TextField;
}

namespace bg {

// A text cell; a changed term is framed in red.
class SkinOfLabel : public ISkin {
public:
    void setData(double cellWidth, double cellHeight, int id, const std::optional<CellRecord>& data) override;
    platform::TextField* label() const { return m_label.get(); }
    bool framed() const { return m_framed; }

    // The red frame of a changed term, drawn into the sprite.
    static void drawChangedFrame(platform::Sprite& sprite, double cellWidth, double cellHeight);

private:
    std::shared_ptr<platform::TextField> m_label;
    bool m_framed = false;
};

}  // namespace bg
