/*
 * Replays a table of positions against the rules engine and compares the answers as text. For one
 * line, targetsOf loads the roll, board, earlier moves and killer flags into a FakeTurnState,
 * selects the variant, asks checkRule about the mover's checkers at the distances of the roll, and
 * joins the allowed ones in the format of the targets column. The same FakeTurnState serves the
 * whole table, so a line has to overwrite what the one before it left behind.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QTextStream>

#include "games/backgammon_game/calculations/Rule.h"
#include "games/backgammon_game/enums/RuleEnum.h"
#include "games/backgammon_game/support/CountTableLine.h"
#include "games/backgammon_game/support/FakeTurnState.h"

// The count table: positions from random legal play with the legal targets of every checker of
// the side to move, written by an independent reading of the rules (data/generate_positions.py).
namespace {

using namespace bgtest;

// Sets the turn from the line and answers the same question for every checker of the mover.
QString targetsOf(const QHash<QString, QString>& f, FakeTurnState& turn) {
    const QStringList dice = f["dice"].split(',');
    turn.roll(dice[0].toInt(), dice[1].toInt(), f["initial"].toInt(), f["left"].toInt());
    turn.color = f["color"].toUInt();
    const QStringList places = f["board"].split(',');
    for (int i = 0; i < bg::CheckerBoard::PLACE_COUNT; ++i) {
        const QStringList p = places.value(i).split(':');
        turn.board.getCheckerPlaceOn(i).resetTo(p.value(0).toInt(), p.value(1).toUInt());
    }
    // The turn object is reused, so without this the moves of the previous line would count as
    // played in this one.
    turn.moves.clear();
    if (f["prev"] != "-") {
        for (const QString& record : f["prev"].split(',')) {
            // A record reads from/to/steps/hits, with dots between the hit places: "9/4/2/6.4" is
            // a two-step move from 9 to 4 that hit on 6 and 4. An empty last part yields no hits
            // and leaves killed false.
            const QStringList r = record.split('/');
            bg::MoveRecord m{r[0].toInt(), r[1].toInt(), r[2].toInt(), false, {}, {}};
            for (const QString& h : r[3].split('.', Qt::SkipEmptyParts))
                m.killedIndexes.push_back({h.toInt(), 0});
            m.killed = !m.killedIndexes.empty();
            turn.moves.push_back(m);
        }
    }
    if (f["killers"] != "-") {
        for (const QString& k : f["killers"].split(',')) {
            // The flag sits on the top checker itself, so the places must be filled before this
            // loop.
            turn.board.getCheckerPlaceOn(k.toInt()).getChecker()->isHomeKiller = true;
        }
    }
    bg::RuleEnum::setCurrentRule(f["variant"].toUInt());

    const bool isPair = turn.die1 == turn.die2;
    const std::vector<int> distances =
        bg::CalculatorOfShortcutMoves::instance().evaluateAmuntOfPlacesInAction();
    QStringList out;
    for (int s = 1; s <= 25; ++s) {
        if (turn.board.getCheckerPlaceOn(s).color() != turn.color) continue;
        QStringList allowed;
        for (int v : distances) {
            if (bg::Rule::instance().checkRule(turn.moves, s, v, turn.board, turn.color, isPair, false, false,
                                               false, true)) {
                const int t = s - v;
                // Targets at or below 0 are off the board and written as 27: from 3 with distance
                // 5, t is -2 and the text is "5=27".
                allowed << QString("%1=%2").arg(v).arg(t <= 0 ? 27 : t);
            }
        }
        // A checker without a legal target still writes its place, as in "13:".
        out << QString::number(s) + ":" + allowed.join(',');
    }
    return out.join(';');
}

TEST(RuleTargetsTest, EveryCheckerGetsTheTargetsOfTheCountTable) {
    QFile file(QStringLiteral(BG_TEST_DATA_DIR "/rule_targets.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
    QTextStream in(&file);
    int perVariant[4] = {0, 0, 0, 0};
    FakeTurnState turn;
    for (int lineNo = 1; !in.atEnd(); ++lineNo) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QHash<QString, QString> f = fieldsOf(line);
        SCOPED_TRACE("rule_targets.txt line " + std::to_string(lineNo));
        EXPECT_EQ(targetsOf(f, turn).toStdString(), f["targets"].toStdString());
        // The mask keeps the index within the four counters whatever number the line holds.
        ++perVariant[f["variant"].toInt() & 3];
    }
    // Guards against an empty or truncated table passing silently.
    EXPECT_GT(perVariant[bg::RuleEnum::GEORGIAN], 0);
    EXPECT_GT(perVariant[bg::RuleEnum::EUROPEAN], 0);
    EXPECT_GT(perVariant[bg::RuleEnum::LONG], 0);
}

}  // namespace
