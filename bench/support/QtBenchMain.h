#pragma once

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <functional>

namespace bench_support {

// The main() of a benchmark that draws with Qt: the offscreen platform unless QT_QPA_PLATFORM
// names another, a QApplication, then the benchmarks; afterRun (e.g. a printed ratio) runs
// before the benchmark library shuts down.
inline int runQtBenchmarks(int argc, char** argv, const std::function<void()>& afterRun = {}) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (afterRun) afterRun();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_support
