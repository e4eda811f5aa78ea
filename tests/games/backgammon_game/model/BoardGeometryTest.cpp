/*
 * Checks the board geometry from the single place up to the whole position, with y growing
 * downwards. Tables hold the expected numbers; a test builds a place or a BoardTable, puts fake
 * checker views on it and compares coordinates within a small tolerance. Later parts ask the
 * movement calculator where an arriving checker goes, how its path bends and how a tall stack
 * splits into rows. The fake views record slides and fades, so a test can also tell that nothing
 * was animated.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "games/backgammon_game/calculations/CalculatorOfCheckerMovement.h"
#include "games/backgammon_game/support/BoardTable.h"

// Where the places lie, how stacks are laid out and where arriving checkers go, on a board
// picture of 998 x 800 with checkers of 70 x 70 (borne-off pictures 60 x 20).
namespace {

using bg::CalculatorOfCheckerMovement;
using bg::ModelOfCheckerPlace;
using bg::VOofCheckerPlace;
using namespace bgtest;

// Widths such as 72.4 have no exact double, so sums of them are compared with this slack instead
// of for equality.
constexpr double EPS = 1e-9;

// x and y are the top left corner of a first checker, border the hit rectangle. On the points x is
// 35 plus 72.4 per column from the left, and 59 more right of the bar: point 6 gives 6 x 72.4 + 94
// = 528.4. The lower row starts at 696 so that a checker of 70 ends at 766. The rectangle begins
// 1.2 further left, and those of facing points overlap between 266 and 536.
struct PlaceCase {
    int place;
    double x, y;
    QRectF border;
};

// Values worked out by hand from the layout rules (column width 72.4).
const PlaceCase kPlaces[] = {
    {0, 464, 329, {464, 329, 72.4, 157.5}},    {1, 890.4, 696, {889.2, 266, 72.4, 500}},
    {2, 818, 696, {816.8, 266, 72.4, 500}},    {3, 745.6, 696, {744.4, 266, 72.4, 500}},
    {4, 673.2, 696, {672, 266, 72.4, 500}},    {5, 600.8, 696, {599.6, 266, 72.4, 500}},
    {6, 528.4, 696, {527.2, 266, 72.4, 500}},  {7, 397, 696, {395.8, 266, 72.4, 500}},
    {8, 324.6, 696, {323.4, 266, 72.4, 500}},  {9, 252.2, 696, {251, 266, 72.4, 500}},
    {10, 179.8, 696, {178.6, 266, 72.4, 500}}, {11, 107.4, 696, {106.2, 266, 72.4, 500}},
    {12, 35, 696, {33.8, 266, 72.4, 500}},     {13, 35, 36, {33.8, 36, 72.4, 500}},
    {14, 107.4, 36, {106.2, 36, 72.4, 500}},   {15, 179.8, 36, {178.6, 36, 72.4, 500}},
    {16, 252.2, 36, {251, 36, 72.4, 500}},     {17, 324.6, 36, {323.4, 36, 72.4, 500}},
    {18, 397, 36, {395.8, 36, 72.4, 500}},     {19, 528.4, 36, {527.2, 36, 72.4, 500}},
    {20, 600.8, 36, {599.6, 36, 72.4, 500}},   {21, 673.2, 36, {672, 36, 72.4, 500}},
    {22, 745.6, 36, {744.4, 36, 72.4, 500}},   {23, 818, 36, {816.8, 36, 72.4, 500}},
    {24, 890.4, 36, {889.2, 36, 72.4, 500}},   {25, 464, 400, {464, 400, 72.4, 157.5}},
    {26, 1013, 189, {1013, 189, 490, 69}},     {27, 1013, 543, {1013, 543, 490, 69}},
};

void expectRect(const QRectF& actual, const QRectF& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), EPS);
    EXPECT_NEAR(actual.y(), expected.y(), EPS);
    EXPECT_NEAR(actual.width(), expected.width(), EPS);
    EXPECT_NEAR(actual.height(), expected.height(), EPS);
}

TEST(VOofCheckerPlaceTest, EveryPlaceHasItsAnchorAndHitRectangle) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE("place " + std::to_string(c.place));
        const bool tray = c.place >= 26;
        const VOofCheckerPlace place(c.place, {998, 800}, tray ? QSizeF(60, 20) : QSizeF(70, 70));
        EXPECT_NEAR(place.placeCoordinates().x(), c.x, EPS);
        EXPECT_NEAR(place.placeCoordinates().y(), c.y, EPS);
        expectRect(place.checkerPlaceBorder(), c.border);
    }
}

TEST(VOofCheckerPlaceTest, AnchorsAreRoundedToHundredthsHalvesUp) {
    // (999 - 70.005) / 2 = 464.4975 lies below the half-hundredth 464.4975 + 0.0025.
    const VOofCheckerPlace bar(25, {999, 800}, {70.005, 70});
    // 464.4975 is nearer to 464.50 than to 464.49, so the anchor moves up to the next hundredth.
    EXPECT_DOUBLE_EQ(bar.placeCoordinates().x(), 464.5);
    const VOofCheckerPlace point(2, {998, 800}, {70.001, 70});
    // 10 x 72.401 + 94 = 818.01
    EXPECT_NEAR(point.placeCoordinates().x(), 818.01, EPS);
}

// The last place is 27. A higher number gives a null anchor and a null rectangle instead of an
// error.
TEST(VOofCheckerPlaceTest, PlaceOutsideTheBoardIsEmpty) {
    const VOofCheckerPlace place(28, {998, 800}, {70, 70});
    EXPECT_EQ(place.placeCoordinates(), QPointF());
    EXPECT_TRUE(place.checkerPlaceBorder().isNull());
}

// ---- Stack layout

struct StackCase {
    const char* name;
    int place;
    int count;
    double height;           // the views' measured height (0: not drawn yet)
    std::vector<double> ys;  // per stack position, bottom first
};

// A point's step is the full 70 while the stack fits. Six would reach 346, past the limit of 403,
// so 696 - 403 = 293 is shared by five gaps of 58.6. The bar stacks here spread over 17.5, a
// quarter of a checker: one gap of 17.5 for two, two of 8.75 for three, with the newest on the
// anchor.
const StackCase kStacks[] = {
    {"point with five full steps", 1, 5, 70, {696, 626, 556, 486, 416}},
    // A point's stack stays in its half: from the edge at 766 to 3 short of the middle line.
    {"six on a point close up to 58.6", 1, 6, 70, {696, 637.4, 578.8, 520.2, 461.6, 403}},
    {"upper point grows down", 13, 3, 70, {36, 106, 176}},
    {"two on the user's bar, newest at the middle line", 25, 2, 70, {417.5, 400}},
    {"three on the opponent's bar grow up", 0, 3, 70, {311.5, 320.25, 329}},
    {"views not drawn yet use the place's size", 12, 2, 0, {696, 626}},
    {"a lone checker sits on the anchor", 24, 1, 70, {36}},
};

TEST(ModelOfCheckerPlaceTest, ArrangeSlotsTheStack) {
    for (const StackCase& c : kStacks) {
        SCOPED_TRACE(c.name);
        ModelOfCheckerPlace place(c.place, VOofCheckerPlace(c.place, {998, 800}, {70, 70}));
        std::vector<std::shared_ptr<FakeCheckerView>> views;
        for (int i = 0; i < c.count; ++i) {
            views.push_back(std::make_shared<FakeCheckerView>(W, c.height));
            views.back()->x = 100 + i;
            place.addChecker(views.back());
        }
        place.arrangeCheckersY();
        for (int i = 0; i < c.count; ++i) {
            const FakeCheckerView& v = *views[static_cast<size_t>(i)];
            EXPECT_NEAR(v.checkerData().currentCoordinates().y(), c.ys[static_cast<size_t>(i)], EPS) << i;
            // The model's current position jumps to the target at once; the slide of 0.2 seconds
            // belongs to the view.
            EXPECT_EQ(v.checkerData().currentCoordinates(), v.checkerData().destinationCoordinates());
            EXPECT_EQ(v.checkerData().currentCoordinates().x(), 100 + i) << "x is not touched";
            ASSERT_EQ(v.slides.size(), 1u);
            EXPECT_DOUBLE_EQ(v.slides[0].seconds, 0.2);
        }
    }
}

// Fourteen gaps share the 291 between 36 and 327, about 20.8 each. The last checker then ends at
// 327 + 70 = 397.
TEST(ModelOfCheckerPlaceTest, FifteenOnAPointAreCompressedEvenly) {
    ModelOfCheckerPlace place(13, VOofCheckerPlace(13, {998, 800}, {70, 70}));
    std::vector<std::shared_ptr<FakeCheckerView>> views;
    for (int i = 0; i < 15; ++i) {
        views.push_back(std::make_shared<FakeCheckerView>(W));
        place.addChecker(views.back());
    }
    place.arrangeCheckersY();
    for (int i = 0; i < 15; ++i) EXPECT_NEAR(views[i]->y, 36 + i * 291.0 / 14, EPS);
    // The last one ends short of the middle line, where the facing point's stack begins.
    EXPECT_NEAR(views[14]->y + 70, 400 - 3, EPS);
}

// Arranging a tray starts no slide. On a point, adding leaves the layout to the caller, while
// removing returns the newest checker and lays out the rest itself.
TEST(ModelOfCheckerPlaceTest, TraysAreNotLaidOutAndRemovingRelaysTheRest) {
    ModelOfCheckerPlace tray(27, VOofCheckerPlace(27, {998, 800}, {60, 20}));
    auto borne = std::make_shared<FakeCheckerView>(W, 20);
    tray.addChecker(borne);
    tray.arrangeCheckersY();
    EXPECT_TRUE(borne->slides.empty());

    ModelOfCheckerPlace point(13, VOofCheckerPlace(13, {998, 800}, {70, 70}));
    auto a = std::make_shared<FakeCheckerView>(W);
    auto b = std::make_shared<FakeCheckerView>(W);
    point.addChecker(a);
    point.addChecker(b);
    EXPECT_TRUE(a->slides.empty()) << "adding does not lay out";
    EXPECT_EQ(point.removeChecker(), b);
    ASSERT_EQ(a->slides.size(), 1u);
    EXPECT_DOUBLE_EQ(a->y, 36);
    EXPECT_EQ(point.getChecker(), a.get());
}

// Valid indices run from 0 to count - 1, here 2, and others throw with a fixed message. Asking an
// empty place for its newest checker is no error and gives null.
TEST(ModelOfCheckerPlaceTest, GetCheckerAtOutsideTheStackFails) {
    ModelOfCheckerPlace place(5, VOofCheckerPlace(5, {998, 800}, {70, 70}));
    for (int i = 0; i < 3; ++i) place.addChecker(std::make_shared<FakeCheckerView>(B));
    EXPECT_NO_THROW(place.getCheckerAt(2));
    for (int bad : {3, -1}) {
        try {
            place.getCheckerAt(bad);
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "Provided Index - " + std::to_string(bad) + " is out of bounds");
        }
    }
    EXPECT_EQ(ModelOfCheckerPlace(5, VOofCheckerPlace(5, {}, {})).getChecker(), nullptr);
}

TEST(ModelOfCheckerPlaceTest, AlphaChangeOnlyWithinTheStack) {
    ModelOfCheckerPlace place(5, VOofCheckerPlace(5, {998, 800}, {70, 70}));
    std::vector<std::shared_ptr<FakeCheckerView>> views;
    for (int i = 0; i < 3; ++i) {
        views.push_back(std::make_shared<FakeCheckerView>(B));
        place.addChecker(views.back());
    }
    // The range leaves out its upper end and is judged as a whole. 0 to 4 goes past the three
    // checkers, so nothing fades, not even those inside it; 1 to 3 is valid and leaves checker 0
    // alone.
    place.changeCheckerAlpha(0.5, 0, 4);
    for (const auto& v : views) EXPECT_TRUE(v->fades.empty());
    place.changeCheckerAlpha(0.5, 1, 3);
    EXPECT_TRUE(views[0]->fades.empty());
    ASSERT_EQ(views[2]->fades.size(), 1u);
    EXPECT_DOUBLE_EQ(views[2]->fades[0].to, 0.5);
}

// ---- Arriving checkers

struct ArrivalCase {
    const char* name;
    int place;
    int already;  // checkers on the place before the arrival
    bool killedSlide;
    double height;
    double x, y;
};

// The first four on a point take full steps: the third arrives at 696 - 140 = 556. The fifth goes
// to 696 - 339.67 = 356.33, further than the 416 it gets once the stack is arranged. A hit checker
// lands on the bar's anchor however many lie there; in a rebuild with one there, the next lies a
// checker away, at 400 + 70 or 329 - 70. Borne-off checkers step by 62, a width of 60 and a gap of
// 2, after a margin of 5.
const ArrivalCase kArrivals[] = {
    {"empty point", 1, 0, false, 70, 890.4, 696},
    {"third on a point", 1, 2, false, 70, 890.4, 556},
    {"fourth on an upper point", 13, 3, false, 70, 35, 246},
    {"fifth goes near the far end first", 1, 4, false, 70, 890.4, 696 - (433 - 70 - 70.0 / 3)},
    {"fifth on an upper point", 24, 4, false, 70, 890.4, 36 + (431 - 70 - 70.0 / 3)},
    {"hit checker to the user's bar anchor", 25, 2, true, 70, 464, 400},
    {"hit checker to the opponent's bar anchor", 0, 3, true, 70, 464, 329},
    {"rebuild of the user's bar", 25, 1, false, 70, 464, 470},
    {"rebuild of the opponent's bar", 0, 1, false, 70, 464, 259},
    {"first borne off", 27, 0, false, 20, 1018, 543},
    {"fourth borne off", 27, 3, true, 20, 1013 + 3 * 62 + 5, 543},
    {"opponent's tray", 26, 1, false, 20, 1013 + 62 + 5, 189},
    {"view not drawn uses the place's height", 1, 2, false, 0, 890.4, 556},
};

TEST(CalculatorOfCheckerMovementTest, ArrivingCheckerGoesToTheNextSlot) {
    for (const ArrivalCase& c : kArrivals) {
        SCOPED_TRACE(c.name);
        BoardTable table;
        // Places 0 and 26 belong to the opponent, who is black in this table.
        const unsigned color = c.place == 0 || c.place == 26 ? B : W;
        table.setPosition({{c.place, c.already, color}});
        const FakeCheckerView arriving(color, c.height);
        const auto& calc = CalculatorOfCheckerMovement::instance();
        const auto x = calc.calculateCheckerX(arriving, c.place, c.killedSlide);
        const auto y = calc.calculateCheckerY(arriving, c.place, c.killedSlide);
        ASSERT_TRUE(x && y);
        EXPECT_NEAR(*x, c.x, EPS);
        EXPECT_NEAR(*y, c.y, EPS);
    }
}

// The hit rectangles run from 266 to 766 on point 6 and from 36 to 536 on point 19. A stack has to
// stop a checker's height short of the inner end, and each newer checker must lie strictly nearer
// the middle, so no two share a position.
TEST(CalculatorOfCheckerMovementTest, StackingBeyondTheVisibleCountStaysInTheColumn) {
    BoardTable table;
    for (int n = 1; n <= 15; ++n) {
        table.setPosition({{6, n, W}, {19, n, B}});
        const auto& lower = *table.board->place(6);
        const auto& upper = *table.board->place(19);
        const QRectF lowerBox = lower.checkerPlaceData().checkerPlaceBorder();
        const QRectF upperBox = upper.checkerPlaceData().checkerPlaceBorder();
        for (int i = 0; i < n; ++i) {
            const double ly = lower.getCheckerAt(i).checkerData().currentCoordinates().y();
            const double uy = upper.getCheckerAt(i).checkerData().currentCoordinates().y();
            EXPECT_GE(ly, lowerBox.top() + 70 - EPS) << n;
            EXPECT_LE(ly + 70, lowerBox.bottom() + 2 + EPS) << n;
            EXPECT_GE(uy, upperBox.top() - EPS) << n;
            EXPECT_LE(uy + 70, upperBox.bottom() - 70 + EPS) << n;
            if (i > 0) {
                EXPECT_LT(ly, lower.getCheckerAt(i - 1).checkerData().currentCoordinates().y());
                EXPECT_GT(uy, upper.getCheckerAt(i - 1).checkerData().currentCoordinates().y());
            }
        }
    }
}

// Points 2 and 23 share a column: whatever the two stacks hold, the far ends of the two stay
// apart, so neither side's checkers cover the other's.
TEST(CalculatorOfCheckerMovementTest, StacksOnFacingPointsNeverMeet) {
    BoardTable table;
    for (int lowerCount = 1; lowerCount <= 15; ++lowerCount) {
        for (int upperCount = 1; upperCount <= 15; ++upperCount) {
            table.setPosition({{2, lowerCount, W}, {23, upperCount, B}});
            // From six checkers on a stack is squeezed to its limit: the lower top lies at 403 and
            // the upper bottom at 397, which leaves 6 between them. Five against five leave more,
            // 416 against 386.
            const double lowerTop = table.board->place(2)->getChecker()->checkerData().currentCoordinates().y();
            const double upperBottom =
                table.board->place(23)->getChecker()->checkerData().currentCoordinates().y() + 70;
            EXPECT_LT(upperBottom, lowerTop) << lowerCount << " below, " << upperCount << " above";
        }
    }
}

TEST(CalculatorOfCheckerMovementTest, FailuresAreReportedAndAnswerNothing) {
    BoardTable table;
    const FakeCheckerView view(W);
    const auto& calc = CalculatorOfCheckerMovement::instance();
    // Places run from 0 to 27, so these three calls are refused for their number. Once the board
    // is emptied, even place 5 has no data. The error list has one line per failed call, in call
    // order.
    EXPECT_FALSE(calc.calculateCheckerX(view, 28));
    EXPECT_FALSE(calc.calculateCheckerY(view, -1));
    EXPECT_FALSE(calc.calculateAnchorPoint(view, 30));
    table.board->setPlaces({});
    EXPECT_TRUE(calc.calculateCheckerAlphaChange(5, W).empty());
    EXPECT_FALSE(calc.calculateSlideMoveOfKilledCheckers(true));
    EXPECT_EQ(table.diagnostics.errors,
              (QStringList{"CalculatorOfCheckerMovement 66", "CalculatorOfCheckerMovement 66",
                           "CalculatorOfCheckerMovement 198", "CalculatorOfCheckerMovement 93",
                           "CalculatorOfCheckerMovement 93"}));
}

// ---- Curves

struct CurveCase {
    // A level move bends by half its length: 289.6 / 2 = 144.8, so the point lies at 696 - 144.8 =
    // 551.2 or 696 + 144.8 = 840.8. For a slanted move the two halves give points mirrored through
    // the middle of the path, as (400, 50) and (100, 550) around (250, 300). A vertical move gets
    // the middle itself, which keeps it straight.
    const char* name;
    QPointF current, destination;
    int place;
    QPointF expected;
};

// Worked by hand: dx 300, dy 400 gives t1 = 333.33, t2 = 416.67, u = -50, v = 350.
const CurveCase kCurves[] = {
    {"rising to the right, lower half", {100, 100}, {400, 500}, 5, {400, 50}},
    {"rising to the right, upper half", {100, 100}, {400, 500}, 20, {100, 550}},
    {"falling to the right, lower half", {100, 500}, {400, 100}, 5, {100, 50}},
    {"falling to the right, upper half", {100, 500}, {400, 100}, 20, {400, 550}},
    {"level, lower half bends up", {890.4, 696}, {600.8, 696}, 5, {745.6, 551.2}},
    {"level, upper half bends down", {890.4, 696}, {600.8, 696}, 20, {745.6, 840.8}},
    {"vertical moves go straight", {100, 100}, {100, 500}, 5, {100, 300}},
};

TEST(CalculatorOfCheckerMovementTest, CurveControlPoint) {
    BoardTable table;
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        FakeCheckerView view(W);
        // Both ends of the path are read from the view's own data, so they are set before the
        // call; the place decides which way it bends.
        view.checkerData().setCurrentCoordinates(c.current);
        view.checkerData().setDestinationCoordinates(c.destination);
        const auto point = CalculatorOfCheckerMovement::instance().calculateAnchorPoint(view, c.place);
        ASSERT_TRUE(point);
        EXPECT_NEAR(point->x(), c.expected.x(), 1e-6);
        EXPECT_NEAR(point->y(), c.expected.y(), 1e-6);
    }
}

// ---- Stack rows

using Row = CalculatorOfCheckerMovement::StackRow;

struct RowsCase {
    const char* name;
    unsigned gameType;
    unsigned userColor;
    int place;
    unsigned color;
    int count;
    std::vector<Row> rows;
};

// Rows shrink by one checker, from 5 down to 1, and a range leaves out its upper end. Alpha is the
// row's number over the number of rows, so seven checkers give five at 1/2 and two at 1. In game
// type 3 a head starts with 8 instead, which splits 15 into 8 and 7. Place 24 is a head for the
// user's colour, place 12 for the other one.
const RowsCase kRows[] = {
    {"fifteen in five rows",
     2,
     W,
     13,
     W,
     15,
     {{0, 5, 0.2}, {5, 9, 0.4}, {9, 12, 0.6}, {12, 14, 0.8}, {14, 15, 1}}},
    {"a short stack is one opaque row", 2, W, 13, W, 3, {{0, 3, 1}}},
    {"the last row ends at the count", 1, B, 8, B, 7, {{0, 5, 0.5}, {5, 7, 1}}},
    {"the long game's own head, white user", 3, W, 24, W, 15, {{0, 8, 0.5}, {8, 15, 1}}},
    {"the long game's own head, black user", 3, B, 24, B, 15, {{0, 8, 0.5}, {8, 15, 1}}},
    {"the long game's other head", 3, B, 12, W, 15, {{0, 8, 0.5}, {8, 15, 1}}},
    {"own checkers on 12 are no head", 3, W, 12, W, 6, {{0, 5, 0.5}, {5, 6, 1}}},
    {"heads only in the long game", 2, W, 24, W, 9, {{0, 5, 0.5}, {5, 9, 1}}},
    {"an empty place has no rows", 2, W, 3, W, 0, {}},
};

TEST(CalculatorOfCheckerMovementTest, AlphaRowsPerPlaceAndColour) {
    for (const RowsCase& c : kRows) {
        SCOPED_TRACE(c.name);
        BoardTable table(c.gameType, c.userColor);
        table.setPosition({{c.place, c.count, c.color}});
        const auto rows =
            CalculatorOfCheckerMovement::instance().calculateCheckerAlphaChange(c.place, c.color);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].lowerRange, c.rows[i].lowerRange) << i;
            EXPECT_EQ(rows[i].higherRange, c.rows[i].higherRange) << i;
            EXPECT_NEAR(rows[i].alpha, c.rows[i].alpha, EPS) << i;
        }
    }
}

TEST(CalculatorOfCheckerMovementTest, SlideRowOfABar) {
    BoardTable table;
    table.setPosition({{25, 7, W}, {0, 3, B}});
    const auto& calc = CalculatorOfCheckerMovement::instance();
    // Both indices are included here, unlike in a StackRow. Seven checkers make rows of 5 and 2,
    // and the answer is the last row, 5 to 6. The third number is 1 on the user's bar, where older
    // checkers lie at greater y, and -1 on the opponent's, where they lie at smaller y.
    EXPECT_EQ(calc.calculateSlideMoveOfKilledCheckers(true),
              (CalculatorOfCheckerMovement::SlideRow{5, 6, 1}));
    EXPECT_EQ(calc.calculateSlideMoveOfKilledCheckers(false),
              (CalculatorOfCheckerMovement::SlideRow{0, 2, -1}));
    table.setPosition({});
    EXPECT_FALSE(calc.calculateSlideMoveOfKilledCheckers(true));
}

TEST(CalculatorOfCheckerMovementTest, OversizeStacksStillEndInRows) {
    // More than any board string allows: the rows stay one checker each instead of running dry.
    const auto rows = CalculatorOfCheckerMovement::rowsOf(17, 5);
    // Rows of 5, 4, 3, 2 and 1 take 15 checkers, and the two left over get a row each, which makes
    // seven.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.back().higherRange, 17);
}

}  // namespace
