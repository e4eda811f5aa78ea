// The card game's open-tables list on the turned lobby screen at 1920 x 1080, over n rows.
// BM_DragFrameOverRows: one frame is a finger move (which starts the list's scroll tween), one
// 16 ms step of the tween clock and the stage drawn; the frame must not cost more with more rows:
// 100 rows against 10,000 within 1.5x. BM_RowChangeOverRows: the lobby's whole list given again
// with one row's stake changed, as after a table event, and the stage drawn; the list keeps its
// rows and redraws the one, so 10,000 rows must stay within one 16 ms frame.
// Medians over repetitions.
// Usage: bench_bura_lobby_grid [benchmark options]   (offscreen or under Xvfb)
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>
#include <string>
#include <vector>

#include "games/bura/lobbyview/Lobby.h"
#include "games/bura/lobbyview/LobbyView.h"
#include "games/bura/lobbyview/TablesGrid.h"
#include "games/bura/view/message/KitSettings.h"
#include "../support/StageDrag.h"
#include "link/resources/ResourcesManager.h"

namespace {

link::Json tableRow(int id, double bet) {
    return link::Json{{"RowInfo", {{"TableId", id}, {"Status", false}}},
                      {"Player1", {{"UserName", "player" + std::to_string(id)}}},
                      {"Player2", {{"UserName", ""}}},
                      {"Score", {{"Text", "5"}}},
                      {"Bet", {{"Text", std::to_string(bet)}}},
                      {"ThreeOfAKind", {{"Text", id % 2 ? "true" : "false"}}},
                      {"Option", {{"Text", id % 3 ? "false" : "true"}}}};
}

struct LobbyScene : bench_support::StageDrag {
    kit::LobbyKitSettings settings = bura::KitSettings::over(link::ResourcesManager::instance());
    std::shared_ptr<bura::LobbyView> view;
    std::vector<link::Json> rows;

    explicit LobbyScene(int count) {
        view = std::make_shared<bura::LobbyView>(settings);
        stage.addChild(view);
        view->showLobby();
        view->resize(kWidth, kHeight, 0);
        rows.reserve(count);
        for (int id = 1; id <= count; ++id) rows.push_back(tableRow(id, id % 200 + 0.5));
        view->tablesChanged(rows);
        clock.advance(1000);
        pressOn(*view->lobby()->tablesGrid());
    }
    void rowChange() {
        // The first rows stand in view: the changed one is redrawn on screen.
        const int index = ++moves % 10;
        rows[index] = tableRow(index + 1, moves % 500 + 0.25);
        view->tablesChanged(rows);
        draw();
    }
};

void BM_DragFrameOverRows(benchmark::State& state) {
    bench_support::measureFrames<LobbyScene>(state, [](LobbyScene& scene) { scene.dragFrame(); });
}
BENCHMARK(BM_DragFrameOverRows)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RowChangeOverRows(benchmark::State& state) {
    bench_support::measureFrames<LobbyScene>(state, [](LobbyScene& scene) { scene.rowChange(); });
}
BENCHMARK(BM_RowChangeOverRows)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
