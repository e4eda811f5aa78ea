// Peak resident memory (VmHWM) of one process that opens every game module one after the other
// from the icon panel, lets each run for a few seconds against the sandbox servers and goes back
// to the icon panel (target: under 150 MB). The sandbox servers run in the same process, so the
// resident memory once they started, before the launcher, is reported beside it.
// Run a Release build for the figure; the sanitizers' shadow memory is counted otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include "../support/QtBenchMain.h"
#include "AllModulesTour.h"
#include "games/bura/game/controller/StartupCommand.h"

namespace {

// A field of /proc/self/status in MB ("VmHWM", "VmRSS"), 0 where it is unreadable.
double statusMb(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith(field + ':')) continue;
        return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

void BM_AllModulesPeakMemory(benchmark::State& state) {
    double beforeAppMb = 0;
    for (auto _ : state) {
        e2e::AllModulesTour tour;
        QString error;
        if (!tour.startServers(&error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        beforeAppMb = statusMb("VmRSS");
        if (!tour.startApp(&error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        tour.settle(1000);
        for (const e2e::AllModulesTour::Module& module : e2e::AllModulesTour::modules()) {
            if (!tour.open(module, 5000, &error) || !tour.leave(&error)) {
                state.SkipWithError(error.toStdString().c_str());
                return;
            }
            tour.settle(1000);
        }
        tour.stop();
        bura::StartupCommand::viewBuilder() = {};
    }
    state.counters["peak_MB"] = statusMb("VmHWM");
    state.counters["before_app_MB"] = beforeAppMb;
}
BENCHMARK(BM_AllModulesPeakMemory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runQtBenchmarks(argc, argv);
}
