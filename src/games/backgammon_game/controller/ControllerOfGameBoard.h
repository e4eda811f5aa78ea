#pragma once

#include <QPointF>
#include <QString>

#include <memory>
#include <optional>

#include "games/backgammon_game/calculations/MoveRecord.h"
#include "games/backgammon_game/controller/MoveBody.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "platform/bus/SimpleCommand.h"

namespace bg {

class ModelOfGame;
class ModelOfGameBoard;

// The board command: highlighting the legal targets of the hovered checker, the user's moves
// and their undo, and the replayed steps of the opponent or of a watched player. Each sender
// registers it for the notification just before sending, and the registration stays (a hover
// registers again at the cost of a compare). Every move changes the shown places and the virtual board
// together and asks the board view to animate it; refused requests change nothing and send nothing.
//
// Bodies: CALCULATE_HIGHLIGHT a VOofChecker (or a pointer to one); the move requests a MoveBody
// or a DieStep; UNHIGHLIGHTS and UNDO_A_MOVE none.
class ControllerOfGameBoard : public platform::SimpleCommand {
public:
    inline static const QString NAME = QStringLiteral("BGGameGameBoardController");
    inline static const QString& HIGHLIGHT = notes::CALCULATE_HIGHLIGHT;
    inline static const QString& UNHIGHLIGHT = notes::UNHIGHLIGHTS;
    inline static const QString& MAKE_A_MOVE = notes::MAKE_A_MOVE;
    inline static const QString& MAKE_A_MOVE_OF_OPPONENT = notes::MAKE_A_MOVE_OF_OPPONENT;
    inline static const QString& MAKE_A_MOVE_FOR_GUEST = notes::MAKE_A_MOVE_OF_GUEST;
    inline static const QString& UNDO_A_MOVE = notes::UNDO_A_MOVE;
    inline static const QString ACTION_BEAR = QStringLiteral("BGGameGameBoardControllerBorn");
    inline static const QString ACTION_KILL = QStringLiteral("BGGameGameBoardControllerKill");
    inline static const QString ACTION_MOVE = QStringLiteral("BGGameGameBoardControllerMove");

    // Sent for every hover: the bus runs one instance again, which keeps nothing between runs.
    static constexpr bool REUSABLE = true;

    void execute(const platform::Notification& notification) override;

    // What the checker input plays. A click: the other die once one is marked played, else the
    // larger die when the rules allow it from `place` and the smaller otherwise (`preferSmaller`,
    // a right click, the other way round); nullopt while both are marked played.
    static std::optional<int> dieForClick(const ModelOfGameBoard& board, int place,
                                          bool preferSmaller = false);
    // A drop at `point` of the checker from `startingIndex`: the first highlight entry whose place
    // holds the point on its own half of the column, else the first whose hit area holds it, as a
    // move request; nullopt when none does or no step is left.
    static std::optional<MoveBody> moveForDrop(const ModelOfGameBoard& board, int startingIndex,
                                               QPointF point);
    // A drop on the target marker of `placeIndex`.
    static std::optional<MoveBody> moveForDropOn(const ModelOfGameBoard& board, int startingIndex,
                                                 int placeIndex);

private:
    // Highlighting.
    void definePossibleCheckerPlacesToBeHighlighted(int startingIndex, unsigned color);
    const QString& defineActionOn(int place) const;

    // Moves.
    void makeAMove(int startingIndex, int endingIndex, bool isMove = true, bool isUndoKilled = false);
    void undoAMove();
    void makeAMoveOfOpponent(int startingIndex, int endingIndex);
    void makeAMoveForGuest(int startingIndex, int endingIndex);
    void moveUpdate(const QString& moveType, int dice, int amountOfMovesPlayed);
    void defineNewBoard(int startingIndex, int endingIndex, unsigned color);
    void calculatePIPS();

    void replayStep(int startingIndex, int endingIndex, unsigned moverColor, unsigned hitColor, int hitBar);
    void finishMove(int startingIndex, int endingIndex);
    bool userCanBearOff() const;
    unsigned userColor() const;
    unsigned opponentColor() const;

    // Set for one run (execute holds the models alive), null between runs.
    ModelOfGameBoard* m_board = nullptr;
    ModelOfGame* m_game = nullptr;
    // The record an undo takes back, while its steps run.
    std::optional<MoveRecord> m_undone;
};

}  // namespace bg
