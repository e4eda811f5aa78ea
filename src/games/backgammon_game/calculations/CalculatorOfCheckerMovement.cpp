/*
 * Works out target positions, curve bends and stack rows from the drawn places and the checker
 * counts they report. The instance methods run their lookups inside try blocks: placeOf and the
 * explicit checks throw, and the catch reports the error and turns it into nullopt or an empty
 * list, so callers must test the result. anchorPoint and rowsOf hold the arithmetic and depend on
 * their arguments alone, so they work without a registered model.
 */
#include "games/backgammon_game/calculations/CalculatorOfCheckerMovement.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/enums/RuleEnum.h"
#include "games/backgammon_game/model/ModelOfCheckerPlace.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "platform/bus/Facade.h"

namespace bg {

namespace {

// Rows shrink by one, so a first row of 5 takes fifteen checkers in five rows (5+4+3+2+1).
// Ordinary points use this value as well as the bars.
constexpr int BAR_ROW = 5;
// With a first row of 8, fifteen checkers fit in two rows (8+7).
constexpr int LONG_HEAD_ROW = 8;

void report(const std::exception& error, const char* label) {
    DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QString::fromLatin1(label));
}

// A view without a positive measured height takes the height its place prescribes; a zero here
// would put stacked checkers on top of each other.
double heightOf(const ICheckerView& checker, const ModelOfCheckerPlace& place) {
    const double h = checker.measuredHeight();
    return h > 0 ? h : place.checkerPlaceData().checkerDimentions().height();
}

}  // namespace

CalculatorOfCheckerMovement& CalculatorOfCheckerMovement::instance() {
    static CalculatorOfCheckerMovement calculator{Token{}};
    return calculator;
}

// Throws instead of returning a null place, so call it inside a try block as the methods below do.
ModelOfCheckerPlace& CalculatorOfCheckerMovement::placeOf(int place) const {
    const auto board =
        platform::Facade::getInstance().retrieveProxy<ModelOfGameBoard>(ModelOfGameBoard::NAME);
    if (!board) throw std::logic_error("the board model is not registered");
    ModelOfCheckerPlace* p = board->place(place);
    if (!p) throw std::out_of_range("no shown place " + std::to_string(place));
    return *p;
}

std::optional<double> CalculatorOfCheckerMovement::calculateCheckerX(const ICheckerView&, int place,
                                                                     bool) const {
    try {
        const ModelOfCheckerPlace& p = placeOf(place);
        const double x = p.checkerPlaceData().placeCoordinates().x();
        if (!ModelOfCheckerPlace::isTray(place)) return x;
        // The count is the number of checkers already there: with three of width 20, the next goes
        // to x + 3 * 22 + 5 = x + 71.
        return x + p.numCheckers() * (p.checkerPlaceData().checkerDimentions().width() + 2) + 5;
    } catch (const std::exception& error) {
        report(error, "CalculatorOfCheckerMovement 66");
        return std::nullopt;
    }
}

std::optional<double> CalculatorOfCheckerMovement::calculateCheckerY(const ICheckerView& checker, int place,
                                                                     bool killedSlide) const {
    try {
        const ModelOfCheckerPlace& p = placeOf(place);
        const double y = p.checkerPlaceData().placeCoordinates().y();
        if (ModelOfCheckerPlace::isTray(place)) return y;
        if (ModelOfCheckerPlace::isBar(place) && killedSlide) return y;
        const int n = p.numCheckers();
        const double h = heightOf(checker, p);
        // Up to three checkers stack at full height; beyond that the newcomer gets one fixed
        // offset near the end of the room, whatever the count. With h = 30 and a room of 150, n =
        // 2 gives 60, while n = 4 and n = 9 both give 110.
        const double offset = n <= 3 ? n * h : p.checkerPlaceData().stackRoom() - h - h / 3;
        return y + ModelOfCheckerPlace::stackDirection(place) * offset;
    } catch (const std::exception& error) {
        report(error, "CalculatorOfCheckerMovement 66");
        return std::nullopt;
    }
}

QPointF CalculatorOfCheckerMovement::anchorPoint(QPointF current, QPointF destination, int place) {
    // From here on p1 is the left end, whichever way the checker travels, so the cases below only
    // compare heights.
    const bool destinationFirst = destination.x() <= current.x();
    const QPointF p1 = destinationFirst ? destination : current;
    const QPointF p2 = destinationFirst ? current : destination;
    const double dx = std::abs(p1.x() - p2.x());
    const double dy = std::abs(p1.y() - p2.y());
    // dx is a divisor in t1 and t2, so this return has to come before them.
    if (dx == 0) return (p1 + p2) / 2;
    const double d = std::hypot(dx, dy);
    const double t1 = (d / 2) * (dy / dx);
    const double t2 = d * (d / 2) / dx;
    // The terms reduce to u = (dx - dy) / 2 and v = (dx + dy) / 2. A move steeper than 45 degrees
    // therefore has a negative u: dx = 6 and dy = 8 give u = -1 and v = 7.
    const double u = (d / 2 - t1) * dx / d;
    const double v = (d / 2 - t1) * dy / d + t2;

    QPointF point;
    const bool p1Lower = p1.y() > p2.y();
    if (p1.y() < p2.y()) {
        point = QPointF(p1.x() + (t2 + v) / 2, p1.y() - u / 2);
        // The bend may not pass the right end; when it would, it is put straight in line with that
        // end. The last case below does the same at the left end.
        if (point.x() > p2.x()) point = QPointF(p2.x(), p1.y() + u);
    } else if (p1.y() == p2.y()) {
        point = QPointF(p2.x() - t2, p2.y() - u);
    } else {
        point = QPointF(p2.x() - v, p2.y() - u);
        if (p1.x() > point.x()) point = QPointF(p1.x(), u > 0 ? p2.y() - u / 2 : p2.y() + u);
    }
    // Reflects the bend about the midpoint so that it lies at or below it, as y grows downward.
    // From (100, 50) to (0, 50) the point is (50, 0); for these places it becomes (50, 100).
    if ((place >= 13 && place <= 26) || place == 0) {
        const QPointF m = (p1 + p2) / 2;
        const double ex = std::abs(point.x() - m.x());
        const double ey = std::abs(point.y() - m.y());
        point = QPointF(p1Lower ? m.x() + ex : m.x() - ex, m.y() + ey);
    }
    return point;
}

std::optional<QPointF> CalculatorOfCheckerMovement::calculateAnchorPoint(const ICheckerView& checker,
                                                                         int place) const {
    try {
        // The place only picks the side of the bend and is not looked up on the board, so its
        // range has to be checked here.
        if (!CheckerBoard::isValidIndex(place)) {
            throw std::out_of_range("place " + std::to_string(place) + " is outside 0..27");
        }
        return anchorPoint(checker.checkerData().currentCoordinates(),
                           checker.checkerData().destinationCoordinates(), place);
    } catch (const std::exception& error) {
        report(error, "CalculatorOfCheckerMovement 198");
        return std::nullopt;
    }
}

std::vector<CalculatorOfCheckerMovement::StackRow> CalculatorOfCheckerMovement::rowsOf(int count,
                                                                                       int firstRow) {
    std::vector<StackRow> rows;
    int size = firstRow;
    // low advances by the old size before size shrinks; the order matters. A count of 12 with a
    // first row of 5 gives 0..5, 5..9 and 9..12 (ends excluded), and a count of 0 gives no rows.
    for (int low = 0; low < count; low += size, size = std::max(1, size - 1)) {
        rows.push_back(StackRow{low, std::min(count, low + size), 1});
    }
    const double r = static_cast<double>(rows.size());
    // Opacity rises evenly to 1 in the last row: three rows get 1/3, 2/3 and 1.
    for (size_t i = 0; i < rows.size(); ++i) rows[i].alpha = (static_cast<double>(i) + 1) / r;
    return rows;
}

std::vector<CalculatorOfCheckerMovement::StackRow> CalculatorOfCheckerMovement::calculateCheckerAlphaChange(
    int place, unsigned color) const {
    int firstRow = BAR_ROW;
    try {
        const auto game = platform::Facade::getInstance().retrieveProxy<ModelOfGame>(ModelOfGame::NAME);
        if (!game) throw std::logic_error("the game model is not registered");
        const unsigned user = game->currentUser()->color();
        // In the Long game the wide first row applies to place 24 for the user's colour and to
        // place 12 for the other colour; the same places holding the opposite colour keep the
        // normal row.
        const bool longHead = game->gameType() == RuleEnum::LONG &&
                              ((place == 24 && color == user) || (place == 12 && color != user));
        if (longHead) firstRow = LONG_HEAD_ROW;
    } catch (const std::exception& error) {
        report(error, "CalculatorOfCheckerMovement 216");
        return {};
    }
    try {
        return rowsOf(placeOf(place).numCheckers(), firstRow);
    } catch (const std::exception& error) {
        report(error, "CalculatorOfCheckerMovement 93");
        return {};
    }
}

std::optional<CalculatorOfCheckerMovement::SlideRow>
CalculatorOfCheckerMovement::calculateSlideMoveOfKilledCheckers(bool killedIsCurrent) const {
    const int bar = killedIsCurrent ? CheckerBoard::USER_BAR : CheckerBoard::OPPONENT_BAR;
    try {
        const std::vector<StackRow> rows = rowsOf(placeOf(bar).numCheckers(), BAR_ROW);
        // An empty bar has no last row, and back() on an empty vector is undefined.
        if (rows.empty()) return std::nullopt;
        // Seven checkers make the rows 0..5 and 5..7, so the result is 5..6. When the last row
        // holds a single checker, both ends are equal and the range is empty.
        return SlideRow{rows.back().lowerRange, rows.back().higherRange - 1,
                        ModelOfCheckerPlace::stackDirection(bar)};
    } catch (const std::exception& error) {
        report(error, "CalculatorOfCheckerMovement 93");
        return std::nullopt;
    }
}

}  // namespace bg
