/*
 * Keeps one hand's line in three lists: the stones laid, the ends that can still take a stone, and
 * which stone was laid next to which. place adds to them and writes the flip, arm and spinner
 * slots into the stone records themselves; checkStones later reads those fields to find the pip
 * facing outward at each open end. startupStoneChanged uses the recorded joins to fill the slots
 * when the spinner becomes known only after stones lie around it.
 */
#include "games/domino_game/game/model/LineOfPlay.h"

#include <algorithm>

#include "games/domino_game/game/model/Constants.h"

namespace dom {

namespace {

// Indexes into a spinner's ConnectedStones, clockwise from the top.
constexpr int kTop = 0;
constexpr int kRight = 1;
constexpr int kBottom = 2;
constexpr int kLeft = 3;

StonePtr findByKey(const std::vector<std::pair<QString, StonePtr>>& stones, const QString& key) {
    for (const auto& [name, stone] : stones) {
        if (name == key) return stone;
    }
    return nullptr;
}

// The slot of the spinner that faces a stone laid next to it at this axis and side.
int slotFacing(int axis, int side) {
    if (axis == Constants::ORIENTATION_HORIZONTAL) return side == 1 ? kLeft : kRight;
    return side == 1 ? kTop : kBottom;
}

}  // namespace

QString LineOfPlay::pipKey(const StoneVO& stone) {
    return QStringLiteral("%1/%2").arg(stone.sideA).arg(stone.sideB);
}

QString LineOfPlay::reversedPipKey(const StoneVO& stone) {
    return QStringLiteral("%1/%2").arg(stone.sideB).arg(stone.sideA);
}

bool LineOfPlay::checkFlip(int position, int orientation, int activeSide) {
    if (position != 1 && position != 2) return false;
    if (orientation != 1 && orientation != 2) return false;
    if (activeSide != Constants::SIDE_A && activeSide != Constants::SIDE_B) return false;
    // Position and orientation both 1 or both 2 flip on side B; mixed ones on side A.
    const bool sameCodes = position == orientation;
    // A stone on the left end (position 1, orientation 1) touches with its right half. Unflipped,
    // that half is side A, so touching with side B needs the flip.
    return sameCodes ? activeSide == Constants::SIDE_B : activeSide == Constants::SIDE_A;
}

bool LineOfPlay::isPlayable(const StoneVO& stone, bool activeGambler,
                            const std::vector<StonePtr>& activeDominoes, const StonePtr& beginingStone) {
    if (!activeGambler) return false;
    if (activeDominoes.empty()) {
        return beginingStone && beginingStone->sideA == stone.sideA && beginingStone->sideB == stone.sideB;
    }
    return std::any_of(activeDominoes.begin(), activeDominoes.end(), [&](const StonePtr& active) {
        return active && active->sideA == stone.sideA && active->sideB == stone.sideB;
    });
}

void LineOfPlay::prepareOpening(StoneVO& stone, bool tableEmpty) {
    if (tableEmpty && stone.sideB < stone.sideA) std::swap(stone.sideA, stone.sideB);
}

void LineOfPlay::clear() {
    m_onTable.clear();
    m_openEnds.clear();
    m_joins.clear();
}

StonePtr LineOfPlay::findOnTable(const StoneVO& pips) const {
    if (StonePtr found = findByKey(m_onTable, pipKey(pips))) return found;
    return findByKey(m_onTable, reversedPipKey(pips));
}

StonePtr LineOfPlay::openEnd(const QString& key) const {
    return findByKey(m_openEnds, key);
}

void LineOfPlay::removeOpenEnd(const QString& key) {
    m_openEnds.erase(
        std::remove_if(m_openEnds.begin(), m_openEnds.end(),
                       [&](const std::pair<QString, StonePtr>& entry) { return entry.first == key; }),
        m_openEnds.end());
}

LineOfPlay::Placed LineOfPlay::place(const StonePtr& stone, const StonePtr& stoneToConnect, int activeSide) {
    if (!stone || validateDomino(*stone)) return Placed::Duplicate;
    // Read before the stone is added below, after which the table is no longer empty.
    const bool first = isEmpty();
    const bool isDouble = stone->sideA == stone->sideB;
    // An opening 2/5 is flipped, so 2 faces left and 5 faces right, which is what checkStones
    // assumes for position 0. activeSide is ignored here, as there is nothing to touch.
    stone->flipped = first ? !isDouble : checkFlip(stone->position, stone->orientation, activeSide);

    StonePtr neighbour;
    QString neighbourKey;
    if (stoneToConnect) {
        neighbour = findOnTable(*stoneToConnect);
        if (neighbour) neighbourKey = pipKey(*neighbour);
        // The open-end store uses the key a stone was laid under, so that name is preferred to one
        // rebuilt from its current pips.
        for (const auto& [name, onTable] : m_onTable) {
            if (onTable == neighbour) neighbourKey = name;
        }
    }

    const QString key = pipKey(*stone);
    m_onTable.emplace_back(key, stone);

    if (neighbour) {
        m_joins.emplace_back(stone, neighbour);
        // The first stone, still alone, belongs to the arm away from the new stone.
        if (neighbour->position == Constants::STONE_CENTER)
            neighbour->position = stone->position == 1 ? 2 : 1;

        if (neighbour->isCenter) {
            // The slot is written to the stored record because checkStones reads that one, and
            // startupStoneChanged may have put a different record there than the one in m_onTable.
            if (StonePtr spinner = openEnd(neighbourKey)) {
                spinner->ConnectedStones[slotFacing(stone->orientation, stone->position)] = stone;
            }
        } else if (stone->isCenter) {
            // The neighbour lies on the spinner's inner side: to its right when the spinner was laid
            // on the left end, to its left when laid on the right end, and likewise up and down.
            if (neighbour->orientation == Constants::ORIENTATION_HORIZONTAL) {
                if (stone->position == 1) stone->ConnectedStones[kRight] = neighbour;
                if (stone->position == 2) stone->ConnectedStones[kLeft] = neighbour;
            } else if (neighbour->orientation == Constants::ORIENTATION_VERTICAL) {
                if (neighbour->position == 1) stone->ConnectedStones[kBottom] = neighbour;
                if (neighbour->position == 2) stone->ConnectedStones[kTop] = neighbour;
            }
        }
    }

    if (!openEnd(key)) m_openEnds.emplace_back(key, stone);
    // The neighbour's outer end is now covered. With just two stones on the table it stays open,
    // because the first stone still has its far end free; a spinner stays for its remaining slots.
    if (neighbour && !neighbour->isCenter && stoneCount() != 2) removeOpenEnd(neighbourKey);
    return neighbour || first ? Placed::Laid : Placed::LaidAlone;
}

void LineOfPlay::startupStoneChanged(const StonePtr& starterStone, const StonePtr& prevStone) {
    if (!starterStone) return;
    const StonePtr onTable = findOnTable(*starterStone);
    if (!onTable || onTable->isCenter) return;
    QString key = pipKey(*onTable);
    for (const auto& [name, stone] : m_onTable) {
        if (stone == onTable) key = name;
    }
    onTable->isCenter = starterStone->isCenter;
    // prevStone takes the inner slot first; the joins below fill only slots that are still empty.
    if (starterStone->position == 1) starterStone->ConnectedStones[kRight] = prevStone;
    if (starterStone->position == 2) starterStone->ConnectedStones[kLeft] = prevStone;
    auto& neighbours = starterStone->ConnectedStones;
    for (const auto& [stone, joined] : m_joins) {
        // A stone laid next to the spinner lies on its own side; a stone the spinner was laid next
        // to lies on the spinner's inner side.
        int slot = -1;
        if (joined == onTable && stone->orientation == Constants::ORIENTATION_HORIZONTAL)
            slot = stone->position == 1 ? kLeft : stone->position == 2 ? kRight : -1;
        if (stone == onTable && onTable->orientation == Constants::ORIENTATION_HORIZONTAL)
            slot = onTable->position == 1 ? kRight : onTable->position == 2 ? kLeft : -1;
        // Pairs that do not involve the spinner keep slot at -1 and are passed over, so this value
        // is used only for a real neighbour.
        const StonePtr& other = joined == onTable ? stone : joined;
        if (slot >= 0 && !neighbours[static_cast<size_t>(slot)])
            neighbours[static_cast<size_t>(slot)] = other;
    }
    // From here on the store holds starterStone, with its filled slots, under the old key, while
    // m_onTable keeps the original record.
    for (auto& entry : m_openEnds) {
        if (entry.first == key) {
            entry.second = starterStone;
            return;
        }
    }
    // The stone's entry had already been removed when a later stone covered its end, but a spinner
    // can still take stones at top and bottom, so it returns to the store.
    m_openEnds.emplace_back(key, starterStone);
}

std::vector<LineOfPlay::Offer> LineOfPlay::checkStones(int a, int b) const {
    std::vector<Offer> offers;
    if (m_openEnds.empty()) {
        offers.push_back({nullptr, 0, 0});
        return offers;
    }
    const auto matches = [&](int pip) { return pip == a || pip == b; };
    const auto offer = [&](const StonePtr& end, int pip, int side, int axis) {
        if (matches(pip)) offers.push_back({end, side, axis});
    };
    for (const auto& [key, end] : m_openEnds) {
        const StoneVO& r = *end;
        if (r.isCenter) {
            const auto& neighbours = r.ConnectedStones;
            // Top and bottom wait until both sides are taken, so a spinner yields at most two
            // offers at a time: left and right first, then top and bottom.
            const bool armsOpen = neighbours[kLeft] && neighbours[kRight];
            if (!neighbours[kTop] && armsOpen) offer(end, r.sideA, 1, 2);
            if (!neighbours[kRight]) offer(end, r.sideA, 2, 1);
            if (!neighbours[kBottom] && armsOpen) offer(end, r.sideA, 2, 2);
            if (!neighbours[kLeft]) offer(end, r.sideA, 1, 1);
        } else if (r.orientation == Constants::ORIENTATION_HORIZONTAL) {
            // The outward pip depends on the flip. A 3/5 joined to the left end by its 5 is
            // flipped (side B, both codes 1), so its side A, the 3, is open.
            if (r.position == 1) offer(end, r.flipped ? r.sideA : r.sideB, 1, 1);
            if (r.position == 2) offer(end, r.flipped ? r.sideB : r.sideA, 2, 1);
            if (r.position == 0) {
                offer(end, r.sideA, 1, 1);
                offer(end, r.sideB, 2, 1);
            }
        } else if (r.orientation == Constants::ORIENTATION_VERTICAL) {
            // Vertical stones read the other way round: a 3/5 at the top touching with its 3 is
            // flipped and leaves side B, the 5, open.
            if (r.position == 1) offer(end, r.flipped ? r.sideB : r.sideA, 1, 2);
            if (r.position == 2) offer(end, r.flipped ? r.sideA : r.sideB, 2, 2);
        }
    }
    return offers;
}

}  // namespace dom
