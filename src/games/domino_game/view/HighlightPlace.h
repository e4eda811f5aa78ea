#pragma once

#include <QString>

#include <memory>

#include "games/domino_game/game/model/vo/StoneVO.h"
#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
}

namespace dom {

// A target marker: an invisible stone back that gives it a stone's size, and the green art
// centred on it. It remembers where the dragged stone would go and which stone that is.
class HighlightPlace : public platform::Sprite {
public:
    inline static const QString BACK_SYMBOL = QStringLiteral("StoneBack");
    inline static const QString GREEN_SYMBOL = QStringLiteral("VisualOfGreenHighlight");

    HighlightPlace();
    ~HighlightPlace() override;

    int position = 0;     // the side offered (0 on an empty table)
    int orientation = 0;  // the axis offered (0 on an empty table)
    bool flip = false;

    const StonePtr& stoneVO() const { return m_stone; }
    void setStoneVO(StonePtr stone) { m_stone = std::move(stone); }
    void updateDots(int /*rotation*/) {}

    platform::MovieClip* back() const { return m_back.get(); }
    platform::MovieClip* green() const { return m_green.get(); }

private:
    StonePtr m_stone;
    std::shared_ptr<platform::MovieClip> m_back;
    std::shared_ptr<platform::MovieClip> m_green;
};

}  // namespace dom
