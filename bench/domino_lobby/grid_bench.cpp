// The domino lobby's open-tables list on the turned lobby screen at 1920 x 1080, dragged up and
// down over n rows: one frame is a finger move (which starts the list's scroll tween), one
// 16 ms step of the tween clock and the stage drawn. The frame must not cost more with more
// rows: 100 rows against 10,000 within 1.5x. Medians over repetitions.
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

link::Json tableRow(int id) {
    auto cell = [id](link::Json value) { return link::Json{{"value", std::move(value)}, {"TableId", id}}; };
    return link::Json{{"PlayerOne", cell("player" + std::to_string(id))}, {"PlayerTwo", cell("")},
                      {"Point", cell(175)}, {"GameAmount", cell(id % 200 + 0.5)}, {"Score", cell(3)},
                      {"RowInfo", cell(link::Json{{"TableId", id}, {"Status", false}})}, {"id", id}};
}

struct LobbyScene : bench_support::StageDrag {
    domlobby::ModelOfLobby model;
    domlobby::ViewContext context;
    std::shared_ptr<domlobby::LobbyView> view;

    explicit LobbyScene(int rows) {
        link::GameResourcesManager& store = link::GameResourcesManager::instance(link::ModuleId::DominoLobby);
        context.kit.texts = kit::LobbyTexts::of(store);
        context.store = &store;
        context.model = &model;
        view = std::make_shared<domlobby::LobbyView>(context);
        stage.addChild(view);
        view->showLobby();
        view->resize(kWidth, kHeight, 0);
        std::vector<link::Json> list;
        list.reserve(rows);
        for (int id = 1; id <= rows; ++id) list.push_back(tableRow(id));
        view->updateTablesGrid(list, 0);
        clock.advance(1000);
        pressOn(*view->lobby()->tablesGrid());
    }
};

void BM_DragFrameOverRows(benchmark::State& state) {
    bench_support::measureFrames<LobbyScene>(state, [](LobbyScene& scene) { scene.dragFrame(); });
}
BENCHMARK(BM_DragFrameOverRows)->Apply(bench_support::overRowCounts);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runQtBenchmarks(argc, argv);
}
