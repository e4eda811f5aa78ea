#include <gtest/gtest.h>

#include "BoardScreen.h"
#include "games/backgammon_game/controller/ControllerOfGameBoard.h"
#include "games/backgammon_game/controller/MoveBody.h"
#include "games/backgammon_game/enums/GameTypes.h"
#include "games/backgammon_game/mediator/MediatorOfCheckers.h"

// Checker input through pointer events on the stage: hover and its markers, clicks and right
// clicks with the die each picks, drags with their drop resolution, and what is ignored.
namespace {

using namespace bgtest;

// White to play 5-3 from a position with room on both dice.
class CheckerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen.setPosition({{13, 2, W}, {8, 1, W}, {6, 3, W}, {19, 3, B}, {1, 2, B}});
        screen.roll(5, 3, 2);
    }
    // The MAKE_A_MOVE requests the input sent, "start/end".
    QStringList moveRequests() const {
        QStringList out;
        for (const auto& [name, body] : screen.recorder->received)
            if (name == bg::notes::MAKE_A_MOVE) {
                const auto& m = std::any_cast<const bg::MoveBody&>(body);
                out << QString("%1/%2").arg(m.startingIndex).arg(m.endingIndex);
            }
        return out;
    }
    QPointF away() const { return screen.onStage(QPointF(500, 400)); }

    BoardScreen screen;
};

TEST_F(CheckerInputTest, HoverShowsTheTargetsAndLeavingClearsThem) {
    screen.moveTo(screen.centreOf(screen.topOf(13)));
    EXPECT_EQ(screen.targets(), "8:5,10:3,5:8");
    const std::vector<QPointF> expected{
        {324.6 + 5, 800 - 22 - 9}, {179.8 + 5, 800 - 22 - 9}, {600.8 + 5, 800 - 22 - 9}};
    ASSERT_EQ(screen.markerPositions().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(screen.markerPositions()[i].x(), expected[i].x(), 0.01);
        EXPECT_NEAR(screen.markerPositions()[i].y(), expected[i].y(), 0.01);
    }
    EXPECT_EQ(screen.board->hoveredChecker().get(), static_cast<bg::ICheckerView*>(&screen.topOf(13)));

    screen.moveTo(away());
    EXPECT_EQ(screen.targets(), "");
    EXPECT_EQ(screen.view->markerCount(), 0);
    EXPECT_FALSE(screen.board->hoveredChecker());
    EXPECT_TRUE(screen.recorder->names().contains(bg::notes::UNHIGHLIGHT_BEAR_PLACE));
}

TEST_F(CheckerInputTest, UpperTargetsGetMarkersAtTheTopEdge) {
    screen.setPosition({{20, 1, W}, {6, 2, B}});
    screen.roll(5, 3, 2);
    screen.moveTo(screen.centreOf(screen.topOf(20)));
    EXPECT_EQ(screen.targets(), "15:5,17:3,12:8");
    ASSERT_EQ(screen.markerPositions().size(), 3u);
    EXPECT_DOUBLE_EQ(screen.markerPositions()[0].y(), 3);
    EXPECT_DOUBLE_EQ(screen.markerPositions()[2].y(), 800 - 22 - 9) << "12 is a lower place";
}

TEST_F(CheckerInputTest, CheckersThatCannotPlayIgnoreHoverPressAndRightClick) {
    struct Case {
        const char* name;
        std::function<void(BoardScreen&)> prepare;
        int place;
    };
    const Case cases[] = {
        {"the opponent's checker", [](BoardScreen&) {}, 19},
        {"outside the user's turn", [](BoardScreen& s) { s.board->setIsCurrentUsersTurn(false); }, 13},
        {"no step left", [](BoardScreen& s) { s.board->setAmountOfMoves(0); }, 13},
    };
    for (const Case& c : cases) {
        BoardScreen screen;
        screen.setPosition({{13, 2, W}, {19, 3, B}, {27, 1, W}});
        screen.roll(5, 3, 2);
        c.prepare(screen);
        const QPointF at = screen.centreOf(screen.topOf(c.place));
        screen.moveTo(at);
        screen.click(at);
        screen.rightClick(at);
        screen.settle();
        EXPECT_EQ(screen.view->markerCount(), 0) << c.name;
        EXPECT_EQ(screen.counts({13, 19}), "13=2 19=3") << c.name;
        EXPECT_FALSE(screen.recorder->names().contains(bg::notes::MAKE_A_MOVE)) << c.name;
    }
    // A checker on the tray: nothing offered, nothing played.
    BoardScreen tray;
    tray.setPosition({{13, 2, W}, {27, 1, W}});
    tray.roll(5, 3, 2);
    tray.click(tray.centreOf(tray.topOf(27)));
    EXPECT_TRUE(tray.recorder->received.empty());
}

TEST_F(CheckerInputTest, ClickPlaysTheLargerDieAndTheMarkersFollowTheChecker) {
    bg::ViewOfChecker& mover = screen.topOf(13);
    screen.click(screen.centreOf(mover));
    EXPECT_EQ(moveRequests(), QStringList{"13/8"});
    EXPECT_EQ(screen.targets(), "5:3") << "re-highlighted from the place it stands on now";
    screen.settle();
    EXPECT_EQ(screen.counts({13, 8}), "13=1 8=2");
    EXPECT_EQ(&screen.topOf(8), &mover);
    EXPECT_NEAR(mover.x(), 324.6, 0.01);
    EXPECT_NEAR(mover.y(), 800 - 34 - 70 - 70, 0.01);
    EXPECT_EQ(screen.targets(), "") << "it left the resting pointer, which counts as leaving it";
}

TEST_F(CheckerInputTest, RightClickPlaysTheSmallerDie) {
    screen.moveTo(screen.centreOf(screen.topOf(13)));
    screen.rightClick(screen.centreOf(screen.topOf(13)));
    EXPECT_EQ(moveRequests(), QStringList{"13/10"});
    screen.settle();
    EXPECT_EQ(screen.counts({13, 10}), "13=1 10=1");
}

TEST_F(CheckerInputTest, TheDiePickFollowsThePlayedDiceAndTheRules) {
    struct Case {
        const char* name;
        bool played1;
        bool played2;
        bool rightClick;
        const char* expected;
    };
    const Case cases[] = {
        {"neither played, click: larger", false, false, false, "13/8"},
        {"neither played, right click: smaller", false, false, true, "13/10"},
        {"die 1 played, click: die 2", true, false, false, "13/10"},
        {"die 1 played, right click: die 2", true, false, true, "13/10"},
        {"die 2 played, click: die 1", false, true, false, "13/8"},
        {"die 2 played, right click: die 1", false, true, true, "13/8"},
        {"both played: no move", true, true, false, ""},
    };
    for (const Case& c : cases) {
        SetUp();
        screen.board->setIsDice1Played(c.played1);
        screen.board->setIsDice2Played(c.played2);
        const QPointF at = screen.centreOf(screen.topOf(13));
        screen.moveTo(at);
        if (c.rightClick)
            screen.rightClick(at);
        else
            screen.click(at);
        EXPECT_EQ(moveRequests().join(','), c.expected) << c.name;
        screen.settle();
    }
}

TEST_F(CheckerInputTest, ThePreferredDieGivesWayWhenTheRulesRefuseIt) {
    // 5 from 13 lands on black's point 8; a click takes the 3.
    screen.setPosition({{13, 2, W}, {8, 2, B}, {19, 3, B}});
    screen.roll(5, 3, 2);
    screen.click(screen.centreOf(screen.topOf(13)));
    EXPECT_EQ(moveRequests(), QStringList{"13/10"});
}

TEST_F(CheckerInputTest, PressingALowerCheckerPlaysTheTopOneWithoutADrag) {
    bg::ViewOfChecker& lower = screen.checkerAt(13, 0);
    bg::ViewOfChecker& top = screen.topOf(13);
    const QPointF at = screen.centreOf(lower);
    screen.press(at);
    EXPECT_FALSE(screen.board->isDragging()) << "only the top checker of a stack drags";
    screen.stage.pointerMove(at + QPointF(30, 0));
    EXPECT_EQ(lower.checkerData().currentCoordinates(), QPointF(lower.x(), lower.y()));
    screen.stage.pointerMove(at);
    screen.release(at);
    EXPECT_EQ(moveRequests(), QStringList{"13/8"});
    screen.settle();
    EXPECT_EQ(&screen.topOf(8), &top);
    EXPECT_EQ(&screen.topOf(13), &lower);
    EXPECT_EQ(screen.targets(), "10:3") << "the markers stay with the stack, for the die left";
}

TEST_F(CheckerInputTest, DropOnAHighlightedPlacePlaysThatEntry) {
    bg::ViewOfChecker& mover = screen.topOf(13);
    screen.drag(screen.centreOf(mover), screen.placeTarget(10));
    EXPECT_EQ(moveRequests(), QStringList{"13/10"});
    EXPECT_FALSE(screen.board->isDragging());
    screen.settle();
    EXPECT_EQ(screen.counts({13, 10}), "13=1 10=1");
    EXPECT_NEAR(mover.x(), 179.8, 0.01);
    EXPECT_NEAR(mover.y(), 800 - 34 - 70, 0.01);
    EXPECT_FALSE(screen.view->isDragged()) << "the completed animation clears the dragged flag";
}

// The markers stand at the board's edge, outside their places' drop areas: a checker let go on
// the marker a player sees is a drop on that marker's place.
TEST_F(CheckerInputTest, DropOnATargetMarkerPlaysItsPlace) {
    bg::ViewOfChecker& mover = screen.topOf(13);
    screen.moveTo(screen.centreOf(mover));
    ASSERT_EQ(screen.targets(), "8:5,10:3,5:8");
    const auto& marker = *screen.view->markers()[1];
    const QPointF onMarker =
        screen.onStage(QPointF(marker.x() + marker.width() / 2, marker.y() + marker.height() / 2));
    screen.drag(screen.centreOf(mover), onMarker);
    EXPECT_EQ(moveRequests(), QStringList{"13/10"});
    screen.settle();
    EXPECT_EQ(screen.counts({13, 10}), "13=1 10=1");
}

TEST_F(CheckerInputTest, DropOutsideEveryTargetSnapsBackAtOnceAndHighlightsAgain) {
    bg::ViewOfChecker& mover = screen.topOf(13);
    const QPointF rest(mover.x(), mover.y());
    screen.drag(screen.centreOf(mover), screen.placeTarget(11));
    EXPECT_TRUE(moveRequests().isEmpty());
    EXPECT_EQ(QPointF(mover.x(), mover.y()), rest) << "back without an animation";
    EXPECT_EQ(screen.counts({13, 11}), "13=2 11=0");
    EXPECT_EQ(screen.targets(), "8:5,10:3,5:8");
    EXPECT_EQ(screen.view->markerCount(), 3);
}

// Travel is measured in board units on an unscaled board.
TEST(CheckerReleaseTest, TwoPixelsOfTravelIsAClickThreeIsADrop) {
    for (const double travel : {2.0, 3.0}) {
        BoardScreen screen(2, W, 1.0);
        screen.setPosition({{13, 2, W}, {19, 3, B}});
        screen.roll(5, 3, 2);
        const QPointF from = screen.centreOf(screen.topOf(13));
        screen.press(from);
        screen.stage.pointerMove(from + QPointF(0, travel));
        screen.release(from + QPointF(0, travel));
        screen.settle();
        // The drop lands on 13's own strip, which is no target, and snaps back.
        EXPECT_EQ(screen.counts({13, 8}), travel == 2.0 ? "13=1 8=1" : "13=2 8=0") << travel;
    }
}

TEST_F(CheckerInputTest, ARightButtonPressDuringADragEndsItLikeARelease) {
    const QPointF from = screen.centreOf(screen.topOf(13));
    const QPointF to = screen.placeTarget(10);
    screen.press(from);
    screen.stage.pointerMove((from + to) / 2);
    screen.stage.pointerMove(to);
    screen.stage.pointerDown(to, platform::Stage::MouseButton::Right);
    EXPECT_EQ(moveRequests(), QStringList{"13/10"});
    screen.stage.pointerUp(to, platform::Stage::MouseButton::Right);
    screen.release(to);
    screen.settle();
    EXPECT_EQ(moveRequests(), QStringList{"13/10"}) << "the left release after it does nothing more";
    EXPECT_EQ(screen.counts({13, 10}), "13=1 10=1");
}

TEST_F(CheckerInputTest, HoverIsIgnoredWhileADragRuns) {
    const QPointF from = screen.centreOf(screen.topOf(13));
    screen.press(from);
    screen.recorder->received.clear();
    // The dragged checker passes over the checker on 8.
    screen.stage.pointerMove(screen.centreOf(screen.topOf(8)));
    EXPECT_FALSE(screen.recorder->names().contains(bg::notes::CALCULATE_HIGHLIGHT));
    EXPECT_FALSE(screen.recorder->names().contains(bg::notes::UNHIGHLIGHTS));
    EXPECT_EQ(screen.targets(), "8:5,10:3,5:8");
}

TEST(CheckerBearOffDragTest, TheBearOffBoundReachesTheTrayAndThePlayBoundDoesNot) {
    BoardScreen screen;
    screen.setPosition({{6, 2, W}, {4, 1, W}, {27, 12, W}, {19, 15, B}});
    screen.roll(6, 2, 2);
    screen.board->setIsAbleToBearOff(true);
    bg::ViewOfChecker& mover = screen.topOf(6);
    screen.moveTo(screen.centreOf(mover));
    EXPECT_TRUE(screen.targets().startsWith("27:6")) << screen.targets().toStdString();
    EXPECT_TRUE(screen.recorder->names().contains(bg::notes::HIGHLIGHT_BEAR_PLACE));
    for (const QPointF& marker : screen.markerPositions())
        EXPECT_LT(marker.x(), 998) << "no marker for a tray entry";

    screen.drag(screen.centreOf(mover), screen.placeTarget(27));
    screen.settle();
    EXPECT_EQ(screen.counts({6, 27}), "6=1 27=13");
    EXPECT_TRUE(mover.isBeared());
    EXPECT_NEAR(mover.x(), 998 + 20 + 12 * 30, 0.01);

    // Not yet allowed to bear off: the drag stays inside the board's frame.
    BoardScreen inside;
    inside.setPosition({{6, 2, W}, {8, 1, W}, {19, 15, B}});
    inside.roll(6, 2, 2);
    inside.board->setIsAbleToBearOff(false);
    bg::ViewOfChecker& held = inside.topOf(8);
    inside.press(inside.centreOf(held));
    inside.stage.pointerMove(inside.placeTarget(27));
    EXPECT_LE(held.x(), inside.view->playBound().right());
    inside.release(inside.placeTarget(27));
}

TEST(CheckerBearOffDragTest, AnOfferedTrayTargetWidensTheBoundEvenBeforeTheFirstMove) {
    // The controller sets the bear-off flag at each move, so on a turn's first drag it can still
    // hold the last turn's value; a tray entry in the offered targets is enough.
    BoardScreen screen;
    screen.setPosition({{6, 2, W}, {4, 1, W}, {27, 12, W}, {19, 15, B}});
    screen.roll(6, 2, 2);
    screen.board->setIsAbleToBearOff(false);
    bg::ViewOfChecker& mover = screen.topOf(6);
    screen.drag(screen.centreOf(mover), screen.placeTarget(27));
    screen.settle();
    EXPECT_EQ(screen.counts({6, 27}), "6=1 27=13");
}

}  // namespace

namespace {

using namespace bgtest;

TEST(CheckerDropRefusedTest, AMoveTheControllerRefusesPutsTheDroppedCheckerBack) {
    BoardScreen screen;
    screen.setPosition({{13, 2, W}, {19, 3, B}});
    screen.roll(5, 3, 2);
    bg::ViewOfChecker& mover = screen.topOf(13);
    const QPointF rest(mover.x(), mover.y());
    const QPointF from = screen.centreOf(mover);
    screen.press(from);
    // A stale target that no die reaches: the rules refuse 13 to 11.
    screen.board->placesToBeHighlighted() = {{11, "BGGameGameBoardControllerMove", 2, 13}};
    const QPointF to = screen.placeTarget(11);
    screen.stage.pointerMove((from + to) / 2);
    screen.stage.pointerMove(to);
    screen.release(to);
    EXPECT_EQ(screen.counts({13, 11}), "13=2 11=0");
    EXPECT_EQ(QPointF(mover.x(), mover.y()), rest);
    EXPECT_FALSE(screen.view->isDragged()) << "the next moves are animated as usual";
}

}  // namespace

namespace {

using namespace bgtest;

TEST(CheckerRedrawDuringPressTest, ANewPositionMidDragEndsTheDragAndHoverWorksAgain) {
    BoardScreen screen;
    screen.setPosition({{13, 2, W}, {19, 3, B}});
    screen.roll(5, 3, 2);
    const QPointF from = screen.centreOf(screen.topOf(13));
    screen.press(from);
    screen.stage.pointerMove(from + QPointF(40, 40));
    ASSERT_TRUE(screen.board->isDragging());
    screen.bus().sendNotification(bg::notes::RESTORE_BOARD_STATE,
                                  BoardScreen::layoutOf({{13, 2, W}, {19, 3, B}}));
    EXPECT_FALSE(screen.board->isDragging());
    screen.release(from + QPointF(40, 40));
    EXPECT_FALSE(screen.recorder->names().contains(bg::notes::BOARD_MAKE_A_MOVE_DRAG))
        << "the old checker's release acts on nothing";
    screen.moveTo(screen.onStage(QPointF(500, 400)));
    screen.moveTo(screen.centreOf(screen.topOf(13)));
    EXPECT_EQ(screen.targets(), "8:5,10:3,5:8");
}

}  // namespace

namespace {

using namespace bgtest;

// While a checker of the user waits on the bar no other checker plays, even with targets
// offered: a list left from the bar checker's hover (its targets are highlighted again after a
// refused drop or an undo, wherever the pointer is) must not let a click, right click or drop
// move another checker.
TEST(CheckerOnTheBarTest, NoOtherCheckerPlaysWhileOneWaitsOnTheBar) {
    const struct {
        const char* name;
        std::function<void(BoardScreen&, QPointF)> act;
    } inputs[] = {
        {"click", [](BoardScreen& s, QPointF at) { s.click(at); }},
        {"right click", [](BoardScreen& s, QPointF at) { s.rightClick(at); }},
        {"drag", [](BoardScreen& s, QPointF at) { s.drag(at, s.placeTarget(12)); }},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        BoardScreen screen(bg::GameTypes::INTERNATIONAL);
        screen.setPosition({{25, 1, W}, {13, 2, W}, {19, 3, B}, {6, 2, B}});
        screen.roll(1, 1, 4);
        const QPointF other = screen.centreOf(screen.topOf(13));
        screen.moveTo(other);
        EXPECT_EQ(screen.targets(), "") << "the checker on 13 must wait for the bar";
        screen.board->placesToBeHighlighted() = {{24, "BGGameGameBoardControllerMove", 1, 25}};
        input.act(screen, other);
        screen.settle();
        EXPECT_EQ(screen.counts({25, 13, 12}), "25=1 13=2 12=0");
        EXPECT_TRUE(screen.board->movesForUndo().empty());
    }
}

}  // namespace

namespace {

using namespace bgtest;

// The checker under the pointer at a stage point: the checker sprite the hit lands in, if any.
const bg::ViewOfChecker* checkerHitAt(const BoardScreen& screen, QPointF at) {
    for (const platform::DisplayObject* o = screen.stage.targetAt(at); o; o = o->parent())
        if (const auto* checker = dynamic_cast<const bg::ViewOfChecker*>(o)) return checker;
    return nullptr;
}

// Facing points share a column. A black user bearing off with 8 on point 2 while white holds 8
// on the facing point 23, which the board draws after point 2: the top of each tall stack must
// stay in its own half, so the user's top checker, and no checker of the other stack, takes the
// pointer with the dice shown.
TEST(CheckerOnATallStackTest, TheTopOfAStackFacingATallStackTakesThePointerAndDrags) {
    BoardScreen screen(bg::GameTypes::INTERNATIONAL, B);
    screen.setPosition({{2, 8, B}, {27, 7, B}, {5, 1, W}, {23, 8, W}, {24, 6, W}});
    screen.roll(5, 5, 4);
    screen.board->setIsAbleToBearOff(true);
    screen.bus().sendNotification(bg::notes::DROW_DICES, true);
    screen.settle();

    bg::ViewOfChecker& top = screen.topOf(2);
    const QPointF at = screen.centreOf(top);
    const bg::ViewOfChecker* hit = checkerHitAt(screen, at);
    ASSERT_NE(hit, nullptr) << "the dice or a hit area took the pointer";
    EXPECT_EQ(hit, &top) << "the pointer lands on a checker of place " << hit->checkerData().placeIndex();

    screen.moveTo(at + QPointF(0, 1));
    screen.moveTo(at);
    EXPECT_EQ(screen.targets().toStdString(), "27:5");
    screen.drag(at, screen.placeTarget(27));
    screen.settle();
    EXPECT_EQ(screen.counts({2, 27, 23}).toStdString(), "2=7 27=8 23=8");
    EXPECT_TRUE(top.isBeared());
}

}  // namespace

// Facing points share a column and their drop strips overlap across the board's middle: a drop
// goes to the point whose own half holds the pointer, a drop on a marker to the marker's point,
// whichever of the two comes first in the target list.
TEST(CheckerDropInAColumnTest, TheHalfOrTheMarkerUnderThePointerChoosesThePoint) {
    struct Case {
        int from, d1, d2, to;
        double y;  // board y of the drop in the target's column; -1 for its marker
    };
    const Case cases[] = {
        {18, 6, 5, 13, 300}, {18, 6, 5, 13, 380}, {18, 6, 5, 13, -1},
        {18, 6, 5, 12, 420}, {18, 6, 5, 12, 700}, {18, 6, 5, 12, -1},
        {16, 4, 3, 13, 390}, {16, 4, 3, 12, 410}, {16, 4, 3, 13, -1},
        {16, 5, 2, 14, 300}, {16, 5, 2, 11, 450}, {16, 5, 2, 14, -1},
        {14, 2, 1, 13, 350}, {14, 2, 1, 12, 450}, {14, 2, 1, 13, -1},
    };
    for (const Case& c : cases) {
        const QString name = QString("%1 with %2-%3 to %4 at %5").arg(c.from).arg(c.d1).arg(c.d2).arg(c.to).arg(c.y);
        BoardScreen screen;
        screen.setPosition({{c.from, 1, W}, {24, 2, B}});
        screen.roll(c.d1, c.d2, 2);
        bg::ViewOfChecker& mover = screen.topOf(c.from);
        screen.moveTo(screen.centreOf(mover));
        ASSERT_TRUE(screen.targets().contains(QString("%1:").arg(c.to))) << name.toStdString();
        QPointF drop;
        if (c.y < 0) {
            // The markers follow the target list, the tray left out.
            std::size_t shown = 0;
            for (const bg::HighlightEntry& e : screen.board->placesToBeHighlighted()) {
                if (e.placeIndex == c.to) break;
                if (e.placeIndex != 27) ++shown;
            }
            const auto& marker = *screen.view->markers().at(shown);
            drop = screen.onStage(QPointF(marker.x() + marker.width() / 2, marker.y() + marker.height() / 2));
        } else {
            const QRectF strip = screen.place(c.to).checkerPlaceData().checkerPlaceBorder();
            drop = screen.onStage(QPointF(strip.center().x(), c.y));
        }
        screen.recorder->received.clear();
        screen.drag(screen.centreOf(mover), drop);
        QStringList moves;
        for (const auto& [note, body] : screen.recorder->received)
            if (note == bg::notes::MAKE_A_MOVE) {
                const auto& m = std::any_cast<const bg::MoveBody&>(body);
                moves << QString("%1/%2").arg(m.startingIndex).arg(m.endingIndex);
            }
        EXPECT_EQ(moves, QStringList{QString("%1/%2").arg(c.from).arg(c.to)}) << name.toStdString();
    }
}
