// The rules engine on 1,000 positions per variant: one highlight query (every distance of the
// roll checked for one hovered checker), a whole turn (every checker of the user hovered once),
// and one single-die check in bear-off positions beside one in the middle game (goal: no dearer).
// Positions: data/*-positions.txt (BenchPositions.h), the user being the side on roll.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"
#include "games/backgammon_game/calculations/ITurnState.h"
#include "games/backgammon_game/calculations/Rule.h"
#include "games/backgammon_game/enums/RuleEnum.h"
#include "BenchPositions.h"

namespace {

using bgbench::USER;

// One position at the start of the user's turn.
class Position : public bg::ITurnState {
public:
    explicit Position(const bgbench::PositionData& data)
        : die1(data.die1), die2(data.die2), steps(data.steps()), bearOff(data.isBearOff()),
          userPlaces(data.userPlaces()) {
        data.setUp(board);
    }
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
    bool bearOff = false;
    std::vector<bg::MoveRecord> moves;
    bg::CheckerBoard board;
    std::vector<int> userPlaces;  // places 1..25 holding the user's checkers
};

std::vector<std::unique_ptr<Position>> build(unsigned variant) {
    std::vector<std::unique_ptr<Position>> out;
    for (const bgbench::PositionData& data : bgbench::load(variant)) out.push_back(std::make_unique<Position>(data));
    return out;
}

const std::vector<std::unique_ptr<Position>>& positionsOf(unsigned variant) {
    static const auto georgian = build(bg::RuleEnum::GEORGIAN);
    static const auto international = build(bg::RuleEnum::EUROPEAN);
    static const auto longGame = build(bg::RuleEnum::LONG);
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

// One single-die check of every checker of the user, in bear-off positions (no checker of the
// user outside home) or in the middle game (the others): the cost of one check in each phase.
void singleDieChecks(benchmark::State& state, bool bearOff) {
    const auto variant = static_cast<unsigned>(state.range(0));
    const auto& positions = positionsOf(variant);
    if (positions.size() < 1000) {
        state.SkipWithError("positions missing");
        return;
    }
    bg::RuleEnum::setCurrentRule(variant);
    long checks = 0;
    long allowed = 0;
    for (auto _ : state) {
        for (const auto& p : positions) {
            if (p->bearOff != bearOff) continue;
            bg::CalculatorOfShortcutMoves::instance().setTurnState(p.get());
            for (int s : p->userPlaces) {
                allowed += bg::Rule::instance().checkRule(p->moves, s, p->die1, p->board, USER,
                                                          p->die1 == p->die2);
                ++checks;
            }
        }
        benchmark::ClobberMemory();
    }
    bg::CalculatorOfShortcutMoves::instance().setTurnState(nullptr);
    state.counters["allowed"] = static_cast<double>(allowed) / static_cast<double>(state.iterations());
    state.counters["per_check"] = benchmark::Counter(static_cast<double>(checks),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SingleDieCheckMiddleGame(benchmark::State& state) {
    singleDieChecks(state, false);
}
void BM_SingleDieCheckBearOff(benchmark::State& state) {
    singleDieChecks(state, true);
}

// 1 Georgian, 2 International, 3 Long.
BENCHMARK(BM_SingleDieCheckMiddleGame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SingleDieCheckBearOff)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HighlightQuery)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeTurn)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
