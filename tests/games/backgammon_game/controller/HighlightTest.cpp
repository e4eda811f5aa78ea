/*
 * Checks which target places the board controller offers when the pointer is over a checker, and
 * what it leaves behind. A BoardTable holds the controller, with a recorder for notifications and
 * the diagnostics; a test sets the position, then the roll, then hovers a place and reads the
 * target list, the trace or the recorded names. Hand-written rows fix the rules of offering. The
 * last test takes the positions of rule_targets.txt and compares the controller with offered, a
 * small model that turns the allowed distances of one checker into the expected list.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QTextStream>

#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"
#include "games/backgammon_game/controller/ControllerOfGameBoard.h"
#include "games/backgammon_game/enums/RuleEnum.h"
#include "games/backgammon_game/support/BoardTable.h"
#include "games/backgammon_game/support/CountTableLine.h"

// Legal targets offered for the checker under the pointer.
namespace {

using bg::ControllerOfGameBoard;
using bg::RuleEnum;
using namespace bgtest;

// One hover and the list it must give. The model behind the rows is a walk over the distances in
// order, which may skip a played die or end early.
struct HighlightCase {
    const char* name;
    unsigned variant;
    std::vector<Stack> stacks;
    // left is the number of steps still to play and initial the number the roll gave: 2 for a
    // plain roll, 4 for doubles in these rows.
    int dice1, dice2, left, initial;
    // With one step of a plain roll left, these tell which die is gone: after the 4 of 4-2, only
    // 11 at distance 2 is offered from 13.
    bool played1, played2;
    int killer;  // a place whose top checker hit at home this turn, 0 for none
    int hovered;
    // The distance is kept beside the place because two dice can lead to the same one: from 2 with
    // 5 and 3 the list is "27:5,27:3".
    const char* targets;  // "place:distance", in list order
};

// The order is first die, second die, sum, or one to four times the die for doubles. With 5-2 from
// 13 and 8 blocked, the 5 is refused, the 2 gives 11 and the sum of 7 still gives 6. With 3-3 from
// 20 and 14 blocked, 17 is offered and the walk ends at the refusal.
const HighlightCase kCases[] = {
    {"a checker on the bar blocks every other",
     2,
     {{25, 1, W}, {13, 5, W}},
     6,
     5,
     2,
     2,
     false,
     false,
     0,
     13,
     ""},
    {"two on the bar: single dice only",
     2,
     {{25, 2, W}, {13, 5, W}},
     6,
     5,
     2,
     2,
     false,
     false,
     0,
     25,
     "19:6,20:5"},
    {"one on the bar may use the sum",
     2,
     {{25, 1, W}, {13, 5, W}},
     6,
     5,
     2,
     2,
     false,
     false,
     0,
     25,
     "19:6,20:5,14:11"},
    {"two on the bar with doubles: one step", 2, {{25, 2, W}}, 3, 3, 4, 4, false, false, 0, 25, "22:3"},
    {"played 4 leaves only the 2", 2, {{13, 5, W}, {6, 5, W}}, 4, 2, 1, 2, true, false, 0, 13, "11:2"},
    {"played 2 leaves only the 4", 2, {{13, 5, W}, {6, 5, W}}, 4, 2, 1, 2, false, true, 0, 13, "9:4"},
    {"doubles stop at the first refusal",
     2,
     {{20, 2, W}, {14, 2, B}},
     3,
     3,
     4,
     4,
     false,
     false,
     0,
     20,
     "17:3"},
    {"doubles offer only the steps left", 2, {{20, 2, W}}, 3, 3, 2, 4, false, false, 0, 20, "17:3,14:6"},
    {"doubles overshoot beyond the first step ends",
     2,
     {{3, 2, W}, {1, 2, W}},
     2,
     2,
     4,
     4,
     false,
     false,
     0,
     3,
     "1:2"},
    {"doubles bear off past the edge on the first step",
     2,
     {{1, 2, W}},
     3,
     3,
     4,
     4,
     false,
     false,
     0,
     1,
     "27:3"},
    {"two single bear-offs, never the sum",
     2,
     {{1, 3, W}, {2, 2, W}},
     5,
     3,
     2,
     2,
     false,
     false,
     0,
     2,
     "27:5,27:3"},
    {"exact bear-off by the sum",
     2,
     {{6, 3, W}, {5, 2, W}, {1, 1, W}},
     4,
     2,
     2,
     2,
     false,
     false,
     0,
     6,
     "2:4,4:2,27:6"},
    {"both dice refused: no sum",
     2,
     {{13, 2, W}, {8, 2, B}, {11, 2, B}},
     5,
     2,
     2,
     2,
     false,
     false,
     0,
     13,
     ""},
    {"one die refused, the sum is still judged",
     2,
     {{13, 2, W}, {8, 2, B}},
     5,
     2,
     2,
     2,
     false,
     false,
     0,
     13,
     "11:2,6:7"},
    {"no steps left", 2, {{13, 5, W}}, 4, 2, 0, 2, false, false, 0, 13, ""},
    {"International: home hitter moves freely",
     2,
     {{4, 1, W}, {3, 2, W}},
     3,
     1,
     2,
     2,
     false,
     false,
     0,
     4,
     "1:3,3:1,27:4"},
    {"Georgian: home killer may not join or bear off",
     1,
     {{4, 1, W}, {3, 2, W}},
     3,
     1,
     2,
     2,
     false,
     false,
     4,
     4,
     "1:3"},
    {"Long: the opponent's head blocks 6-6 at 12",
     3,
     {{24, 15, W}, {12, 15, B}},
     6,
     6,
     4,
     4,
     false,
     false,
     0,
     24,
     "18:6"},
    {"Long: a single opposing checker blocks",
     3,
     {{24, 14, W}, {20, 1, W}, {15, 1, B}, {12, 14, B}},
     5,
     2,
     2,
     2,
     false,
     false,
     0,
     20,
     "18:2,13:7"},
    {"black user bears off 5-5 from its last point past an opposing checker at home",
     2,
     {{2, 8, B}, {27, 7, B}, {5, 1, W}, {23, 9, W}, {24, 5, W}},
     5,
     5,
     4,
     4,
     false,
     false,
     0,
     2,
     "27:5"},
    {"black user, same local numbering",
     2,
     {{13, 5, B}, {8, 1, W}},
     5,
     3,
     2,
     2,
     false,
     false,
     0,
     13,
     "8:5,10:3,5:8"},
};

TEST(ControllerOfGameBoardHighlightTest, OffersTheTargetsOfTheRoll) {
    for (const HighlightCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The user's colour is taken from the first stack, so a row must list a stack of the user
        // before those of the opponent.
        const unsigned user = c.stacks.front().color;
        BoardTable table(c.variant, user);
        table.setPosition(c.stacks);
        table.roll(c.dice1, c.dice2, c.initial);
        // The steps left and the played flags are set after the roll, to put the board in the
        // middle of a turn.
        table.board->setAmountOfMoves(c.left);
        table.board->setIsDice1Played(c.played1);
        table.board->setIsDice2Played(c.played2);
        if (c.killer)
            table.board->virtualBoard().getCheckerPlaceOn(c.killer).getChecker()->isHomeKiller = true;
        table.hover(c.hovered);
        EXPECT_EQ(table.targets().toStdString(), c.targets);
        for (const bg::HighlightEntry& e : table.board->placesToBeHighlighted())
            EXPECT_EQ(e.stIndex, c.hovered);
        // The hover must announce itself exactly once, even when the list stays empty.
        EXPECT_EQ(table.recorder->names(), QStringList{bg::notes::HIGHLIGHT_MOVE});
        EXPECT_TRUE(BoardTable::bus().hasCommand(bg::notes::CALCULATE_HIGHLIGHT)) << "stays for the next hover";
    }
}

// A hover answers for the hovered checker alone: the targets an earlier hover left go even when
// this checker is offered nothing (it waits for the bar, cannot move, or no step is left).
TEST(ControllerOfGameBoardHighlightTest, AHoverThatOffersNothingDropsTheEarlierTargets) {
    // The first hover has to offer something and the second nothing, each row for a different
    // reason.
    const struct {
        const char* name;
        std::vector<Stack> stacks;
        int left;
        int first, second;
    } cases[] = {
        {"a checker on 13 while one waits on the bar", {{25, 1, W}, {13, 2, W}}, 2, 25, 13},
        {"the opponent's bar", {{13, 2, W}, {0, 1, B}}, 2, 13, 0},
        {"no step left", {{13, 2, W}, {8, 2, W}}, 0, 13, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardTable table(2, W);
        table.setPosition(c.stacks);
        table.roll(6, 5, 2);
        table.hover(c.first);
        // If the first hover offered nothing, the empty list at the end would prove nothing.
        ASSERT_NE(table.targets().toStdString(), "");
        // Set between the hovers: in the last row the first hover still has two steps and the
        // second none.
        table.board->setAmountOfMoves(c.left);
        table.hover(c.second);
        EXPECT_EQ(table.targets().toStdString(), "");
    }
}

// The trace is compared word for word, so a change in its wording or in the order of the branches
// shows up here.
TEST(ControllerOfGameBoardHighlightTest, TraceNamesTheBranchesTaken) {
    BoardTable table;
    table.setPosition({{20, 2, W}, {14, 2, B}});
    table.roll(3, 3, 4);
    table.hover(20);
    // Four distances are open with 3-3. The step to 17 is allowed and pushed; 14 holds two black
    // checkers, so the second is refused, and with doubles that ends the walk before 9 and 12 are
    // tried.
    EXPECT_EQ(table.board->highlightLog().toStdString(),
              "HIGHLIGHT DATA... amount of moves=4|possiblePlacesLength=4|jump if, Trying to highlight 20-3"
              "|ruleCheck=true|data pushed|possiblePlacesLength=4|jump if, Trying to highlight 20-6"
              "|ruleCheck=false,else|1if");

    table.setPosition({{25, 1, W}, {13, 5, W}});
    table.board->placesToBeHighlighted() = {};
    // A made-up entry stands for what an earlier hover left. The early return for a checker
    // waiting on the bar must still drop it.
    table.board->placesToBeHighlighted().push_back({5, "x", 1, 13});
    table.hover(13);
    EXPECT_EQ(table.board->highlightLog(),
              "HIGHLIGHT DATA... Killed Checker on 25 and highlight checker place != 25, returning");
    EXPECT_TRUE(table.board->placesToBeHighlighted().empty()) << "an earlier hover's targets go";

    table.setPosition({{13, 5, W}, {6, 5, W}});
    table.roll(4, 2, 2);
    table.board->setAmountOfMoves(1);
    table.board->setIsDice1Played(true);
    table.hover(13);
    // The 4 is played and one step is left. The walk passes over the 4 without asking the rules,
    // tries and pushes the 2, and ends at the sum, which would need both dice.
    EXPECT_TRUE(table.board->highlightLog().contains("|2if|2if2if|possiblePlacesLength=3|2if|jump if"));
    EXPECT_TRUE(table.board->highlightLog().endsWith("|data pushed|possiblePlacesLength=3|2if|2if1if"));
}

// The trace is read later (a press after the hover): it tells the computation as it ran, not
// what the board, the roll or the played dice became since.
TEST(ControllerOfGameBoardHighlightTest, TraceKeepsTheComputationItTells) {
    BoardTable table;
    table.setPosition({{13, 5, W}, {6, 5, W}, {9, 2, B}});
    table.roll(4, 2, 2);
    table.hover(13);
    const QString told = table.board->highlightLog();
    // Distances 4, 2 and 6 are tried in turn: 9 is held by two black checkers and refused, 11 and
    // 7 are free. One refusal does not end a plain roll, so the sum is still reached.
    EXPECT_EQ(told.toStdString(),
              "HIGHLIGHT DATA... amount of moves=2|possiblePlacesLength=3|2if|jump if, Trying to highlight 13-4"
              "|ruleCheck=false,else|possiblePlacesLength=3|2if|jump if, Trying to highlight 13-2"
              "|ruleCheck=true|data pushed|possiblePlacesLength=3|2if|jump if, Trying to highlight 13-6"
              "|ruleCheck=true|data pushed");

    // The position, the roll and a played flag all change without a new hover. A trace put
    // together from the current state on reading would now differ.
    table.setPosition({{13, 5, W}, {6, 5, W}, {11, 2, B}});
    table.roll(3, 3, 1);
    table.board->setIsDice1Played(true);
    EXPECT_EQ(table.board->highlightLog(), told);
}

TEST(ControllerOfGameBoardHighlightTest, EachTargetNamesItsAction) {
    BoardTable table;
    table.setPosition({{13, 2, W}, {8, 1, B}, {11, 2, W}, {1, 1, W}});
    table.roll(5, 2, 2);
    table.hover(13);
    // A reference to the controller's own list, so it must be read before the next hover rewrites
    // it.
    const auto& list = table.board->placesToBeHighlighted();
    // Fatal on failure, because the entries are indexed below. The 5 reaches the single black
    // checker on 8 and is a hit; 11 holds white's own checkers and 6 is empty, so both are plain
    // moves.
    ASSERT_EQ(table.targets(), "8:5,11:2,6:7");
    EXPECT_EQ(list[0].action, ControllerOfGameBoard::ACTION_KILL);
    EXPECT_EQ(list[1].action, ControllerOfGameBoard::ACTION_MOVE);
    EXPECT_EQ(list[2].action, ControllerOfGameBoard::ACTION_MOVE);

    table.setPosition({{1, 3, W}, {2, 2, W}});
    table.roll(5, 3, 2);
    table.hover(2);
    // From 2 both the 5 and the 3 go past the edge, so each entry ends on 27 and must be marked as
    // bearing off.
    for (const auto& e : table.board->placesToBeHighlighted())
        EXPECT_EQ(e.action, ControllerOfGameBoard::ACTION_BEAR);
}

TEST(ControllerOfGameBoardHighlightTest, DoubleBearOffIsReportedOncePerPlaceAndTurn) {
    BoardTable table;
    table.setPosition({{1, 3, W}, {2, 2, W}});
    table.roll(5, 3, 2);
    // Counts the special report lines so far. The diagnostics keep adding up over the test, so the
    // numbers below are totals.
    const auto specials = [&] { return table.diagnostics.lines.filter("SPECIAL HIGHTLIGHT LOG::").size(); };
    table.hover(2);
    EXPECT_EQ(specials(), 1);
    EXPECT_TRUE(table.diagnostics.lines.filter("SPECIAL HIGHTLIGHT LOG::")
                    .front()
                    .endsWith("|ruleCheck=true|1ifelseif"));
    // The same start place in the same turn adds no second report.
    table.hover(2);
    EXPECT_EQ(specials(), 1);
    // Only the position changes here, not the roll. Place 2 has been reported already, but place 1
    // has not, so the total rises to 2.
    table.setPosition({{1, 3, W}});
    table.hover(1);
    EXPECT_EQ(specials(), 2) << "another start place is reported on its own";
    // The dice are the same as before; it is the new roll itself that lets place 1 be reported
    // again.
    table.roll(5, 3, 2);  // the roll request empties the reports
    table.hover(1);
    EXPECT_EQ(specials(), 3);
}

TEST(ControllerOfGameBoardHighlightTest, UnhighlightEmptiesTheListAndStaysRegistered) {
    BoardTable table;
    table.setPosition({{13, 2, W}});
    table.roll(5, 2, 2);
    table.hover(13);
    // Emptying the list must also send its own notification, so that the recorder sees one name
    // for the hover and one for this.
    table.send(bg::notes::UNHIGHLIGHTS);
    EXPECT_TRUE(table.board->placesToBeHighlighted().empty());
    EXPECT_EQ(table.recorder->names(), (QStringList{bg::notes::HIGHLIGHT_MOVE, bg::notes::UNHIGHLIGHT_MOVE}));
    EXPECT_TRUE(BoardTable::bus().hasCommand(bg::notes::UNHIGHLIGHTS));
    BoardTable::bus().sendNotification(bg::notes::UNHIGHLIGHTS);  // runs without registering again
    EXPECT_EQ(table.recorder->names(),
              (QStringList{bg::notes::HIGHLIGHT_MOVE, bg::notes::UNHIGHLIGHT_MOVE, bg::notes::UNHIGHLIGHT_MOVE}));
}

// ---- The count table's positions: the highlight must follow its per-distance verdicts

// What the offering rules make of the allowed distances of one checker.
QString offered(int s, const std::vector<int>& distances, const QSet<int>& allowed, bool isPair, int onBar) {
    // While a checker waits on the bar, those on other places are offered nothing.
    if (onBar >= 1 && s != 25) return {};
    QStringList out;
    int refusals = 0;
    for (int i = 0; i < static_cast<int>(distances.size()); ++i) {
        // With two or more on the bar a checker may make a single step: index 0 for doubles, 0 and
        // 1 for the dice of a plain roll. The sum at index 2 would carry one checker on while
        // another still waits.
        if (onBar >= 2 && i > (isPair ? 0 : 1)) break;
        const int d = distances[static_cast<size_t>(i)];
        if (allowed.contains(d)) {
            const int t = s - d;
            // Going past the edge counts as a bear-off with a single step only. Doubles of 2 from
            // 3 offer 1, then t is -1 at index 1 and the walk ends. An exact sum has t equal to 0
            // and passes: 4 and 2 from 6 give "27:6".
            if ((isPair && t < 0 && i > 0) || (t < 0 && i == 2)) break;
            out << QString("%1:%2").arg(t <= 0 ? 27 : t).arg(d);
        } else if (isPair || ++refusals == 2) {
            // Doubles end at the first refusal, as later steps would pass through the refused
            // place. A plain roll ends at the second: with both dice refused the sum has no place
            // to step on, while after one refusal it is still looked at.
            break;
        }
    }
    return out.join(',');
}

TEST(ControllerOfGameBoardHighlightTest, CountTablePositionsAtTheStartOfATurn) {
    QFile file(QStringLiteral(BG_TEST_DATA_DIR "/rule_targets.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    // Counts hovers, not lines; the check at the end keeps the test from passing when the filter
    // above lets too little through.
    int checked = 0;
    for (int lineNo = 1; !in.atEnd(); ++lineNo) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QHash<QString, QString> f = fieldsOf(line);
        // Played-die flags are not part of the table, so only turns with no step played yet fit.
        if (f["left"] != f["initial"] || f["left"] == "0" || f["prev"] != "-") continue;
        SCOPED_TRACE("rule_targets.txt line " + std::to_string(lineNo));
        const unsigned mover = f["color"].toUInt();
        // A new table for each line, so no list, played flag or report carries over from the
        // previous position.
        BoardTable table(f["variant"].toUInt(), mover);
        std::vector<Stack> stacks;
        const QStringList places = f["board"].split(',');
        for (int i = 0; i < 28; ++i) {
            const QStringList p = places.value(i).split(':');
            // Empty places are left out, so setPosition gets only the stacks that hold checkers.
            if (p.value(0).toInt() > 0) stacks.push_back({i, p.value(0).toInt(), p.value(1).toUInt()});
        }
        table.setPosition(stacks);
        const QStringList dice = f["dice"].split(',');
        table.roll(dice[0].toInt(), dice[1].toInt(), f["initial"].toInt());
        if (f["killers"] != "-") {
            for (const QString& k : f["killers"].split(',')) {
                // Must follow setPosition, which puts the checkers there that carry the flag.
                table.board->virtualBoard().getCheckerPlaceOn(k.toInt()).getChecker()->isHomeKiller = true;
            }
        }
        const std::vector<int> distances =
            bg::CalculatorOfShortcutMoves::instance().evaluateAmuntOfPlacesInAction();
        // An entry such as "13:5=8,2=11" gives the place 13 and the allowed distances 5 and 2. The
        // targets after the equals signs are not read, because offered works them out again.
        for (const QString& entry : f["targets"].split(';')) {
            const int s = entry.section(':', 0, 0).toInt();
            QSet<int> allowed;
            for (const QString& pair : entry.section(':', 1).split(',', Qt::SkipEmptyParts)) {
                allowed.insert(pair.section('=', 0, 0).toInt());
            }
            table.board->placesToBeHighlighted().clear();
            table.hover(s);
            // The expected list takes the doubles flag and the count on the bar from the
            // controller, but the verdict on each distance from the table.
            EXPECT_EQ(table.targets().toStdString(),
                      offered(s, distances, allowed, table.board->isDouble(), table.board->shownCount(25))
                          .toStdString())
                << "place " << s;
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
