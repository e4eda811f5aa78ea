// The game server judges moves with rules of its own; the table module's rules engine guides
// the player's input. Both are written from the same rules, so for every position here they
// must agree on every single-die step. A disagreement names the position, the step and what
// each side answered: one of the two is wrong there.
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include "backgammon/SideBoard.h"
#include "backgammon/StepRules.h"
#include "backgammon/TurnPlanner.h"
#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"
#include "games/backgammon_game/calculations/CheckerBoard.h"
#include "games/backgammon_game/calculations/ITurnState.h"
#include "games/backgammon_game/calculations/Rule.h"
#include "games/backgammon_game/enums/RuleEnum.h"
#include "kit/RandomSource.h"

namespace sandbox_test {
namespace {

namespace bgs = sandbox::backgammon;

// What the client's rules read of the turn: the dice and the steps made so far.
class TurnOfTheCheck : public bg::ITurnState {
public:
    // The calculator singleton keeps a pointer to this object, and the destructor takes it back.
    // Only one such object may live at a time: destroying one clears the pointer even if another
    // has replaced it.
    TurnOfTheCheck() { bg::CalculatorOfShortcutMoves::instance().setTurnState(this); }
    ~TurnOfTheCheck() override { bg::CalculatorOfShortcutMoves::instance().setTurnState(nullptr); }

    int dice1() const override { return die1; }
    int dice2() const override { return die2; }
    // The steps still to be made, which compare() sets from the remaining dice. The initial
    // number, 2 or 4, is set by the caller and holds for the whole turn.
    int amountOfMoves() const override { return left; }
    int initialAmountOfMoves() const override { return steps; }
    // Both dice are reported as unplayed throughout; what remains of the turn is expressed by left
    // and by the list of dice that compare() goes through.
    bool isDice1Played() const override { return false; }
    bool isDice2Played() const override { return false; }
    const std::vector<bg::MoveRecord>& movesForUndo() const override { return moves; }
    const bg::CheckerBoard& virtualBoard() const override { return board; }
    // Colour 1 is the side to move, matching fill(), which puts its checkers down as 1 and the
    // opponent's as 2.
    unsigned userColor() const override { return 1; }

    int die1 = 0, die2 = 0, left = 0, steps = 0;
    std::vector<bg::MoveRecord> moves;
    bg::CheckerBoard board;
};

// The client's virtual board for the side to move (white, in its own numbering).
void fill(bg::CheckerBoard& board, const bgs::SideBoard& side) {
    // The same board object is used for every position, so all 28 places are emptied first;
    // otherwise checkers of the previous position would remain.
    for (int place = 0; place <= 27; ++place) board.getCheckerPlaceOn(place).resetTo(0, 0);
    // Places 1 to 24 are the points and 25 is the bar. The killer mark sits on the checker itself,
    // so it can be set only after the place has been given one.
    for (int place = 1; place <= 25; ++place) {
        if (side.own(place) > 0) {
            board.getCheckerPlaceOn(place).resetTo(side.own(place), 1);
            board.getCheckerPlaceOn(place).getChecker()->isHomeKiller = side.topIsKiller(place);
        }
    }
    // Starts at 0, because with the opponent's place j lying at 25 - j, its bar at 25 falls on the
    // mover's place 0.
    for (int place = 0; place <= 24; ++place)
        if (side.opposing(place) > 0) board.getCheckerPlaceOn(place).resetTo(side.opposing(place), 2);
    if (side.ownOff() > 0) board.getCheckerPlaceOn(27).resetTo(side.ownOff(), 1);
}

// The count of comparisons is kept next to the findings, so that report() can tell agreement from
// a run that compared almost nothing.
struct Disagreements {
    int checked = 0;
    QStringList found;
};

// Writes a position compactly for the failure text. "own 6:5,8:3k opposing 1:2" means five own
// checkers on 6, three on 8 with a killer on top, and two opposing ones on 1.
QString describe(const bgs::SideBoard& side) {
    QStringList own, opposing;
    for (int place = 1; place <= 25; ++place)
        if (side.own(place))
            own << QStringLiteral("%1:%2%3")
                       .arg(place)
                       .arg(side.own(place))
                       .arg(side.topIsKiller(place) ? "k" : "");
    for (int place = 0; place <= 24; ++place)
        if (side.opposing(place)) opposing << QStringLiteral("%1:%2").arg(place).arg(side.opposing(place));
    return QStringLiteral("own %1 opposing %2").arg(own.join(','), opposing.join(','));
}

// Compares every step of every remaining die from every place.
void compare(TurnOfTheCheck& turn, const bgs::SideBoard& side, const std::vector<bgs::Step>& earlier,
             const std::vector<int>& dice, bool isPair, Disagreements& out) {
    // The position passed in already contains the earlier steps. They are handed over separately
    // because some rules depend on how the turn began.
    fill(turn.board, side);
    turn.moves.clear();
    for (const bgs::Step& step : earlier) {
        bg::MoveRecord record;
        record.startingIndex = step.from;
        // Computed from the die and not taken from step.to, so a bearing off with a larger die
        // falls below 0: from 3 by 5 gives -2.
        record.endingIndex = step.from - step.die;
        record.amountOfMovesPlayed = 1;
        record.killed = step.hit;
        if (step.hit) record.killedIndexes.push_back({step.to, 0});
        turn.moves.push_back(record);
    }
    turn.left = static_cast<int>(dice.size());
    // Outside Long, a checker on the bar must enter before another one moves. The flag is worked
    // out once here and added to the client's answer below.
    const bool barFirst = side.variant() != bgs::Variant::Long && side.own(25) > 0;
    // After a double the list may hold the same die several times, and each occurrence is compared
    // and counted.
    for (const int die : dice) {
        for (int from = 1; from <= 25; ++from) {
            if (side.own(from) == 0) continue;
            ++out.checked;
            const bool server = bgs::StepRules::allowed(side, from, die, earlier, isPair);
            // The client keeps the bar-first rule in its highlighting, not in the engine.
            const bool client = bg::Rule::instance().getCurrentRule()->checkRule(turn.moves, from, die,
                                                                                 turn.board, 1, isPair) &&
                                (!barFirst || from == 25);
            // A mismatch is noted and the loop goes on, so one run collects the disagreements of
            // all positions.
            if (server != client)
                out.found << QStringLiteral(
                                 "%1, %2 earlier steps, step %3 by %4: server %5, client engine %6")
                                 .arg(describe(side))
                                 .arg(earlier.size())
                                 .arg(from)
                                 .arg(die)
                                 .arg(server ? "allows" : "refuses", client ? "allows" : "refuses");
        }
    }
}

void report(const Disagreements& result) {
    // An empty list of findings means something only if enough steps were compared. The message
    // then shows at most ten findings, to stay readable.
    EXPECT_GT(result.checked, 1000);
    EXPECT_TRUE(result.found.isEmpty()) << result.found.size() << " disagreements, the first ones:\n"
                                        << result.found.mid(0, 10).join(QLatin1Char('\n')).toStdString();
}

class RulesCrossCheckTest : public ::testing::TestWithParam<bgs::Variant> {};

// Positions from whole games of random legal play, step by step within each turn (so the
// head rule and the home-killer marks are checked too).
TEST_P(RulesCrossCheckTest, ServerAndClientAgreeOnEveryStepOfRandomGames) {
    const bgs::Variant variant = GetParam();
    // The variant's numeric value is used directly as the client's rule number, so the two
    // enumerations must keep matching values. It is set before the first compare(), which asks for
    // the current rule.
    bg::RuleEnum::setCurrentRule(static_cast<unsigned>(variant));
    TurnOfTheCheck turn;
    // A fixed seed gives the same games on every run, so a disagreement can be reproduced.
    sandbox::kit::RandomSource random(7);
    Disagreements result;
    for (int game = 0; game < 6; ++game) {
        bgs::Board board = bgs::Board::start(variant);
        bgs::Colour mover = bgs::Colour::White;
        // A game ends when one side has borne off 15 checkers; the limit of 400 turns ends one
        // that runs on without a winner.
        for (int ply = 0;
             ply < 400 && board.borneOff(bgs::Colour::White) < 15 && board.borneOff(bgs::Colour::Black) < 15;
             ++ply) {
            const int die1 = random.die();
            const int die2 = random.die();
            turn.die1 = die1;
            turn.die2 = die2;
            turn.steps = die1 == die2 ? 4 : 2;
            bgs::SideBoard side = bgs::SideBoard::from(board, mover, variant);
            // Planned once per turn from the untouched position; the steps of the chosen play are
            // applied to side only afterwards.
            const bgs::TurnPlanner planner(side, die1, die2);
            // A roll of 3 and 3 gives {3, 3, 3, 3}, and 5 and 2 gives {5, 2}.
            std::vector<int> dice = die1 == die2 ? std::vector<int>(4, die1) : std::vector<int>{die1, die2};
            std::vector<bgs::Step> earlier;
            // Also done when the roll allows no play, so both sides are compared on refusing every
            // step.
            compare(turn, side, earlier, dice, die1 == die2, result);
            if (!planner.plays().empty()) {
                const auto& play =
                    planner
                        .plays()[static_cast<size_t>(random.below(static_cast<int>(planner.plays().size())))];
                for (const bgs::Step& step : play) {
                    // After each step the position, the history and the dice move on together,
                    // since compare() needs all three to describe the same moment. Playing the 5
                    // of {5, 2} leaves {2} for the next comparison. One occurrence is erased per
                    // step, so a double counts down from four, and nothing is compared once no die
                    // is left.
                    side.apply(step.from, step.to, step.die);
                    earlier.push_back(step);
                    dice.erase(std::find(dice.begin(), dice.end(), step.die));
                    if (!dice.empty()) compare(turn, side, earlier, dice, die1 == die2, result);
                }
            }
            // The position is turned back into the shared board before the mover changes, because
            // side holds it as seen by the player who has just moved.
            board = side.toBoard();
            mover = bgs::other(mover);
        }
    }
    report(result);
}

INSTANTIATE_TEST_SUITE_P(Variants, RulesCrossCheckTest,
                         ::testing::Values(bgs::Variant::International, bgs::Variant::Long,
                                           bgs::Variant::Georgian),
                         [](const auto& info) { return bgs::variantName(info.param).toStdString(); });

// Positions from other games (start of a turn, the side to move and its dice), read under the
// International and the Georgian rules.
TEST(RulesCrossCheckSharedPositions, ServerAndClientAgreeOnTheSharedPositions) {
    QFile file(QStringLiteral(TURN_POSITIONS_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<std::pair<bgs::SideBoard, std::pair<int, int>>> positions;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        // The first field is the two dice as digits, such as "52". The roller= and opp= fields
        // each hold 25 counts separated by commas: points 1 to 24, then the bar.
        const QStringList fields = line.split(' ');
        QStringList roller, opponent;
        for (const QString& field : fields) {
            if (field.startsWith("roller=")) roller = field.mid(7).split(',');
            if (field.startsWith("opp=")) opponent = field.mid(4).split(',');
        }
        // A line without two dice or with an incomplete list is passed over; the minimum of
        // positions checked after the loop keeps too many such lines from going unnoticed.
        if (roller.size() != 25 || opponent.size() != 25 || fields[0].size() != 2) continue;
        // White to move in its own numbering; the opponent's point j is the mover's 25 - j.
        bgs::Board board;
        // Each side's counts are in its own numbering, so the opponent's point 6 is written to 25
        // - 6 = 19.
        for (int i = 1; i <= 24; ++i) {
            board.set(bgs::Colour::White, i, roller[i - 1].toInt());
            board.set(bgs::Colour::Black, 25 - i, opponent[i - 1].toInt());
        }
        board.set(bgs::Colour::White, 25, roller[24].toInt());
        board.set(bgs::Colour::Black, 25, opponent[24].toInt());
        int total = 0, opposing = 0;
        for (int i = 1; i <= 25; ++i)
            total += board.count(bgs::Colour::White, i), opposing += board.count(bgs::Colour::Black, i);
        // The file has no count of borne-off checkers, so place 0 gets what is missing from 15,
        // the bar included: 13 checkers on the board leave 2.
        board.set(bgs::Colour::White, 0, 15 - total);
        board.set(bgs::Colour::Black, 0, 15 - opposing);
        positions.push_back({bgs::SideBoard::from(board, bgs::Colour::White, bgs::Variant::International),
                             {fields[0].at(0).digitValue(), fields[0].at(1).digitValue()}});
    }
    ASSERT_GT(positions.size(), 100u);
    for (const bgs::Variant variant : {bgs::Variant::International, bgs::Variant::Georgian}) {
        SCOPED_TRACE(bgs::variantName(variant).toStdString());
        bg::RuleEnum::setCurrentRule(static_cast<unsigned>(variant));
        TurnOfTheCheck turn;
        // New for each variant, so report() applies its minimum and lists its findings for one
        // variant at a time, under the name given by the trace.
        Disagreements result;
        for (const auto& [international, dice] : positions) {
            // The stored position was read as International, so it is turned back into a board and
            // read again under the variant being checked.
            const bgs::SideBoard side =
                bgs::SideBoard::from(international.toBoard(), bgs::Colour::White, variant);
            turn.die1 = dice.first;
            turn.die2 = dice.second;
            turn.steps = dice.first == dice.second ? 4 : 2;
            // No step is made here, so a double lists its die just once: 4 and 4 gives {4}, 4 and
            // 2 gives {4, 2}. The isPair argument still tells both rule sets that it is a double.
            const std::vector<int> all = dice.first == dice.second
                                             ? std::vector<int>{dice.first}
                                             : std::vector<int>{dice.first, dice.second};
            compare(turn, side, {}, all, dice.first == dice.second, result);
        }
        report(result);
    }
}

}  // namespace
}  // namespace sandbox_test
