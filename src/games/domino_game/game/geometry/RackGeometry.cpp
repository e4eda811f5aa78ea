/*
 * Sizes a rack's frame to its row of stones and centres both, with refit building on rowWidth and
 * on the inset fixed at construction.
 */
#include "games/domino_game/game/geometry/RackGeometry.h"

namespace dom {

RackGeometry::RackGeometry(double frameWidth, double backWidth, double gap)
    : m_baseFrameWidth(frameWidth),
      m_inset((frameWidth - kStonesInBaseFrame * (backWidth + gap)) / 2),
      m_gap(gap) {}

double RackGeometry::rowWidth(int stones, double stoneWidth) const {
    return stones > 0 ? (stones - 1) * (stoneWidth + m_gap) + stoneWidth : 0.0;
}

RackGeometry::Fit RackGeometry::refit(int stones, double stoneWidth, const QRectF& tableArea) const {
    Fit fit;
    const double row = rowWidth(stones, stoneWidth);
    // With a base frame of 530, stones of 60 and a gap of 10 the inset is 20, so eight stones make
    // a row of 550 and a frame of 590.
    fit.frameWidth = stones <= kStonesInBaseFrame ? m_baseFrameWidth : 2 * m_inset + row;
    fit.rowX = (fit.frameWidth - row) / 2;
    fit.containerX = tableArea.x() + (tableArea.width() - fit.frameWidth) / 2;
    return fit;
}

}  // namespace dom
