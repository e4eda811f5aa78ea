/*
 * Stores a checker's place together with its number, so that the two agree.
 */
#include "games/backgammon_game/model/VOofChecker.h"

#include "games/backgammon_game/model/ModelOfCheckerPlace.h"

namespace bg {

void VOofChecker::setPlace(ModelOfCheckerPlace* place) {
    m_place = place;
    m_placeIndex = place ? place->index() : -1;
}

}  // namespace bg
