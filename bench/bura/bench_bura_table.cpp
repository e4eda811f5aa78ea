// The card table screen at 1920 x 1080 while cards move: a five-card deal with the trump card,
// then the rival's three cards and the player's answer flying to the table. Each iteration is one
// frame: the clock moves 16 ms and the whole stage is drawn. The median frame time is the figure;
// the counter "moving" reports how many cards were in flight on an average frame, so a change in
// the animation shows beside the time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>

#include "../support/QtBenchMain.h"
#include "games/bura/game/enums/CardEnums.h"
#include "games/bura/view/Card.h"
#include "games/bura/view/CardsTable.h"
#include "games/bura/view/PlayerCards.h"
#include "games/bura/view/TableView.h"
#include "platform/display/Stage.h"
#include "support/ManualClock.h"

namespace {

using bura::Card;
using bura::CardEnums;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrameMs = 16;

struct TableScene {
    testing_support::ManualClock clock;
    platform::Stage stage{kWidth, kHeight};
    std::shared_ptr<bura::TableView> view = std::make_shared<bura::TableView>();
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
    int step = 0;

    TableScene() {
        stage.addChild(view);
        view->resize(kWidth, kHeight, 0);
        view->setNames(QStringLiteral("player1"), QStringLiteral("sandbox"));
        view->setBalance(QStringLiteral("1000.00"));
        view->showButtons({9, 10, 2});
        view->startTimer(true, 30, 30);
    }
    bura::CardsTable& cards() const { return *view->cardsTable(); }

    // Starts the next movement of the cycle: deal, the rival's lead, the answer, the trick.
    void nextMove() {
        bura::CardsArea& area = view->cardsArea();
        switch (step++ % 4) {
            case 0:
                area.reset();
                view->cardsReset(false);
                area.addTrumpCard(CardEnums::getCardID("D0A"));
                view->trumpShown();
                area.newHand(CardEnums::getCardIDs({"H09", "S10", "D0Q", "C06", "H0A"}), 20);
                view->cardsDealt();
                break;
            case 1: {
                const QList<int> lead = CardEnums::getCardIDs({"H06", "C07", "S08"});
                area.moveRivalCardsToTable(lead);
                view->rivalCardsToTable(lead, true);
                break;
            }
            case 2:
                for (const QString& code :
                     {QStringLiteral("H09"), QStringLiteral("D0Q"), QStringLiteral("S10")})
                    area.choose(code);
                view->playerCardsToTable(area.movePlayerCardsToTable(), true);
                break;
            default:
                area.playerWon();
                view->trickTaken(true);
                break;
        }
    }
    int moving() const {
        int n = 0;
        for (const bura::PlayerCards* pool : {cards().playerPool(), cards().rivalPool()})
            for (const Card* c : pool->allCards()) n += c->animating() ? 1 : 0;
        return n;
    }
    void frame() {
        clock.advance(kFrameMs);
        QPainter painter(&target);
        stage.render(painter, QRectF(0, 0, kWidth, kHeight));
    }
};

void BM_FrameWhileCardsMove(benchmark::State& state) {
    TableScene scene;
    scene.nextMove();
    int frames = 0;
    long inFlight = 0;
    for (auto _ : state) {
        // A new movement once the last one has landed (about a second of frames each).
        if (++frames % 60 == 0) scene.nextMove();
        scene.frame();
        inFlight += scene.moving();
        benchmark::DoNotOptimize(scene.target.constBits());
    }
    state.counters["moving"] = benchmark::Counter(static_cast<double>(inFlight) / std::max(1, frames));
}
BENCHMARK(BM_FrameWhileCardsMove)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(240)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runQtBenchmarks(argc, argv);
}
