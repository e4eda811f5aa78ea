// The line of play on screen at 1920 x 1080: a whole line of 28 stones with a spinner and turned
// arms laid, given its sprites and drawn (one frame of the table after the last stone), beside
// the geometry pass alone for the same line; and the cost of drawing after one more stone on a
// line of n stones, which must stay within linear growth in n. Medians over repetitions.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

#include "games/domino_game/support/HandScript.h"
#include "games/domino_game/view/LineOfPlayView.h"
#include "platform/display/Stage.h"
#include "support/ManualClock.h"

namespace {

using dom::test::ScriptedMove;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
const QRectF kArea(50, 175, 1290, 730);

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

struct LineScene {
    testing_support::ManualClock clock;
    platform::Stage stage{kWidth, kHeight};
    std::shared_ptr<dom::LineOfPlayView> view = std::make_shared<dom::LineOfPlayView>();
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
    dom::TableLine line;

    LineScene() {
        stage.setColor(0x1E5A3C);
        stage.addChild(view);
        line.geometry().setTableArea(kArea);
        line.clearForNewHand();
    }
    void lay(size_t count) {
        const auto& moves = fullLine();
        for (size_t i = 0; i < count && i < moves.size(); ++i) dom::test::play(line, moves[i]);
    }
    void draw() {
        view->layOut(line.geometry());
        QPainter painter(&target);
        stage.render(painter, QRectF(0, 0, kWidth, kHeight));
    }
};

// Laying the 28 stones, the sprites and one frame.
void BM_LayAndDrawFullLine(benchmark::State& state) {
    if (fullLine().empty()) {
        state.SkipWithError("no 28-stone hand with a turned arm");
        return;
    }
    for (auto _ : state) {
        LineScene scene;
        scene.lay(28);
        scene.draw();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}
BENCHMARK(BM_LayAndDrawFullLine)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The geometry pass of the same line, without sprites or drawing.
void BM_GeometryOfFullLine(benchmark::State& state) {
    for (auto _ : state) {
        dom::TableLine line;
        line.geometry().setTableArea(kArea);
        line.clearForNewHand();
        for (const ScriptedMove& m : fullLine()) dom::test::play(line, m);
        benchmark::DoNotOptimize(line.geometry().zoomScale());
    }
}
BENCHMARK(BM_GeometryOfFullLine)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame of the full line once it stands: what every later frame of the hand costs.
void BM_FrameOfFullLine(benchmark::State& state) {
    LineScene scene;
    scene.lay(28);
    scene.draw();
    for (auto _ : state) {
        QPainter painter(&scene.target);
        scene.stage.render(painter, QRectF(0, 0, kWidth, kHeight));
    }
}
BENCHMARK(BM_FrameOfFullLine)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One more stone on a line of n: laid, given its sprite and drawn.
void BM_AddOneStoneAndDraw(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    if (fullLine().size() <= n) {
        state.SkipWithError("hand too short");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<LineScene>();
        scene->lay(n);
        scene->draw();
        state.ResumeTiming();
        dom::test::play(scene->line, fullLine()[n]);
        scene->draw();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AddOneStoneAndDraw)->DenseRange(3, 27, 8)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
