#include "games/backgammon_game/model/VOofChecker.h"

#include "games/backgammon_game/model/ModelOfCheckerPlace.h"

namespace bg {

int VOofChecker::placeIndex() const {
    return m_place ? m_place->index() : -1;
}

}  // namespace bg
