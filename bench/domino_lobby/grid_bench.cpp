// The domino lobby's open-tables list on the turned lobby screen at 1920 x 1080, over n rows.
// BM_DragFrameOverRows: one frame is a finger move (which starts the list's scroll tween), one
// 16 ms step of the tween clock and the stage drawn; the frame must not cost more with more rows:
// 100 rows against 10,000 within 1.5x. BM_RowChangeOverRows: one table event changes a row in
// view (its stake), as the lobby's mediator hands it to the screen, and the stage drawn; the same
// goal. BM_ListBuildOverRows: the whole list given to an empty lobby and the stage drawn; 10,000
// rows within 1.5x of the backgammon lobby's list (bench_bglobby_grid). Medians over repetitions.
// Usage: bench_domlobby_grid [benchmark options]   (offscreen or under Xvfb)
#include <benchmark/benchmark.h>


#include <memory>
#include <vector>

#include "games/domino_lobby/model/ModelOfLobby.h"
#include "games/domino_lobby/view/Lobby.h"
#include "games/domino_lobby/view/LobbyView.h"
#include "games/domino_lobby/view/TablesGrid.h"
#include "../support/QtBenchMain.h"
#include "../support/StageDrag.h"
#include "link/resources/GameResourcesManager.h"

namespace {

link::Json tableRow(int id, double stake) {
    auto cell = [id](link::Json value) { return link::Json{{"value", std::move(value)}, {"TableId", id}}; };
    return link::Json{{"PlayerOne", cell("player" + std::to_string(id))}, {"PlayerTwo", cell("")},
                      {"Point", cell(175)}, {"GameAmount", cell(stake)}, {"Score", cell(3)},
                      {"RowInfo", cell(link::Json{{"TableId", id}, {"Status", false}})}, {"id", id}};
}

struct LobbyScene : bench_support::StageDrag {
    domlobby::ModelOfLobby model;
    domlobby::ViewContext context;
    std::shared_ptr<domlobby::LobbyView> view;
    std::vector<link::Json> list;

    explicit LobbyScene(int rows) {
        link::GameResourcesManager& store = link::GameResourcesManager::instance(link::ModuleId::DominoLobby);
        context.kit.texts = kit::LobbyTexts::of(store);
        context.store = &store;
        context.model = &model;
        view = std::make_shared<domlobby::LobbyView>(context);
        stage.addChild(view);
        view->showLobby();
        view->resize(kWidth, kHeight, 0);
        list.reserve(rows);
        for (int id = 1; id <= rows; ++id) list.push_back(tableRow(id, id % 200 + 0.5));
        build();
        clock.advance(1000);
        pressOn(*view->lobby()->tablesGrid());
    }
    void build() { view->updateTablesGrid(list, 0); }
    void rowChange() {
        // The first rows stand in view: the changed one is redrawn on screen.
        const int index = ++moves % 10;
        view->updateTable(tableRow(index + 1, moves % 500 + 0.25));
        draw();
    }
};

// The lobby screen without rows, its list at hand.
struct EmptyLobbyScene : LobbyScene {
    explicit EmptyLobbyScene(int rows) : LobbyScene(0) {
        for (int id = 1; id <= rows; ++id) list.push_back(tableRow(id, id % 200 + 0.5));
        stage.pointerUp(finger);
    }
};

void BM_DragFrameOverRows(benchmark::State& state) {
    bench_support::measureFrames<LobbyScene>(state, [](LobbyScene& scene) { scene.dragFrame(); });
}
BENCHMARK(BM_DragFrameOverRows)->Apply(bench_support::overRowCounts);

void BM_RowChangeOverRows(benchmark::State& state) {
    bench_support::measureFrames<LobbyScene>(state, [](LobbyScene& scene) { scene.rowChange(); });
}
BENCHMARK(BM_RowChangeOverRows)->Apply(bench_support::overRowCounts);

void BM_ListBuildOverRows(benchmark::State& state) {
    bench_support::measureBuilds<EmptyLobbyScene>(
        state,
        [](EmptyLobbyScene& scene) {
            scene.build();
            scene.draw();
        },
        [](EmptyLobbyScene& scene) { scene.view->updateTablesGrid({}, 0); });
}
BENCHMARK(BM_ListBuildOverRows)->Apply(bench_support::overRowCounts);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runQtBenchmarks(argc, argv);
}
