#pragma once

#include <QRectF>
#include <QString>

#include "games/domino_game/game/model/vo/StoneVO.h"

namespace dom {

// One element of the line of play as the view draws it: a table stone or a target marker, with
// its bounds in the stone layer's units and its drawn rotation about its own top-left corner.
struct LineElement {
    enum class Kind { Stone, Marker };
    // Arms, as seen from the spinner.
    enum class Arm { None, Left, Right, Top, Bottom };

    Kind kind = Kind::Stone;
    QString name;     // a stone's pip key when laid; "highLight" and the number for a marker
    StonePtr record;  // the stone's record; for a marker the record of the stone being dragged
    bool isDouble = false;
    int rotation = 0;  // 0, 90, -90 or 180, clockwise
    bool flipped = false;
    bool mirrored = false;  // the face art mirrored top to bottom (a stone turned at its first laying)
    bool turned = false;    // laid on the turned part of its arm
    Arm arm = Arm::None;
    int side = 0;  // a marker's offered side (1 left or top, 2 right or bottom; 0 an empty table)
    int axis = 0;  // a marker's offered axis (1 horizontal, 2 vertical; 0 an empty table)
    QRectF bounds;

    bool isMarker() const { return kind == Kind::Marker; }
    bool isFlat() const { return rotation == 90 || rotation == -90; }
    bool isSpinner() const { return kind == Kind::Stone && record && record->isCenter; }
    // Where the art's own top-left corner lies once rotated.
    QPointF origin() const {
        switch (rotation) {
            case 90:
                return bounds.topRight();
            case -90:
                return bounds.bottomLeft();
            case 180:
                return bounds.bottomRight();
            default:
                return bounds.topLeft();
        }
    }
};

}  // namespace dom
