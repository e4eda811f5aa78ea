#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>

#include <benchmark/benchmark.h>

#include "platform/display/Stage.h"
#include "support/ManualClock.h"

namespace bench_support {

// A 1920 x 1080 stage drawn into an image, with a finger held on a list and moved back and forth
// a frame at a time: each frame is one finger move, one 16 ms step of the tween clock and the
// stage drawn. Scenes derive from it, so the clock and the stage outlive their views.
struct StageDrag {
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    testing_support::ManualClock clock;
    platform::Stage stage{kWidth, kHeight};
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
    QPointF finger;
    double step = -12;
    int moves = 0;

    // Puts the finger down in the middle of the list's rows, below its header, and draws.
    template <typename List>
    void pressOn(List& list) {
        const double top = list.headerBottom();
        finger = list.localToGlobal({list.storedWidth() / 2, top + (list.storedHeight() - top) / 2});
        stage.pointerDown(finger);
        draw();
    }
    void dragFrame() {
        // Back and forth over a stretch of the list, so that every frame scrolls.
        if (++moves % 40 == 0) step = -step;
        finger += QPointF(step, 0);
        stage.pointerMove(finger);
        clock.advance(16);
        draw();
    }
    void draw() {
        QPainter painter(&target);
        stage.render(painter, QRectF(0, 0, kWidth, kHeight));
    }
};

// A list's benchmark at 100, 1,000 and 10,000 rows, in milliseconds, five times each.
inline void overRowCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100)
        ->Arg(1000)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

// The frames of a scene made with the benchmark's row count: `frame` is one frame's work on it.
template <typename Scene, typename Frame>
void measureFrames(benchmark::State& state, Frame frame) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        frame(scene);
        benchmark::DoNotOptimize(scene.target.constBits());
    }
    state.SetComplexityN(state.range(0));
}

// A list built from nothing: each iteration gives the scene's whole list of the benchmark's row
// count and draws the stage (`build`); `empty` takes the rows away again outside the timing.
template <typename Scene, typename Build, typename Empty>
void measureBuilds(benchmark::State& state, Build build, Empty empty) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        build(scene);
        benchmark::DoNotOptimize(scene.target.constBits());
        state.PauseTiming();
        empty(scene);
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace bench_support
