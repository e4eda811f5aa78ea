// Frame time of the backgammon lobby's table list on its turned main screen at 1920 x 1080 while
// the player drags and flicks it: each frame moves the pointer (a drag step, or every eighth frame
// a release and a new press, which flicks), advances the clock one frame and renders the whole
// stage into an image. Rows: 100, 1,000 and 10,000 open tables.
// Target: the median frame with 10,000 rows at most 1.5 times the one with 100 rows.
// BM_RowChangeOverRows: one table event changes a row in view (its stake) and the stage is drawn;
// the same target. BM_ListBuildOverRows: the whole list given to the empty lobby and the stage
// drawn: the other lobbies' list builds are held to within 1.5 times this one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../support/QtBenchMain.h"
#include "../support/StageDrag.h"
#include "games/backgammon_lobby/controller/RowBodies.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/mediator/MediatorOfApplicationMob.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "games/backgammon_lobby/view/GameView.h"
#include "games/backgammon_lobby/view/GameViewGrids.h"
#include "kit/datagrid/Grid.h"
#include "platform/bus/Facade.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweens.h"
#include "support/ManualClock.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kFrameMs = 1000 / 60;

link::Json table(int id, const std::string& stake = "5.00 GEL") {
    return {{"id", id},
            {"TableId", id},
            {"Stake", stake},
            {"Type", id % 3 ? "Single" : "Series(5)"},
            {"Score", "x1"},
            {"Variation", "Long"},
            {"Speed", "Normal"},
            {"Rules", "D|B|"},
            {"Player1", {{"UserName", "player" + std::to_string(id)}}}};
}

// The lobby's main screen with n open tables in its list, and a pointer that scrolls it.
struct LobbyScene {
    testing_support::ManualClock clock;
    platform::Stage stage{kWidth, kHeight};
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::shared_ptr<bglobby::ModelOfLobby> lobby = std::make_shared<bglobby::ModelOfLobby>(1);
    std::shared_ptr<bglobby::MediatorOfApplicationMob> screen;
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
    kit::Grid* grid = nullptr;
    double y = 0;
    double direction = -1;
    int rows = 0;

    int changes = 0;

    explicit LobbyScene(int n) : rows(n) {
        platform::Facade& bus = platform::Facade::getInstance();
        bus.reset();
        bus.registerProxy(lobby);
        lobby->userBalance(100);
        stage.addChild(root);
        screen = std::make_shared<bglobby::MediatorOfApplicationMob>(root.get());
        bus.registerMediator(screen);
        build();
        grid = screen->gameView()->grids()->grid();
        // Start in the middle of the list, away from both ends.
        y = grid->visibleTop() + grid->visibleHeight() / 2;
        press();
        clock.advance(1000);
    }
    ~LobbyScene() {
        platform::Tweens::instance().killAllOf(root.get());
        platform::Facade::getInstance().reset();
    }

    void build() {
        std::vector<link::Json> records;
        records.reserve(static_cast<std::size_t>(rows));
        for (int i = 1; i <= rows; ++i) records.push_back(table(i));
        platform::Facade::getInstance().sendNotification(bglobby::Notifications::EVENT_NEW_TABLES_RECIEVED,
                                                         bglobby::TableRowsBody{std::move(records), true});
    }
    void empty() {
        platform::Facade::getInstance().sendNotification(bglobby::Notifications::EVENT_REMOVE_ALL_ROW);
    }
    void draw() {
        QPainter painter(&target);
        stage.render(painter, QRectF(0, 0, kWidth, kHeight));
    }
    void rowChange() {
        // The first rows stand in view: the changed one is redrawn on screen.
        const int index = ++changes % 10;
        platform::Facade::getInstance().sendNotification(
            bglobby::Notifications::EVENT_INVALIDATE_ROW,
            table(index + 1, std::to_string(changes % 500) + ".25 GEL"));
        draw();
    }

    QPointF at(double along) const { return grid->localToGlobal(QPointF(300, along)); }
    void press() {
        stage.pointerMove(at(y));
        stage.pointerDown(at(y));
    }

    void frame(int f) {
        if (f % 8 == 7) {
            // A quick release after a long pull flicks; the next press starts a new drag.
            stage.pointerUp(at(y));
            if (f % 64 == 63) direction = -direction;
            press();
        } else {
            y += direction * 40;
            stage.pointerMove(at(y));
        }
        clock.advance(kFrameMs);
        draw();
    }
};

void BM_TableListFrame(benchmark::State& state) {
    LobbyScene scene(static_cast<int>(state.range(0)));
    int f = 0;
    for (int i = 0; i < 8; ++i) scene.frame(f++);
    for (auto _ : state) scene.frame(f++);
    state.counters["rows"] = scene.grid->offerAmount();
    state.counters["rows_on_stage"] = scene.grid->rowArea()->numChildren();
}
BENCHMARK(BM_TableListFrame)
    ->ArgName("rows")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void BM_RowChangeOverRows(benchmark::State& state) {
    LobbyScene scene(static_cast<int>(state.range(0)));
    scene.stage.pointerUp(scene.at(scene.y));
    scene.clock.advance(1000);
    for (auto _ : state) {
        scene.rowChange();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
}
BENCHMARK(BM_RowChangeOverRows)->Apply(bench_support::overRowCounts);

// The lobby's main screen without rows, its list at hand.
struct EmptyLobbyScene : LobbyScene {
    explicit EmptyLobbyScene(int n) : LobbyScene(0) {
        rows = n;
        stage.pointerUp(at(y));
    }
};

void BM_ListBuildOverRows(benchmark::State& state) {
    bench_support::measureBuilds<EmptyLobbyScene>(
        state,
        [](EmptyLobbyScene& scene) {
            scene.build();
            scene.draw();
        },
        [](EmptyLobbyScene& scene) { scene.empty(); });
}
BENCHMARK(BM_ListBuildOverRows)->Apply(bench_support::overRowCounts);

double medianFrameMs(int rows) {
    LobbyScene scene(rows);
    int f = 0;
    for (int i = 0; i < 16; ++i) scene.frame(f++);
    std::vector<double> samples;
    QElapsedTimer timer;
    for (int i = 0; i < 200; ++i) {
        timer.start();
        scene.frame(f++);
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void printRatio() {
    const double few = medianFrameMs(100);
    const double many = medianFrameMs(10000);
    std::printf(
        "table list frame (median): %.2f ms with 100 rows, %.2f ms with 10,000 rows (ratio %.2f); target <= "
        "1.5\n",
        few, many, many / few);
}

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runQtBenchmarks(argc, argv, printRatio);
}
