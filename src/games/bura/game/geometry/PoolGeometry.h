#pragma once

#include <QPointF>

namespace bura {

// Where the cards of each side's pool lie, in the pool's units (its origin is the pool's place
// in the cards area's 1500 x 1000 design frame). Hands are one row of up to five cards 140 apart,
// centred on the origin; the table row holds the player's cards a little left of and below the
// rival's card of the same slot, so an answer lies over the card it beats.
class PoolGeometry {
public:
    enum class Side { Player, Rival };

    static constexpr int maxRow = 5;
    static constexpr double handStep = 140;

    // The pool's origin in the design frame.
    static QPointF origin(Side side);
    // Free cards wait here, invisible; dealt cards fly out of it (near the deck).
    static QPointF homePoint(Side side);
    static QPointF stackPoint(Side side);
    static double tableRowY(Side side);
    // Where the other side's taken cards go.
    static double takenY(Side side);
    // The step between restored stack cards: to the left for the player, to the right for the rival.
    static double stackSpread(Side side);

    // Slot i of a hand row of n cards; (0, 0) for n outside 1 to 5 or i outside 0 to n - 1.
    static QPointF handSlot(int i, int n);
    // Slot i of a table row of n cards, on the side's table row; (0, 0) likewise.
    static QPointF tableSlot(Side side, int i, int n);
    static QPointF toFrame(Side side, QPointF point) { return origin(side) + point; }
};

}  // namespace bura
