#pragma once

#include <QString>

#include <memory>

#include "games/domino_game/game/model/vo/StoneVO.h"
#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
}

namespace dom {

// One stone face up: a shadow, the upright face art and a pip clip per half (none for a blank
// half). Side A's clip is in the upper half unless flipped. The style is the pip clips' frame:
// 1 for every stone, 3 for the spinner.
class DominoStone : public platform::Sprite {
public:
    inline static const QString FACE_SYMBOL = QStringLiteral("VisualOfStoneWhite");
    static constexpr int ORDINARY_STYLE = 1;
    static constexpr int SPINNER_STYLE = 3;

    explicit DominoStone(StonePtr stone, int style = ORDINARY_STYLE);
    ~DominoStone() override;

    // The face art; the line view reads its size and mirrors it.
    platform::MovieClip* stoneBg() const { return m_face.get(); }
    const StonePtr& stoneVO() const { return m_stone; }
    void setStoneVO(StonePtr stone);

    int style() const { return m_style; }
    // Sends both clips to that frame and puts a fresh, unmirrored face art under them.
    void setStyle(int style);
    // Swaps the halves of the two clips and records it in the stone's `flipped`.
    void setFlip(bool flip);
    bool flipped() const { return m_flipped; }
    // The face art turned top to bottom in its own rectangle; the clips stay.
    void mirrorFace();
    bool faceMirrored() const;
    void setEnabledEffect(bool /*on*/) {}

    platform::MovieClip* sideA() const { return m_sideA.get(); }
    platform::MovieClip* sideB() const { return m_sideB.get(); }

    // The clip symbol for a pip count, empty for a blank half or a count out of range.
    static QString clipSymbol(int pips);

private:
    void buildClips();
    void placeClips();
    void placeInHalf(platform::MovieClip& clip, bool upper) const;

    StonePtr m_stone;
    int m_style = ORDINARY_STYLE;
    bool m_flipped = false;
    std::shared_ptr<platform::Sprite> m_shadow;
    std::shared_ptr<platform::Sprite> m_holder;
    std::shared_ptr<platform::MovieClip> m_face;
    std::shared_ptr<platform::MovieClip> m_sideA;
    std::shared_ptr<platform::MovieClip> m_sideB;
};

}  // namespace dom
