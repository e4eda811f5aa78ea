// The card game's open-tables list on the turned lobby screen at 1920 x 1080, over n rows.
// BM_DragFrameOverRows: one frame is a finger move (which starts the list's scroll tween), one
// 16 ms step of the tween clock and the stage drawn; the frame must not cost more with more rows:
// 100 rows against 10,000 within 1.5x. BM_RowChangeOverRows: one row's stake changed, handed to
// the screen as the lobby's manager does after a table event, and the stage drawn; the same goal.
// BM_TournamentDragFrameOverRows and BM_TournamentChangeOverRows: the same two on the tournaments
// list (the lobby's tournament mode), with the same goals. BM_ListBuildOverRows: the whole table
// list given to the empty lobby and the stage drawn; 10,000 rows within 1.5x of the backgammon
// lobby's list (bench_bglobby_grid).
// Medians over repetitions.
// Usage: bench_bura_lobby_grid [benchmark options]   (offscreen or under Xvfb)
#include <benchmark/benchmark.h>


#include <memory>
#include <string>
#include <vector>

#include "../support/QtBenchMain.h"
#include "../support/StageDrag.h"
#include "games/bura/lobbyview/Lobby.h"
#include "games/bura/lobbyview/LobbyView.h"
#include "games/bura/lobbyview/TablesGrid.h"
#include "games/bura/lobbyview/TournamentsGrid.h"
#include "games/bura/view/message/KitSettings.h"
#include "kit/lobbyview/Tabs.h"
#include "link/resources/ResourcesManager.h"
#include "platform/display/TextField.h"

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

link::Json tournamentRow(int id, int players) {
    return link::Json{{"TournamentId", id},
                      {"Name", "Tournament " + std::to_string(id)},
                      {"State", 2},
                      {"Type", id % 2 ? 1 : 2},
                      {"GameType", id % 2 ? 1 : 2},
                      {"StartDate", "2026-12-31 21:00"},
                      {"RegistrationStartDate", "2026-12-01 10:00"},
                      {"BuyIn", 1},
                      {"Fee", 0.1},
                      {"Price", players},
                      {"CurrentPlayerCount", players},
                      {"MaxPlayerCount", 64}};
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
        view->tableChanged(rows[index]);
        draw();
    }
};

// The lobby screen without rows, its list at hand.
struct EmptyLobbyScene : LobbyScene {
    explicit EmptyLobbyScene(int count) : LobbyScene(0) {
        for (int id = 1; id <= count; ++id) rows.push_back(tableRow(id, id % 200 + 0.5));
        stage.pointerUp(finger);
    }
};

// The lobby in its tournament mode (its third mode tab tapped) over the tournaments list.
struct TournamentScene : bench_support::StageDrag {
    static constexpr int kTournamentMode = 2;

    kit::LobbyKitSettings settings = bura::KitSettings::over(link::ResourcesManager::instance());
    std::shared_ptr<bura::LobbyView> view;
    std::vector<link::Json> rows;

    explicit TournamentScene(int count) {
        view = std::make_shared<bura::LobbyView>(settings);
        stage.addChild(view);
        view->showLobby();
        view->resize(kWidth, kHeight, 0);
        const QPointF tab = view->lobby()->modeTabs()->getTab(kTournamentMode)->getBounds(&stage).center();
        stage.pointerDown(tab);
        stage.pointerUp(tab);
        rows.reserve(count);
        for (int id = 1; id <= count; ++id) rows.push_back(tournamentRow(id, id % 50));
        view->tournamentsChanged(rows);
        clock.advance(1000);
        pressOn(*view->lobby()->tournamentsGrid());
    }
    void rowChange() {
        // A place taken in one of the tournaments in view.
        const int index = ++moves % 10;
        rows[index] = tournamentRow(index + 1, moves % 64);
        view->tournamentChanged(rows[index]);
        draw();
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
            scene.view->tablesChanged(scene.rows);
            scene.draw();
        },
        [](EmptyLobbyScene& scene) { scene.view->tablesChanged({}); });
}
BENCHMARK(BM_ListBuildOverRows)->Apply(bench_support::overRowCounts);

void BM_TournamentDragFrameOverRows(benchmark::State& state) {
    bench_support::measureFrames<TournamentScene>(state, [](TournamentScene& scene) { scene.dragFrame(); });
}
BENCHMARK(BM_TournamentDragFrameOverRows)->Apply(bench_support::overRowCounts);

void BM_TournamentChangeOverRows(benchmark::State& state) {
    bench_support::measureFrames<TournamentScene>(state, [](TournamentScene& scene) { scene.rowChange(); });
}
BENCHMARK(BM_TournamentChangeOverRows)->Apply(bench_support::overRowCounts);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runQtBenchmarks(argc, argv);
}
