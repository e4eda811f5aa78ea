/*
 * Links the shown places, the virtual board and the game model for the length of a turn.
 * Registration hands this object to the shortcut calculator as its turn state, and removal or
 * destruction takes it back. Lookups go through place(), whose nullptr becomes a count or colour
 * of 0. The virtual board does not follow the shown places by itself; resetVirtualBoard() copies
 * them over.
 */
#include "games/backgammon_game/model/ModelOfGameBoard.h"

#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "platform/bus/Facade.h"

namespace bg {

ModelOfGameBoard::ModelOfGameBoard() : platform::Proxy(NAME) {}

ModelOfGameBoard::~ModelOfGameBoard() {
    CalculatorOfShortcutMoves& calculator = CalculatorOfShortcutMoves::instance();
    // The calculator is shared, so the pointer is cleared only if it is still this board; another
    // board's registration is left alone. Doing it here too covers destruction without onRemove().
    if (calculator.turnState() == this) calculator.setTurnState(nullptr);
}

void ModelOfGameBoard::onRegister() {
    CalculatorOfShortcutMoves::instance().setTurnState(this);
}

void ModelOfGameBoard::onRemove() {
    CalculatorOfShortcutMoves& calculator = CalculatorOfShortcutMoves::instance();
    if (calculator.turnState() == this) calculator.setTurnState(nullptr);
}

ModelOfCheckerPlace* ModelOfGameBoard::place(int index) const {
    // Before setPlaces() the list is empty, so every index gives nullptr.
    if (index < 0 || index >= static_cast<int>(m_places.size())) return nullptr;
    return m_places[static_cast<size_t>(index)].get();
}

int ModelOfGameBoard::shownCount(int index) const {
    const ModelOfCheckerPlace* p = place(index);
    return p ? p->numCheckers() : 0;
}

unsigned ModelOfGameBoard::shownTopColor(int index) const {
    const ModelOfCheckerPlace* p = place(index);
    const ICheckerView* top = p ? p->getChecker() : nullptr;
    return top ? top->checkerData().color() : 0;
}

std::shared_ptr<ModelOfGame> ModelOfGameBoard::gameModel() const {
    return platform::Facade::getInstance().retrieveProxy<ModelOfGame>(ModelOfGame::NAME);
}

unsigned ModelOfGameBoard::userColor() const {
    const auto game = gameModel();
    // The model is looked up on each call, so no pointer to it is held here.
    return game ? game->currentUser()->color() : 0;
}

unsigned ModelOfGameBoard::opponentColor() const {
    const auto game = gameModel();
    return game ? game->opponentUser()->color() : 0;
}

void ModelOfGameBoard::reset() {
    resetCheckers();
    m_isDice1Played = false;
    m_isDice2Played = false;
    m_killedIndexForGeorgian = 20;
}

void ModelOfGameBoard::resetCheckers() {
    for (const auto& p : m_places) {
        if (p) p->resetCheckers();
    }
    for (int i = 0; i < CheckerBoard::PLACE_COUNT; ++i) m_virtualBoard.getCheckerPlaceOn(i).resetCheckers();
}

void ModelOfGameBoard::resetVirtualBoard() {
    for (int i = 0; i < CheckerBoard::PLACE_COUNT; ++i) {
        const int count = shownCount(i);
        // Only the top view's colour is read, so a stack is taken to be of one colour. Before the
        // board is drawn, each place is reset to count 0 and colour 0.
        m_virtualBoard.getCheckerPlaceOn(i).resetTo(count, count > 0 ? shownTopColor(i) : 0);
    }
}

}  // namespace bg
