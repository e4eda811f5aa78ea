#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace bg {

// The geometry of one shown place in the board view's space (origin at the board picture's
// top-left corner, design pixels): the anchor where its stack starts, its hit rectangle and the
// room its stack is laid out in. Fixed when made. The sizes are measured from the artwork by the
// board view and handed in.
class VOofCheckerPlace {
public:
    static constexpr double MARGIN = 35;
    static constexpr double INSET = 36;
    static constexpr double BAR_GAP = 59;
    static constexpr double COLUMN_EXTRA = 2.4;
    static constexpr double POINT_HEIGHT = 500;
    static constexpr double TRAY_OFFSET_X = 15;
    static constexpr double TRAY_WIDTH = 490;
    static constexpr double TRAY_HEIGHT = 69;
    // The stacks of two facing points share a column; each stops this far short of the middle.
    static constexpr double MIDDLE_GAP = 3;

    // `board` is the board picture's size; `checker` the white checker's size (the borne-off
    // picture's size for the trays 26 and 27). A number outside 0..27 gives an empty place at 0, 0.
    VOofCheckerPlace(int place, QSizeF board, QSizeF checker);

    // The top-left corner of the checker in the first slot, rounded to hundredths.
    const QPointF& placeCoordinates() const { return m_placeCoordinates; }
    // The hit area for drops and highlight markers; the view draws it as an invisible outline.
    const QRectF& checkerPlaceBorder() const { return m_checkerPlaceBorder; }
    // The part of the hit area on the place's own half of its column: the strips of two facing
    // points overlap across the middle, and a drop there belongs to the half it is in. The whole
    // hit area on a bar or tray.
    const QRectF& ownHalf() const { return m_ownHalf; }
    const QSizeF& checkerDimentions() const { return m_checkerDimentions; }
    // The height a stack is laid out in: one checker more than it may fill. On a point that is
    // its own half of the column, from the board's edge to the middle line, so that a tall stack
    // never covers the one on the facing point; on a bar or tray the hit rectangle's height.
    double stackRoom() const { return m_stackRoom; }
    // The layout is the same for every game type.
    void updateCooz(unsigned /*gameType*/) {}

private:
    QPointF m_placeCoordinates;
    QRectF m_checkerPlaceBorder;
    QRectF m_ownHalf;
    QSizeF m_checkerDimentions;
    double m_stackRoom = 0;
};

}  // namespace bg
