/*
 * Removes the declined row by its id, which the grid updates as rows shift.
 */
#include "games/backgammon_game/view/waitlist/skins/SkinOfNo.h"

#include "games/backgammon_game/view/waitlist/grid/Grid.h"

namespace bg {

void SkinOfNo::removeRow() {
    if (Grid::instance()) Grid::instance()->removeRowById(m_id);
}

}  // namespace bg
