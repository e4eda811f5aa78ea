#pragma once

#include <QRectF>
#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
}

namespace dom {

// The table's felt and its logo over it. The felt takes the stage's size; the logo keeps the
// felt's smaller scale factor, so it never stretches, and sits in the table area.
class Background : public platform::Sprite {
public:
    inline static const QString BOARD_SYMBOL = QStringLiteral("VisualOfBoardBackground");
    inline static const QString LOGO_SYMBOL = QStringLiteral("VisualOfLogo");

    Background();
    ~Background() override;

    void resize(double width, double height);
    // Centres the logo in the rectangle at its current scale.
    void locateLogo(const QRectF& area);
    void changeBackStyle(int /*styleId*/) {}

    platform::MovieClip* board() const { return m_board.get(); }
    platform::MovieClip* logo() const { return m_logo.get(); }

private:
    std::shared_ptr<platform::MovieClip> m_board;
    std::shared_ptr<platform::MovieClip> m_logo;
};

}  // namespace dom
