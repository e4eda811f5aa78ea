#pragma once

#include <QString>

#include <utility>
#include <vector>

#include "games/domino_game/game/model/vo/StoneVO.h"

namespace dom {

// The bookkeeping of the line of play without its drawing: the stones on the table by pip key,
// the open-end store (the table stones that can still take a stone; the spinner stays in it for
// good), the spinner's neighbour slots, and the client's own checks: which open ends match a
// stone, no pair twice on the table, which own stones may be taken, and the opening stone's
// side order. The server decides every move; these checks only shape the input.
class LineOfPlay {
public:
    // A place offered for a stone: next to `end` (null for the first stone of a hand) on side
    // 1 (left or top) or 2 (right or bottom) along axis 1 (horizontal) or 2 (vertical).
    struct Offer {
        StonePtr end;
        int side = 0;
        int axis = 0;
    };
    enum class Placed { Laid, LaidAlone, Duplicate };

    // Side A's pip, "/" and side B's pip.
    static QString pipKey(const StoneVO& stone);
    static QString reversedPipKey(const StoneVO& stone);

    // Whether a stone at this position and orientation shows its halves swapped so that the
    // touching side (1 side A, 2 side B) faces the neighbour.
    static bool checkFlip(int position, int orientation, int activeSide);

    // Own turn: a stone may be taken when the server's playable list holds the same pips in the
    // same order; with an empty list only a set opening stone may be taken.
    static bool isPlayable(const StoneVO& stone, bool activeGambler,
                           const std::vector<StonePtr>& activeDominoes, const StonePtr& beginingStone);
    // The opening stone of a hand goes out with its smaller pip as side A.
    static void prepareOpening(StoneVO& stone, bool tableEmpty);

    // A new hand: nothing on the table.
    void clear();
    bool isEmpty() const { return m_onTable.empty(); }
    int stoneCount() const { return static_cast<int>(m_onTable.size()); }
    // The table stone named by the stone's pips, in this order or reversed; null when none.
    StonePtr findOnTable(const StoneVO& pips) const;
    // True when the pair, in either order, already lies on the table.
    bool validateDomino(const StoneVO& stone) const { return findOnTable(stone) != nullptr; }
    // The open ends in the order they were stored.
    const std::vector<std::pair<QString, StonePtr>>& openEnds() const { return m_openEnds; }
    StonePtr openEnd(const QString& key) const;

    // Lays a stone the server reported next to the table stone named by stoneToConnect (none for
    // the first stone), with the touching side of the model's activeSide. Sets the stone's
    // flip, the first stone's arm once a second stone joins it, the spinner's slots and the
    // open-end store. A pair already on the table is refused and changes nothing; a neighbour
    // that is not on the table lays the stone alone, without touching any open end.
    Placed place(const StonePtr& stone, const StonePtr& stoneToConnect, int activeSide);
    // A stone already on the table turns out to be the spinner (the move that found it). The
    // horizontal neighbours it already has fill its left and right slots, so that top and bottom
    // open once both sides are taken, as for a spinner known from the start.
    void startupStoneChanged(const StonePtr& starterStone, const StonePtr& prevStone);

    // The places where one of the pips a, b matches an open end; one first-stone place on an
    // empty store.
    std::vector<Offer> checkStones(int a, int b) const;

private:
    void removeOpenEnd(const QString& key);

    std::vector<std::pair<QString, StonePtr>> m_onTable;  // by the key each was laid under
    std::vector<std::pair<QString, StonePtr>> m_openEnds;
    std::vector<std::pair<StonePtr, StonePtr>> m_joins;  // (stone, the table stone it was laid next to)
};

}  // namespace dom
