/*
 * Computes the fixed layout of one place from its number and the board and checker sizes. The
 * constructor first finds the anchor by kind of place and rounds it, then derives the hit
 * rectangle, own half and stack room from that rounded anchor.
 */
#include "games/backgammon_game/model/VOofCheckerPlace.h"

#include <algorithm>
#include <cmath>

namespace bg {

namespace {
// Rounds to two decimals, halves upwards: 7.126 becomes floor(713.1) / 100 = 7.13.
double hundredths(double value) {
    return std::floor(value * 100 + 0.5) / 100;
}
}  // namespace

VOofCheckerPlace::VOofCheckerPlace(int place, QSizeF board, QSizeF checker) : m_checkerDimentions(checker) {
    const double W = board.width();
    const double H = board.height();
    const double w = checker.width();
    const double h = checker.height();
    const double pw = w + COLUMN_EXTRA;
    const double half = COLUMN_EXTRA / 2;
    const double barHeight = 2 * h + h / 4;

    double x = 0;
    double y = 0;
    if (place >= 1 && place <= 12) {
        // Places 1 to 12 run right to left along the bottom, so 12 has x = 35 and 6 has 6 * pw +
        // 94, past the bar gap.
        x = (12 - place) * pw + MARGIN + (place <= 6 ? BAR_GAP : 0);
        y = H - INSET - h + 2;
    } else if (place >= 13 && place <= 24) {
        x = (place - 13) * pw + MARGIN + (place >= 19 ? BAR_GAP : 0);
        y = INSET;
    } else if (place == 0) {
        x = (W - w) / 2;
        y = H / 2 - h - 1;
    } else if (place == 25) {
        x = (W - w) / 2;
        y = H / 2;
    } else if (place == 26) {
        x = W + TRAY_OFFSET_X;
        y = INSET + 153;
    } else if (place == 27) {
        x = W + TRAY_OFFSET_X;
        y = H - INSET - 152 - TRAY_HEIGHT;
    } else {
        // Only the checker size is set here; coordinates, rectangles and stack room keep their
        // zero defaults.
        return;
    }
    m_placeCoordinates = QPointF(hundredths(x), hundredths(y));
    x = m_placeCoordinates.x();
    y = m_placeCoordinates.y();

    const double middle = H / 2;
    if (place >= 1 && place <= 12) {
        m_checkerPlaceBorder = QRectF(x - half, y - POINT_HEIGHT + h, pw, POINT_HEIGHT);
        m_ownHalf = QRectF(x - half, middle, pw, m_checkerPlaceBorder.bottom() - middle);
        // The height from the anchor's lower edge to just short of the middle, plus one checker: H
        // = 900 and h = 60 give y = 806 and min(500, 473) = 473.
        m_stackRoom = std::min(POINT_HEIGHT, y + h - (middle + MIDDLE_GAP) + h);
    } else if (place >= 13 && place <= 24) {
        m_checkerPlaceBorder = QRectF(x - half, INSET, pw, POINT_HEIGHT);
        m_ownHalf = QRectF(x - half, INSET, pw, middle - INSET);
        m_stackRoom = std::min(POINT_HEIGHT, middle - MIDDLE_GAP - y + h);
    } else if (place == 0 || place == 25) {
        m_checkerPlaceBorder = QRectF(x, y, pw, barHeight);
        m_ownHalf = m_checkerPlaceBorder;
        m_stackRoom = barHeight;
    } else {
        m_checkerPlaceBorder = QRectF(x, y, TRAY_WIDTH, TRAY_HEIGHT);
        m_ownHalf = m_checkerPlaceBorder;
        m_stackRoom = TRAY_HEIGHT;
    }
}

}  // namespace bg
