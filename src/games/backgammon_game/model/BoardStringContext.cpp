/*
 * Answers the codec's questions by fetching the model concerned at each call and passing on its
 * value, or a neutral one when that model is not registered. Nothing is cached, so two calls
 * during one decoding can differ if a model changes between them.
 */
#include "games/backgammon_game/model/BoardStringContext.h"

#include "games/backgammon_game/enums/CheckerColors.h"
#include "games/backgammon_game/enums/Status.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "platform/bus/Facade.h"

namespace bg {

namespace {

std::shared_ptr<ModelOfGame> gameModel() {
    return platform::Facade::getInstance().retrieveProxy<ModelOfGame>(ModelOfGame::NAME);
}

std::shared_ptr<ModelOfGameBoard> boardModel() {
    return platform::Facade::getInstance().retrieveProxy<ModelOfGameBoard>(ModelOfGameBoard::NAME);
}

}  // namespace

unsigned BoardStringContext::userColor() const {
    const auto game = gameModel();
    return game ? game->currentUser()->color() : CheckerColors::WHITE;
}

unsigned BoardStringContext::gameType() const {
    const auto game = gameModel();
    return game ? game->gameType() : 0;
}

// Depends on the launch settings alone, so it has an answer even before the models exist.
bool BoardStringContext::isWatching() const {
    return Config::instance().status == Status::GUEST_JOIN;
}

bool BoardStringContext::isCurrentForViewer() const {
    const auto board = boardModel();
    return board && board->isCurrentForViewer();
}

int BoardStringContext::shownCount(int place) const {
    const auto board = boardModel();
    return board ? board->shownCount(place) : 0;
}

// Without a board the colour is EMPTY, which agrees with the count of 0 that shownCount gives
// then.
unsigned BoardStringContext::shownTopColor(int place) const {
    const auto board = boardModel();
    return board ? board->shownTopColor(place) : CheckerColors::EMPTY;
}

}  // namespace bg
