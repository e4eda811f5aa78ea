// The line-of-play geometry alone, at the 1920 x 1080 design: a whole line of 28 stones with a
// spinner and turned arms laid stone by stone, and the cost of the one stone added to a line of n
// stones (which must stay within linear growth in n).
#include <benchmark/benchmark.h>

#include <vector>

#include "games/domino_game/support/HandScript.h"

namespace {

using dom::test::ScriptedMove;

// A hand that lays all 28 stones and turns at least one arm.
const std::vector<ScriptedMove>& fullLine() {
    static const std::vector<ScriptedMove> moves = [] {
        for (unsigned seed = 1; seed < 10000; ++seed) {
            std::vector<ScriptedMove> m = dom::test::scriptHand(seed);
            if (m.size() != 28) continue;
            dom::TableLine line;
            for (const ScriptedMove& move : m) dom::test::play(line, move);
            const auto& c = line.geometry().counts();
            if (c.leftTurned || c.rightTurned || c.topTurned || c.bottomTurned) return m;
        }
        return std::vector<ScriptedMove>{};
    }();
    return moves;
}

dom::TableLine freshLine() {
    dom::TableLine line;
    line.geometry().setTableArea(QRectF(50, 130, 1620, 820));
    line.clearForNewHand();
    return line;
}

void BM_LayFullLine(benchmark::State& state) {
    const auto& moves = fullLine();
    if (moves.empty()) {
        state.SkipWithError("no 28-stone hand with a turned arm");
        return;
    }
    for (auto _ : state) {
        dom::TableLine line = freshLine();
        for (const ScriptedMove& m : moves) dom::test::play(line, m);
        benchmark::DoNotOptimize(line.geometry().zoomScale());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(moves.size()));
}
BENCHMARK(BM_LayFullLine);

// One stone added to a line of n stones already laid.
void BM_AddOneStone(benchmark::State& state) {
    const auto& moves = fullLine();
    const auto n = static_cast<size_t>(state.range(0));
    if (moves.size() <= n) {
        state.SkipWithError("hand too short");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        dom::TableLine line = freshLine();
        for (size_t i = 0; i < n; ++i) dom::test::play(line, moves[i]);
        state.ResumeTiming();
        dom::test::play(line, moves[n]);
        benchmark::DoNotOptimize(line.geometry().zoomScale());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AddOneStone)->DenseRange(3, 27, 4)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
