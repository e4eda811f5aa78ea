// Frame time of the backgammon table's board at 1920 x 1080 against a plain QPainter drawing of
// the same art: the board, all 30 checkers of the starting position, two dice at rest and one
// checker dragged by the pointer, which moves a pixel every frame. Both sides render the whole
// stage into an image. Also counts the frames a window would draw while nothing moves (the
// stage's revision changing), over one second after everything settled.
// Targets: ratio board / plain at most 1.3; no frame drawn while nothing moves.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "../support/QtBenchMain.h"
#include "games/backgammon_game/mediator/MediatorOfGameBoard.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfCheckerPlace.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "games/backgammon_game/model/ModelOfUser.h"
#include "games/backgammon_game/view/board/Dice.h"
#include "games/backgammon_game/view/board/ViewOfChecker.h"
#include "games/backgammon_game/view/board/ViewOfGameBoard.h"
#include "platform/bus/Facade.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/sound/FakeSoundPlayer.h"
#include "support/ManualClock.h"

namespace {

// Draws one backgammon position in two ways and times each. BoardScene drives the real models,
// mediator and view through the shared Facade and Config objects, so only one may be alive at a
// time. PlainScene copies the geometry out of a BoardScene once, after pickUp(), and from then on
// draws without it. Both offer frame(int), where the parity of the number picks the direction of
// the one-pixel step, so callers pass consecutive numbers. The benchmarks time each side alone,
// and printRatio() times them in alternating rounds to compare medians.
constexpr int kWidth = 1920, kHeight = 1080;
// Where the table's layout puts the board on a 1920 x 1080 stage (design scale 1).
constexpr double kBoardX = 60, kBoardY = 140, kBoardScale = 1.0;
// Integer division gives 16 ms, so 60 of these steps advance the clock by 960 ms.
constexpr int kFrameMs = 1000 / 60;

// Each entry reads "count:colour", with "0:0" for an empty place. Each colour adds up to 15: 2 + 5
// + 3 + 5.
const QStringList kStart = [] {
    QStringList layout;
    for (int i = 0; i < 28; ++i) layout << QStringLiteral("0:0");
    layout[24] = "2:1";
    layout[13] = "5:1";
    layout[8] = "3:1";
    layout[6] = "5:1";
    layout[1] = "2:2";
    layout[12] = "5:2";
    layout[17] = "3:2";
    layout[19] = "5:2";
    return layout;
}();

// The board on a stage as the table shows it, with a checker held by the pointer.
struct BoardScene {
    testing_support::ManualClock clock;
    platform::FakeSoundPlayer sounds;
    platform::Stage stage{kWidth, kHeight};
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::shared_ptr<bg::ModelOfGame> game = std::make_shared<bg::ModelOfGame>();
    std::shared_ptr<bg::ModelOfGameBoard> board = std::make_shared<bg::ModelOfGameBoard>();
    std::shared_ptr<bg::ViewOfGameBoard> view;
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};
    QPointF pointer;

    // The order matters: the bus is emptied of earlier registrations first, and the models and
    // Config's main sprite are in place before the view and its mediator are created. The last
    // clock step gives anything timed that the setup started a second to finish before measuring.
    BoardScene() {
        platform::Facade& bus = platform::Facade::getInstance();
        bus.reset();
        bus.registerProxy(game);
        bus.registerProxy(board);
        game->currentUser()->setColor(1);
        game->opponentUser()->setColor(2);
        game->setGameType(2);
        stage.setColor(0x1E3A2C);
        stage.addChild(root);
        bg::Config::instance().main = root.get();
        view = std::make_shared<bg::ViewOfGameBoard>();
        view->setPosition(kBoardX, kBoardY);
        view->setScale(kBoardScale);
        root->addChild(view);
        bus.registerMediator(std::make_shared<bg::MediatorOfGameBoard>(view));
        view->setNewCheckerAlignment(kStart);
        board->setDice1(5);
        board->setDice2(3);
        board->setAmountOfMoves(2);
        board->setInitialAmountOfMoves(2);
        board->setIsCurrentUsersTurn(true);
        view->drawDices(true);
        clock.advance(1000);
    }
    // Runs before the members are destroyed, so the bus is reset while the view and models still
    // exist, and Config does not keep a raw pointer to a root that is about to go.
    ~BoardScene() {
        platform::Facade::getInstance().reset();
        bg::Config::instance().main = nullptr;
    }

    // Presses on the centre of a checker on place 13: 35 is half of its 70-pixel side. That place
    // must hold a ViewOfChecker, which kStart ensures with "5:1"; a checker of another type would
    // make the reference cast throw.
    void pickUp() {
        const bg::ViewOfChecker& top = dynamic_cast<bg::ViewOfChecker&>(*board->place(13)->getChecker());
        pointer = view->localToGlobal(QPointF(top.x() + 35, top.y() + 35));
        stage.pointerMove(pointer);
        stage.pointerDown(pointer);
    }

    // Even numbers step left and odd ones right, so from f = 0 the pointer goes to -1, back to 0,
    // to -1 again: something moves every frame, yet the checker never drifts away.
    void frame(int f) {
        pointer += QPointF(f % 2 ? 1 : -1, 0);
        stage.pointerMove(pointer);
        clock.advance(kFrameMs);
        QPainter painter(&target);
        stage.render(painter, QRectF(0, 0, kWidth, kHeight));
    }

    // Frames a window would paint over a second in which nothing moves.
    int idleRepaints() {
        // Counts clock steps after which the revision differs, not the revisions themselves: a
        // step that raises it twice still counts once, as a window would paint once.
        int repaints = 0;
        quint64 painted = stage.revision();
        for (int i = 0; i < 60; ++i) {
            clock.advance(kFrameMs);
            if (stage.revision() != painted) ++repaints;
            painted = stage.revision();
        }
        return repaints;
    }
};

// The same picture drawn with QPainter from the positions the board holds (board, checkers,
// target markers and dice; not the cube's label): each piece through the SVG renderer every frame,
// or, with `cached`, from an image of it rendered once, as a hand-written painter would.
struct PlainScene {
    // The art pointer is borrowed from the renderers map, which owns it. A null image means the
    // piece is drawn from its SVG.
    struct Piece {
        QSvgRenderer* art;
        QRectF rect;
        double rotation = 0;
        QImage image = {};
    };
    std::map<QString, std::unique_ptr<QSvgRenderer>> renderers;
    std::vector<Piece> pieces;
    size_t dragged = 0;
    QImage target{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

    // The first request for a symbol inserts an empty slot and loads it; later ones share the
    // renderer, so the 30 checkers need only two.
    QSvgRenderer* renderer(const QString& symbol) {
        auto& r = renderers[symbol];
        if (!r) {
            QFile file(QStringLiteral(":/art/%1.svg").arg(symbol));
            file.open(QIODevice::ReadOnly);
            r = std::make_unique<QSvgRenderer>(file.readAll());
        }
        return r.get();
    }

    // The order of pushing is the painting order: board, checkers, markers, dice. Positions go
    // through the parent's localToGlobal to become stage coordinates, while sizes are scaled
    // separately by kBoardScale.
    PlainScene(const BoardScene& scene, bool cached) {
        const auto at = [&](const platform::DisplayObject& o, QSizeF size) {
            const QPointF p = o.parent()->localToGlobal(QPointF(o.x(), o.y()));
            return QRectF(p, size * kBoardScale);
        };
        pieces.push_back(
            {renderer("visualOfBoard"), QRectF(kBoardX, kBoardY, 998 * kBoardScale, 800 * kBoardScale)});
        for (const auto& child : scene.view->children()) {
            if (const auto* checker = dynamic_cast<const bg::ViewOfChecker*>(child.get())) {
                const bool white = checker->checkerData().color() == 1;
                pieces.push_back({renderer(white ? "VisualOfCheckerWhite" : "VisualOfCheckerBlack"),
                                  at(*checker, QSizeF(70, 70))});
                // Must name the same place as pickUp(), so that both sides move the same checker.
                if (checker == scene.board->place(13)->getChecker()) dragged = pieces.size() - 1;
            }
        }
        for (const auto& marker : scene.view->markers())
            pieces.push_back({renderer(bg::ViewOfGameBoard::HIGHLIGHT_SYMBOL), at(*marker, QSizeF(60, 22))});
        const bg::Dice& dice = scene.view->mainDice();
        for (const auto& die : dice.shownDice()) {
            pieces.push_back({renderer(bg::Dice::symbolOf(dice.faceOf(die.get()))), at(*die, QSizeF(84, 84)),
                              die->rotation()});
        }
        // Leaving here keeps every image null, which is what makes frame() use the SVG renderers.
        if (!cached) return;
        for (Piece& piece : pieces) {
            piece.image = QImage(piece.rect.size().toSize(), QImage::Format_ARGB32_Premultiplied);
            // A new QImage has undefined pixels; clearing it to transparent keeps them from
            // showing around the art.
            piece.image.fill(0);
            QPainter p(&piece.image);
            p.setRenderHint(QPainter::Antialiasing);
            piece.art->render(&p, QRectF(QPointF(0, 0), piece.rect.size()));
        }
    }

    void frame(int f) {
        pieces[dragged].rect.translate(f % 2 ? 1 : -1, 0);
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The same colour as the stage's 0x1E3A2C; filling everything also wipes the previous
        // frame, including the dragged checker's old position.
        painter.fillRect(target.rect(), QColor(0x1E, 0x3A, 0x2C));
        for (const Piece& piece : pieces) {
            painter.save();
            painter.translate(piece.rect.topLeft());
            // Comes after the translation, so a die turns about its own top-left corner, not the
            // image's. The cached images hold unrotated art, so they need this too.
            painter.rotate(piece.rotation);
            if (piece.image.isNull())
                piece.art->render(&painter, QRectF(QPointF(0, 0), piece.rect.size()));
            else
                painter.drawImage(QPointF(0, 0), piece.image);
            painter.restore();
        }
    }
};

void BM_BoardFrame(benchmark::State& state) {
    BoardScene scene;
    scene.pickUp();
    int f = 0;
    // The counter carries on into the timed loop, which starts at f = 3 and keeps the left and
    // right steps alternating.
    for (int i = 0; i < 3; ++i) scene.frame(f++);  // caches filled
    for (auto _ : state) scene.frame(f++);
    state.counters["checkers"] = 30;
}
void BM_PlainPainterFrame(benchmark::State& state) {
    BoardScene board;
    board.pickUp();
    // The board only supplies positions here and is never rendered.
    PlainScene scene(board, state.range(0) != 0);
    int f = 0;
    for (int i = 0; i < 3; ++i) scene.frame(f++);
    for (auto _ : state) scene.frame(f++);
    state.counters["checkers"] = 30;
}
void BM_IdleRepaints(benchmark::State& state) {
    BoardScene scene;
    int repaints = 0;
    // Each iteration overwrites the count, so the counter reports the last one.
    for (auto _ : state) repaints = scene.idleRepaints();
    state.counters["frames_drawn_per_idle_second"] = repaints;
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainPainterFrame)
    ->ArgName("cached")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_IdleRepaints)->Unit(benchmark::kMillisecond)->Iterations(3);

// Sorts its own copy and needs at least one sample. With an even number it takes the upper middle
// one: of 200, index 100.
double medianMs(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Works with either scene through frame(int). Taking f by reference lets the next call continue
// the sequence.
template <typename Scene>
std::vector<double> frameTimes(Scene& scene, int frames, int& f) {
    std::vector<double> out;
    QElapsedTimer timer;
    for (int i = 0; i < frames; ++i) {
        timer.start();
        scene.frame(f++);
        out.push_back(timer.nsecsElapsed() / 1e6);
    }
    return out;
}

void printRatio() {
    BoardScene board;
    board.pickUp();
    PlainScene svg(board, false);
    PlainScene cached(board, true);
    int fb = 0, fs = 0, fc = 0;
    frameTimes(board, 5, fb);
    frameTimes(svg, 5, fs);
    frameTimes(cached, 5, fc);
    std::vector<double> b, s, c;
    // Five rounds of 40 give 200 samples per side; interleaving them spreads any slow change in
    // machine speed over all three.
    for (int round = 0; round < 5; ++round) {
        for (double t : frameTimes(board, 40, fb)) b.push_back(t);
        for (double t : frameTimes(svg, 40, fs)) s.push_back(t);
        for (double t : frameTimes(cached, 40, fc)) c.push_back(t);
    }
    const double mb = medianMs(b), ms = medianMs(s), mc = medianMs(c);
    // To look at the pictures: BG_BOARD_BENCH_DUMP=prefix writes prefix-board.png and -plain.png.
    if (const QString prefix = qEnvironmentVariable("BG_BOARD_BENCH_DUMP"); !prefix.isEmpty()) {
        // Saved before the release, and after 205 frames on both sides, so the held checker has
        // the same offset in each picture.
        board.target.save(prefix + QStringLiteral("-board.png"));
        cached.target.save(prefix + QStringLiteral("-plain.png"));
    }
    // Ends the drag and lets a second pass, so that idleRepaints() below starts from a settled
    // board.
    board.stage.pointerUp(board.pointer);
    board.clock.advance(1000);
    std::printf(
        "board frame (median): %.2f ms; plain QPainter frame: %.2f ms from SVG (ratio %.2f), %.2f ms from "
        "images rendered once (ratio %.2f); target <= 1.3. Frames drawn in an idle second: %d (target 0)\n",
        mb, ms, mb / ms, mc, mb / mc, board.idleRepaints());
}

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runQtBenchmarks(argc, argv, printRatio);
}
