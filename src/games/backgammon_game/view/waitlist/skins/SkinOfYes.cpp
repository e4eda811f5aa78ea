/*
 * Removes the row by player name through the shared grid, if one exists.
 */
#include "games/backgammon_game/view/waitlist/skins/SkinOfYes.h"

#include "games/backgammon_game/view/waitlist/grid/Grid.h"

namespace bg {

void SkinOfYes::removeRow() {
    if (Grid::instance()) Grid::instance()->removeRowByUserName(m_userName);
}

}  // namespace bg
