#pragma once

#include <QPointF>

#include <optional>
#include <vector>

#include "games/backgammon_game/model/ICheckerView.h"

namespace bg {

class ModelOfCheckerPlace;

// Coordinates of checker views in the board view's space: where an arriving checker goes, the
// bend of a curved move, and the stack rows of a place. Reads the shown places from the board
// model and the game type and colours from the game model at every call. A calculation that
// fails (board not drawn yet, a place outside 0..27) is reported and returns an empty result.
class CalculatorOfCheckerMovement {
    class Token {
        friend class CalculatorOfCheckerMovement;
        Token() = default;
    };

public:
    // One row of a stack: positions lowerRange..higherRange-1, with its alpha or slide direction.
    struct StackRow {
        int lowerRange = 0;
        int higherRange = 0;
        double alpha = 1;
        bool operator==(const StackRow&) const = default;
    };
    struct SlideRow {
        int lowerRange = 0;
        int higherRange = 0;
        int dir = 1;
        bool operator==(const SlideRow&) const = default;
    };

    explicit CalculatorOfCheckerMovement(Token) {}
    static CalculatorOfCheckerMovement& instance();
    CalculatorOfCheckerMovement(const CalculatorOfCheckerMovement&) = delete;
    CalculatorOfCheckerMovement& operator=(const CalculatorOfCheckerMovement&) = delete;

    // Where `checker` goes when it arrives on `place`, computed on the place's count before the
    // view is added. Trays line checkers up from left to right; `killedSlide` sends a checker
    // to a bar's anchor (the newest slot). The stack layout settles the final slot afterwards.
    std::optional<double> calculateCheckerX(const ICheckerView& checker, int place,
                                            bool killedSlide = false) const;
    std::optional<double> calculateCheckerY(const ICheckerView& checker, int place,
                                            bool killedSlide = false) const;
    // The control point of a curved path from the view's current to its destination coordinates.
    std::optional<QPointF> calculateAnchorPoint(const ICheckerView& checker, int place) const;
    // The stack rows of a place, bottom first, the top row fully opaque.
    std::vector<StackRow> calculateCheckerAlphaChange(int place, unsigned color) const;
    // The last row of a bar's stack (25 when killedIsCurrent, else 0), one short at its top.
    std::optional<SlideRow> calculateSlideMoveOfKilledCheckers(bool killedIsCurrent) const;

    // The control point itself; the curve bends the other way on 0 and 13..26. Points with the
    // same x get their midpoint, so the path is a straight line.
    static QPointF anchorPoint(QPointF current, QPointF destination, int place);
    // Rows of firstRow, firstRow - 1, ... (never below 1) covering count positions.
    static std::vector<StackRow> rowsOf(int count, int firstRow);

private:
    ModelOfCheckerPlace& placeOf(int place) const;
};

}  // namespace bg
