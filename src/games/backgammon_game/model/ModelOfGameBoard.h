#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "games/backgammon_game/calculations/CheckerBoard.h"
#include "games/backgammon_game/calculations/ITurnState.h"
#include "games/backgammon_game/model/HighlightEntry.h"
#include "games/backgammon_game/model/HighlightTrace.h"
#include "games/backgammon_game/model/ModelOfCheckerPlace.h"
#include "platform/bus/Proxy.h"

namespace bg {

class ModelOfGame;

// The board during a turn: the roll, the die steps left, the played-die flags, the turn's moves
// (for undo and the sent move text), the targets offered for the hovered checker, the 28 shown
// places with their checker views and the virtual board the rules read. Registered as NAME; while
// registered it is the turn state the dice calculator reads. Both boards use local numbering.
class ModelOfGameBoard final : public platform::Proxy, public ITurnState {
public:
    inline static const QString NAME = QStringLiteral("GameBoardModel");

    ModelOfGameBoard();
    ~ModelOfGameBoard() override;
    ModelOfGameBoard(const ModelOfGameBoard&) = delete;
    ModelOfGameBoard& operator=(const ModelOfGameBoard&) = delete;

    void onRegister() override;
    void onRemove() override;

    // Roll and steps.
    int dice1() const override { return m_dice1; }
    void setDice1(int value) { m_dice1 = value; }
    int dice2() const override { return m_dice2; }
    void setDice2(int value) { m_dice2 = value; }
    bool isDouble() const { return m_dice1 == m_dice2; }
    int amountOfMoves() const override { return m_amountOfMoves; }
    void setAmountOfMoves(int value) { m_amountOfMoves = value; }
    int initialAmountOfMoves() const override { return m_initialAmountOfMoves; }
    void setInitialAmountOfMoves(int value) { m_initialAmountOfMoves = value; }
    bool isDice1Played() const override { return m_isDice1Played; }
    void setIsDice1Played(bool value) { m_isDice1Played = value; }
    bool isDice2Played() const override { return m_isDice2Played; }
    void setIsDice2Played(bool value) { m_isDice2Played = value; }
    // Always true; writing them has no effect.
    bool isAbleToPlayDice1() const { return true; }
    void setIsAbleToPlayDice1(bool) {}
    bool isAbleToPlayDice2() const { return true; }
    void setIsAbleToPlayDice2(bool) {}
    // Nothing reads it.
    int killedIndexForGeorgian() const { return m_killedIndexForGeorgian; }
    void setKilledIndexForGeorgian(int value) { m_killedIndexForGeorgian = value; }

    // Turn and pointer state.
    bool isCurrentUsersTurn() const { return m_isCurrentUsersTurn; }
    void setIsCurrentUsersTurn(bool value) { m_isCurrentUsersTurn = value; }
    bool isCurrentForViewer() const { return m_isCurrentForViewer; }
    void setIsCurrentForViewer(bool value) { m_isCurrentForViewer = value; }
    bool isAbleToBearOff() const { return m_isAbleToBearOff; }
    void setIsAbleToBearOff(bool value) { m_isAbleToBearOff = value; }
    // Never set.
    bool specialBornStatus() const { return m_specialBornStatus; }
    void setSpecialBornStatus(bool value) { m_specialBornStatus = value; }
    bool isDragging() const { return m_isDragging; }
    void setIsDragging(bool value) { m_isDragging = value; }
    const std::shared_ptr<ICheckerView>& selectedChecker() const { return m_selectedChecker; }
    void setSelectedChecker(std::shared_ptr<ICheckerView> value) { m_selectedChecker = std::move(value); }
    const std::shared_ptr<ICheckerView>& hoveredChecker() const { return m_hoveredChecker; }
    void setHoveredChecker(std::shared_ptr<ICheckerView> value) { m_hoveredChecker = std::move(value); }

    // Highlighting.
    std::vector<HighlightEntry>& placesToBeHighlighted() { return m_placesToBeHighlighted; }
    const std::vector<HighlightEntry>& placesToBeHighlighted() const { return m_placesToBeHighlighted; }
    // The trace of the latest highlight computation, written out when read.
    QString highlightLog() const { return m_highlightTrace.text(); }
    HighlightTrace& highlightTrace() { return m_highlightTrace; }
    std::vector<std::vector<HighlightEntry>>& loggedData() { return m_loggedData; }
    const std::vector<std::vector<HighlightEntry>>& loggedData() const { return m_loggedData; }

    // The turn's moves, oldest first.
    const std::vector<MoveRecord>& movesForUndo() const override { return m_movesForUndo; }
    std::vector<MoveRecord>& movesForUndo() { return m_movesForUndo; }

    // The shown places, position = place number; empty until the board view draws the board.
    const std::vector<std::shared_ptr<ModelOfCheckerPlace>>& places() const { return m_places; }
    void setPlaces(std::vector<std::shared_ptr<ModelOfCheckerPlace>> places) { m_places = std::move(places); }
    // The shown place, or nullptr before the board is drawn or outside 0..27.
    ModelOfCheckerPlace* place(int index) const;
    // The shown count (0 before the board is drawn) and the top view's colour (0 when empty).
    int shownCount(int index) const;
    unsigned shownTopColor(int index) const;

    const CheckerBoard& virtualBoard() const override { return m_virtualBoard; }
    CheckerBoard& virtualBoard() { return m_virtualBoard; }

    // The current and the opposing user's colours from the game model; 0 while it is missing.
    unsigned userColor() const override;
    unsigned opponentColor() const;

    // After accept: every shown checker takes input again, the virtual checkers lose their
    // home-killer flags, both dice count as unplayed. Dice, counts, moves and positions stay.
    void reset();
    // The first half of reset: the two per-checker resets.
    void resetCheckers();
    // Rebuilds the virtual board from the shown places (count and top colour).
    void resetVirtualBoard();

private:
    std::shared_ptr<ModelOfGame> gameModel() const;

    int m_dice1 = 0;
    int m_dice2 = 0;
    int m_amountOfMoves = 0;
    int m_initialAmountOfMoves = 0;
    bool m_isDice1Played = false;
    bool m_isDice2Played = false;
    int m_killedIndexForGeorgian = 0;
    bool m_isCurrentUsersTurn = false;
    bool m_isCurrentForViewer = false;
    bool m_isAbleToBearOff = false;
    bool m_specialBornStatus = false;
    bool m_isDragging = false;
    std::shared_ptr<ICheckerView> m_selectedChecker;
    std::shared_ptr<ICheckerView> m_hoveredChecker;
    std::vector<HighlightEntry> m_placesToBeHighlighted;
    HighlightTrace m_highlightTrace;
    std::vector<std::vector<HighlightEntry>> m_loggedData;
    std::vector<MoveRecord> m_movesForUndo;
    std::vector<std::shared_ptr<ModelOfCheckerPlace>> m_places;
    CheckerBoard m_virtualBoard;
};

}  // namespace bg
