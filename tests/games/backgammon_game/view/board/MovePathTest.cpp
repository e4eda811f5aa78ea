/*
 * Runs checker moves on a manual clock and samples the sprite partway, where its distance from the
 * line between start and end tells a curve from a straight path. Moves arrive by notification,
 * drag, click or a direct call to the view. The view only animates: in the notification cases the
 * test changes the model itself, while a drag or click goes through the game logic, which does
 * both. Once the clock is past the animation, the sprite must stand on the destination kept in its
 * checker data.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BoardScreen.h"
#include "games/backgammon_game/controller/MoveBody.h"
#include "platform/tween/Tweens.h"

// Which moves the board animates in a straight line and which along a curve, and what the end
// of an animation leaves behind.
namespace {

using namespace bgtest;

// Distance of p from the line through a and b.
double offLine(QPointF p, QPointF a, QPointF b) {
    // The cross product of the direction and the offset from a, divided by the length, is the
    // perpendicular distance: a (0, 0), b (10, 0) and p (5, 3) give 30 / 10 = 3. If a and b
    // coincide there is no line, so the distance to that point is returned instead of dividing by
    // zero.
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0) return std::hypot(p.x() - a.x(), p.y() - a.y());
    return std::abs(d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x())) / length;
}

struct PathCase {
    const char* name;
    std::vector<Stack> position;
    int from;
    int to;
    // True if the path must be more than 5 off the line at the sample; a straight one must stay
    // within 0.5.
    bool curved;
};

class MovePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(MovePathTest, HalfwayThroughTheMoveTheCheckerIsOnOrOffTheLine) {
    const PathCase& c = GetParam();
    BoardScreen screen;
    screen.setPosition(c.position);
    // Taken while the checker is still on top of its old place; the reference stays with it after
    // the move.
    bg::ViewOfChecker& mover = screen.topOf(c.from);
    const QPointF start(mover.x(), mover.y());
    // The view picks the top checker of the source place, so it has to be asked before the model
    // changes. The other way round it would find the next checker or an empty place.
    screen.bus().sendNotification(bg::notes::BOARD_MAKE_A_MOVE, bg::MoveBody{c.from, c.to, {}, {}});
    // As the board controller does right after asking for the animation.
    auto moved = screen.place(c.from).removeChecker();
    screen.place(c.to).addChecker(moved);
    moved->checkerData().setPlace(&screen.place(c.to));
    const QPointF end = mover.checkerData().destinationCoordinates();
    // With equal ends the line would have no direction, and the path checks would mean nothing.
    ASSERT_NE(start, end);
    screen.clock.advance(100);
    const double off = offLine(QPointF(mover.x(), mover.y()), start, end);
    if (c.curved)
        EXPECT_GT(off, 5) << c.name;
    else
        EXPECT_LT(off, 0.5) << c.name;
    // 300 ms in total is past the end of the animation, so the position must match exactly.
    screen.clock.advance(200);
    EXPECT_EQ(QPointF(mover.x(), mover.y()), end) << c.name;
    EXPECT_EQ(mover.checkerData().currentCoordinates(), end) << c.name;
    EXPECT_EQ(mover.isBeared(), c.to == 26 || c.to == 27) << c.name;
}

// Straight between 12 and 13 and for moves from bar 25 or to bar 0; curved within one half and for
// trays 26 and 27, including a move back out of 27.
INSTANTIATE_TEST_SUITE_P(
    Paths, MovePathTest,
    ::testing::Values(PathCase{"13 to 12 crosses the halves: straight", {{13, 2, W}}, 13, 12, false},
                      PathCase{"from the bar: straight", {{25, 1, W}}, 25, 20, false},
                      PathCase{"onto the bar (a hit): straight", {{5, 1, B}}, 5, 0, false},
                      PathCase{"12 to 13 crosses the halves: straight", {{12, 1, B}}, 12, 13, false},
                      PathCase{"20 to 15 within the upper half: curved", {{20, 1, W}}, 20, 15, true},
                      PathCase{"8 to 3 within the lower half: curved", {{8, 1, W}}, 8, 3, true},
                      PathCase{"5 to the user's tray: curved", {{5, 1, W}}, 5, 27, true},
                      PathCase{"the opponent's bear-off to 26: curved", {{20, 1, B}}, 20, 26, true},
                      PathCase{"undoing a bear-off, tray to 3: curved", {{27, 1, W}}, 27, 3, true}));

TEST(MoveByDropTest, EveryAnimationOfADroppedMoveIsStraight) {
    BoardScreen screen;
    screen.setPosition({{20, 1, W}, {15, 1, B}, {6, 2, B}});
    screen.roll(5, 3, 2);
    bg::ViewOfChecker& mover = screen.topOf(20);
    bg::ViewOfChecker& hit = screen.topOf(15);
    const QPointF start(mover.x(), mover.y());
    screen.drag(screen.centreOf(mover), screen.placeTarget(15));
    ASSERT_EQ(mover.checkerData().placeIndex(), 15);
    EXPECT_EQ(hit.checkerData().placeIndex(), 0) << "the hit checker went to the opponent's bar";
    const QPointF end = mover.checkerData().destinationCoordinates();
    // 20 to 15 is curved in the table above, so a straight path here comes from the drop. It is
    // measured from where the checker was let go, not from its old place.
    const QPointF dropped(mover.x(), mover.y());
    screen.clock.advance(100);
    EXPECT_LT(offLine(QPointF(mover.x(), mover.y()), dropped, end), 0.5);
    screen.settle();
    EXPECT_EQ(QPointF(mover.x(), mover.y()), end);
    EXPECT_NE(start, end);
    EXPECT_FALSE(screen.view->isDragged());
}

TEST(MoveByClickTest, AHitAndTheMoveLandOnTheirNewPlaces) {
    BoardScreen screen;
    screen.setPosition({{13, 1, W}, {8, 1, B}, {19, 2, B}});
    screen.roll(5, 3, 2);
    bg::ViewOfChecker& mover = screen.topOf(13);
    bg::ViewOfChecker& hit = screen.topOf(8);
    // The click plays the 5, from 13 to 8, where a single opposing checker stands and is sent to
    // place 0.
    screen.click(screen.centreOf(mover));
    screen.settle();
    EXPECT_EQ(screen.counts({13, 8, 0}), "13=0 8=1 0=1");
    EXPECT_EQ(&screen.topOf(8), &mover);
    EXPECT_EQ(&screen.topOf(0), &hit);
    // The hit checker's y is 400 - 70 - 1 = 329. The mover's x is (12 - 8) * 72.4 + 35 = 324.6 and
    // its y is 800 - 34 - 70 = 696.
    EXPECT_EQ(QPointF(hit.x(), hit.y()), QPointF(464, 400 - 70 - 1));
    EXPECT_EQ(QPointF(mover.x(), mover.y()), QPointF(324.6, 800 - 34 - 70));
}

TEST(MoveRaiseTest, AMovingCheckerIsDrawnAboveTheOthersAndSecondFromTopFromABar) {
    BoardScreen screen;
    screen.setPosition({{13, 3, W}, {25, 1, W}, {6, 2, W}});
    bg::ViewOfChecker& top = screen.topOf(13);
    // The model is left alone here, since only the drawing order matters.
    screen.view->makeAMove(13, 9);
    EXPECT_EQ(screen.view->getChildIndex(&top), screen.view->numChildren() - 1);
    bg::ViewOfChecker& bar = screen.topOf(25);
    screen.view->makeAMove(25, 22);
    EXPECT_EQ(screen.view->getChildIndex(&bar), screen.view->numChildren() - 2);
}

TEST(KillTweensTest, StopsTheCheckersAnimationsAndLeavesTheDiceRolling) {
    BoardScreen screen;
    screen.setPosition({{20, 1, W}});
    screen.board->setDice1(3);
    screen.board->setDice2(4);
    screen.view->drawDices(true);
    bg::ViewOfChecker& mover = screen.topOf(20);
    screen.view->makeAMove(20, 15);
    // Without a running tween at this point, the check after killTweens would pass even if the
    // call did nothing.
    ASSERT_TRUE(platform::tweens().isTweening(&mover));
    // board holds the mediator while asBoard points into it. The cast gives null if the registered
    // mediator does not implement the interface.
    const auto board = screen.bus().retrieveMediator(bg::MediatorOfGameBoard::NAME);
    auto* asBoard = dynamic_cast<bg::IBoardView*>(board.get());
    ASSERT_TRUE(asBoard) << "the game logic reaches the view through the registered mediator";
    asBoard->killTweens();
    EXPECT_FALSE(platform::tweens().isTweening(&mover));
    EXPECT_TRUE(platform::tweens().isTweening(screen.view->mainDice().shownDice()[0].get()));
    EXPECT_TRUE(screen.diagnostics.lines.join('\n').contains("Killing Checker Tweens..."));
}

}  // namespace
