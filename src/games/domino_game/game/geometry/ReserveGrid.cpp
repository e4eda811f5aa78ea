/*
 * Tracks which reserve slots still hold a back and computes where they lie. A slot's number alone
 * fixes its position, so removing a back never moves the others, whatever their order in the list.
 */
#include "games/domino_game/game/geometry/ReserveGrid.h"

#include <algorithm>

namespace dom {

bool ReserveGrid::has(int slot) const {
    return std::find(m_backs.begin(), m_backs.end(), slot) != m_backs.end();
}

void ReserveGrid::fill(const std::vector<int>& taken) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (std::find(taken.begin(), taken.end(), slot) != taken.end() || has(slot)) continue;
        m_backs.push_back(slot);
    }
}

bool ReserveGrid::remove(int slot) {
    const auto it = std::find(m_backs.begin(), m_backs.end(), slot);
    if (it == m_backs.end()) return false;
    m_backs.erase(it);
    return true;
}

ReserveGrid::Step ReserveGrid::countChanged(int reservCount, int reservDominoId,
                                            const std::vector<int>& taken) {
    // One fill can add several backs, since it covers every free slot and not just the difference
    // to the count.
    if (static_cast<int>(m_backs.size()) < reservCount) {
        fill(taken);
        return Step::Filled;
    }
    return remove(reservDominoId) ? Step::Removed : Step::NothingToRemove;
}

QPointF ReserveGrid::slotPos(int slot) const {
    // Slot 9 gives column 2 and row 1.
    const int column = slot % kColumns;
    const int row = slot / kColumns;
    return QPointF(column * (m_back.width() + kSpacing), row * (m_back.height() + kSpacing));
}

QPointF ReserveGrid::gridOffset(QSizeF frame) const {
    // The 60 is the six gaps of 10 between seven columns.
    return QPointF((frame.width() - (kColumns * m_back.width() + 60.0)) / 2,
                   (frame.height() - (2 * m_back.height() + kSpacing)) / 2);
}

}  // namespace dom
