#pragma once

#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/mediator/MediatorOfGameBoard.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfCheckerPlace.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "games/backgammon_game/model/ModelOfUser.h"
#include "games/backgammon_game/support/BoardSetup.h"
#include "games/backgammon_game/support/RecordingDiagnostics.h"
#include "games/backgammon_game/support/RecordingMediator.h"
#include "games/backgammon_game/view/board/Dice.h"
#include "games/backgammon_game/view/board/ViewOfChecker.h"
#include "games/backgammon_game/view/board/ViewOfGameBoard.h"
#include "platform/bus/Facade.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/sound/FakeSoundPlayer.h"
#include "support/ManualClock.h"

namespace bgtest {

// The board as the table screen shows it: game and board models on the bus, the module's root
// on a 1920 x 1080 stage, the board view in it at an offset and a scale (so stage and board
// coordinates differ, as in the laid-out screen), its mediator registered, and a recorder of
// what the board tells the rest of the table and the board controller.
class BoardScreen {
public:
    static constexpr double OFFSET_X = 40;
    static constexpr double OFFSET_Y = 60;
    static constexpr double SCALE = 0.9;

    explicit BoardScreen(unsigned gameType = 2, unsigned userColor = W, double scale = SCALE) {
        bus().reset();
        recorder = std::make_shared<RecordingMediator>("recorder", heardNames());
        bus().registerMediator(recorder);
        game = std::make_shared<bg::ModelOfGame>();
        bus().registerProxy(game);
        game->currentUser()->setColor(userColor);
        game->opponentUser()->setColor(userColor == W ? B : W);
        board = std::make_shared<bg::ModelOfGameBoard>();
        bus().registerProxy(board);
        game->setGameType(gameType);

        root = std::make_shared<platform::Sprite>();
        stage.addChild(root);
        bg::Config::instance().main = root.get();
        view = std::make_shared<bg::ViewOfGameBoard>();
        view->setPosition(OFFSET_X, OFFSET_Y);
        view->setScale(scale);
        root->addChild(view);
        mediator = std::make_shared<bg::MediatorOfGameBoard>(view);
        bus().registerMediator(mediator);
        recorder->received.clear();
    }
    ~BoardScreen() {
        bus().reset();
        bg::Config::instance().main = nullptr;
    }
    BoardScreen(const BoardScreen&) = delete;
    BoardScreen& operator=(const BoardScreen&) = delete;

    static platform::Facade& bus() { return platform::Facade::getInstance(); }

    static QStringList heardNames() {
        using namespace bg::notes;
        return {HIGHLIGHT_BEAR_PLACE, UNHIGHLIGHT_BEAR_PLACE, MAKE_A_MOVE,
                CALCULATE_HIGHLIGHT,  UNHIGHLIGHTS,           BOARD_MAKE_A_MOVE_DRAG};
    }

    static QStringList layoutOf(const std::vector<Stack>& stacks) {
        QStringList layout;
        for (int i = 0; i < bg::CheckerBoard::PLACE_COUNT; ++i) layout << QStringLiteral("0:0");
        for (const Stack& s : stacks) layout[s.place] = QStringLiteral("%1:%2").arg(s.count).arg(s.color);
        return layout;
    }
    // Draws the position as the session does, then lets the stacks settle.
    void setPosition(const std::vector<Stack>& stacks) {
        bus().sendNotification(bg::notes::RESTORE_BOARD_STATE, layoutOf(stacks));
        settle();
        recorder->received.clear();
    }
    void roll(int d1, int d2, int steps) {
        board->setDice1(d1);
        board->setDice2(d2);
        board->setAmountOfMoves(steps);
        board->setInitialAmountOfMoves(steps);
        board->setIsDice1Played(false);
        board->setIsDice2Played(false);
        board->setIsCurrentUsersTurn(true);
        board->movesForUndo().clear();
    }
    // Long enough for every running checker and dice tween to end.
    void settle() { clock.advance(1000); }

    bg::ModelOfCheckerPlace& place(int i) const { return *board->place(i); }
    bg::ViewOfChecker& checkerAt(int i, int k) const {
        return dynamic_cast<bg::ViewOfChecker&>(place(i).getCheckerAt(k));
    }
    bg::ViewOfChecker& topOf(int i) const { return dynamic_cast<bg::ViewOfChecker&>(*place(i).getChecker()); }
    // A board point in stage coordinates.
    QPointF onStage(QPointF boardPoint) const { return view->localToGlobal(boardPoint); }
    // The centre of a checker in stage coordinates.
    QPointF centreOf(const bg::ViewOfChecker& checker) const {
        return onStage(QPointF(checker.x(), checker.y()) + QPointF(35, 35));
    }
    // The middle of a place's hit strip, near its outer end (where a stack starts).
    QPointF placeTarget(int i) const {
        const QRectF area = place(i).checkerPlaceData().checkerPlaceBorder();
        const double y = i >= 13 && i <= 24 ? area.top() + 40 : area.bottom() - 40;
        return onStage(QPointF(area.center().x(), i == 26 || i == 27 ? area.center().y() : y));
    }
    int checkerSprites() const {
        int n = 0;
        for (const auto& child : view->children()) n += dynamic_cast<bg::ViewOfChecker*>(child.get()) ? 1 : 0;
        return n;
    }
    // "place:dice" of every offered target, in list order.
    QString targets() const {
        QStringList out;
        for (const bg::HighlightEntry& e : board->placesToBeHighlighted())
            out << QString::number(e.placeIndex) + ":" + QString::number(e.dice);
        return out.join(',');
    }
    // Board-space positions of the markers shown.
    std::vector<QPointF> markerPositions() const {
        std::vector<QPointF> out;
        for (const auto& m : view->markers()) out.emplace_back(m->x(), m->y());
        return out;
    }
    // Stack counts of the given places, "place=count" joined by blanks.
    QString counts(std::initializer_list<int> places) const {
        QStringList out;
        for (int p : places) out << QString("%1=%2").arg(p).arg(place(p).numCheckers());
        return out.join(' ');
    }

    void moveTo(QPointF p) { stage.pointerMove(p); }
    void press(QPointF p) {
        stage.pointerMove(p);
        stage.pointerDown(p);
    }
    void release(QPointF p) { stage.pointerUp(p); }
    void click(QPointF p) {
        press(p);
        release(p);
    }
    void rightClick(QPointF p) {
        stage.pointerMove(p);
        stage.pointerDown(p, platform::Stage::MouseButton::Right);
        stage.pointerUp(p, platform::Stage::MouseButton::Right);
    }
    // Press, travel in a few steps, release: a drag as a hand makes it.
    void drag(QPointF from, QPointF to) {
        press(from);
        for (int step = 1; step <= 4; ++step) stage.pointerMove(from + (to - from) * step / 4.0);
        release(to);
    }

    testing_support::ManualClock clock;
    platform::FakeSoundPlayer sounds;
    RecordingDiagnostics diagnostics;
    platform::Stage stage{1920, 1080};
    std::shared_ptr<RecordingMediator> recorder;
    std::shared_ptr<bg::ModelOfGame> game;
    std::shared_ptr<bg::ModelOfGameBoard> board;
    std::shared_ptr<platform::Sprite> root;
    std::shared_ptr<bg::ViewOfGameBoard> view;
    std::shared_ptr<bg::MediatorOfGameBoard> mediator;
};

}  // namespace bgtest
