// The rules engine on 1,000 positions per variant: one highlight query (every distance of the
// roll checked for one hovered checker) and a whole turn (every checker of the user hovered once).
// Positions: data/*-positions.txt, the user being the side on roll.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <memory>
#include <vector>

#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"
#include "games/backgammon_game/calculations/ITurnState.h"
#include "games/backgammon_game/calculations/Rule.h"
#include "games/backgammon_game/enums/RuleEnum.h"

namespace {

constexpr unsigned USER = 1;
constexpr unsigned OPPONENT = 2;

// One position at the start of the user's turn.
class Position : public bg::ITurnState {
public:
    int dice1() const override { return die1; }
    int dice2() const override { return die2; }
    int amountOfMoves() const override { return steps; }
    int initialAmountOfMoves() const override { return steps; }
    bool isDice1Played() const override { return false; }
    bool isDice2Played() const override { return false; }
    const std::vector<bg::MoveRecord>& movesForUndo() const override { return moves; }
    const bg::CheckerBoard& virtualBoard() const override { return board; }
    unsigned userColor() const override { return USER; }

    int die1 = 0;
    int die2 = 0;
    int steps = 0;
    std::vector<bg::MoveRecord> moves;
    bg::CheckerBoard board;
    std::vector<int> userPlaces;  // places 1..25 holding the user's checkers
};

// The opponent's own point q in the user's numbering.
int opponentPlace(unsigned variant, int q) {
    if (variant == bg::RuleEnum::LONG) return q <= 12 ? q + 12 : q - 12;
    return 25 - q;
}

std::vector<int> counts(const QString& field) {
    std::vector<int> out;
    for (const QString& n : field.mid(field.indexOf('=') + 1).split(',')) out.push_back(n.toInt());
    return out;
}

// Lines: [position key] dice [...] roller=25 counts opp=25 counts (points 1..24, then the bar).
std::vector<std::unique_ptr<Position>> load(unsigned variant, const char* file) {
    std::vector<std::unique_ptr<Position>> positions;
    QFile in(QStringLiteral(BG_BENCH_DATA_DIR "/") + file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return positions;
    QTextStream stream(&in);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        QString dice;
        std::vector<int> roller;
        std::vector<int> opp;
        for (const QString& f : fields) {
            if (f.startsWith("roller="))
                roller = counts(f);
            else if (f.startsWith("opp="))
                opp = counts(f);
            else if (f.size() == 2 && f[0].isDigit() && f[1].isDigit())
                dice = f;
        }
        if (roller.size() != 25 || opp.size() != 25 || dice.isEmpty()) continue;
        auto p = std::make_unique<Position>();
        p->die1 = dice[0].digitValue();
        p->die2 = dice[1].digitValue();
        p->steps = p->die1 == p->die2 ? 4 : 2;
        int userLeft = 15;
        int oppLeft = 15;
        for (int i = 0; i < 24; ++i) {
            if (roller[i] > 0) p->board.getCheckerPlaceOn(i + 1).resetTo(roller[i], USER);
            if (opp[i] > 0)
                p->board.getCheckerPlaceOn(opponentPlace(variant, i + 1)).resetTo(opp[i], OPPONENT);
            userLeft -= roller[i];
            oppLeft -= opp[i];
        }
        if (roller[24] > 0) p->board.getCheckerPlaceOn(bg::CheckerBoard::USER_BAR).resetTo(roller[24], USER);
        if (opp[24] > 0)
            p->board.getCheckerPlaceOn(bg::CheckerBoard::OPPONENT_BAR).resetTo(opp[24], OPPONENT);
        userLeft -= roller[24];
        oppLeft -= opp[24];
        if (userLeft > 0) p->board.getCheckerPlaceOn(bg::CheckerBoard::USER_TRAY).resetTo(userLeft, USER);
        if (oppLeft > 0)
            p->board.getCheckerPlaceOn(bg::CheckerBoard::OPPONENT_TRAY).resetTo(oppLeft, OPPONENT);
        for (int s = 1; s <= 25; ++s) {
            if (p->board.getCheckerPlaceOn(s).color() == USER) p->userPlaces.push_back(s);
        }
        positions.push_back(std::move(p));
    }
    return positions;
}

const std::vector<std::unique_ptr<Position>>& positionsOf(unsigned variant) {
    static const auto georgian = load(bg::RuleEnum::GEORGIAN, "georgian-positions.txt");
    static const auto international = load(bg::RuleEnum::EUROPEAN, "international-positions.txt");
    static const auto longGame = load(bg::RuleEnum::LONG, "long-positions.txt");
    return variant == bg::RuleEnum::GEORGIAN ? georgian
           : variant == bg::RuleEnum::LONG   ? longGame
                                             : international;
}

// The highlight query of one hovered checker: every distance of the roll, as the board model asks.
int highlightQuery(const Position& p, int start) {
    const bool isPair = p.die1 == p.die2;
    int allowed = 0;
    for (int distance : bg::CalculatorOfShortcutMoves::instance().evaluateAmuntOfPlacesInAction()) {
        allowed += bg::Rule::instance().checkRule(p.moves, start, distance, p.board, USER, isPair, false,
                                                  false, false, true);
    }
    return allowed;
}

void runQueries(benchmark::State& state, bool wholeTurn) {
    const auto variant = static_cast<unsigned>(state.range(0));
    const auto& positions = positionsOf(variant);
    if (positions.size() < 1000) {
        state.SkipWithError("positions missing");
        return;
    }
    bg::RuleEnum::setCurrentRule(variant);
    auto& calculator = bg::CalculatorOfShortcutMoves::instance();
    long queries = 0;
    long targets = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < positions.size(); ++i) {
            const Position& p = *positions[i];
            if (p.userPlaces.empty()) continue;
            calculator.setTurnState(&p);
            if (wholeTurn) {
                for (int s : p.userPlaces) {
                    targets += highlightQuery(p, s);
                    ++queries;
                }
            } else {
                targets += highlightQuery(p, p.userPlaces[i % p.userPlaces.size()]);
                ++queries;
            }
        }
        benchmark::ClobberMemory();
    }
    calculator.setTurnState(nullptr);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["queries"] = static_cast<double>(queries) / iterations;
    state.counters["allowed"] = static_cast<double>(targets) / iterations;
    // Seconds per unit: per hovered checker, or per whole turn.
    state.counters[wholeTurn ? "per_turn" : "per_query"] = benchmark::Counter(
        wholeTurn ? static_cast<double>(positions.size()) : static_cast<double>(queries) / iterations,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HighlightQuery(benchmark::State& state) {
    runQueries(state, false);
}
void BM_WholeTurn(benchmark::State& state) {
    runQueries(state, true);
}

// 1 Georgian, 2 International, 3 Long.
BENCHMARK(BM_HighlightQuery)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeTurn)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
