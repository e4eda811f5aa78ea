/*
 * Lays the logo over the felt and sizes both on request. resize() also recentres the logo on the
 * felt, so locateLogo() has to follow it when the logo belongs elsewhere.
 */
#include "games/domino_game/view/Background.h"

#include <algorithm>

#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"

namespace dom {

Background::Background()
    : m_board(platform::art().create(BOARD_SYMBOL)), m_logo(platform::art().create(LOGO_SYMBOL)) {
    addChild(m_board);
    addChild(m_logo);
}

Background::~Background() = default;

void Background::resize(double width, double height) {
    if (width <= 0 || height <= 0) return;
    m_board->setWidth(width);
    m_board->setHeight(height);
    // A felt scaled by 1.5 across and 1.2 down gives the logo 1.2 both ways. This precedes the
    // centring, which reads the logo's scaled size.
    m_logo->setScale(std::min(m_board->scaleX(), m_board->scaleY()));
    m_logo->setX(m_board->x() + (m_board->width() - m_logo->width()) / 2);
    m_logo->setY(m_board->y() + (m_board->height() - m_logo->height()) / 2);
}

void Background::locateLogo(const QRectF& area) {
    m_logo->setX(area.x() + (area.width() - m_logo->width()) / 2);
    m_logo->setY(area.y() + (area.height() - m_logo->height()) / 2);
}

}  // namespace dom
