/*
 * Judges a single die step on the position as it stands, changing nothing. Checks common to the
 * variants come first, then the variant's own rule. The board must already contain the earlier
 * steps of the turn, because the head rule reads both it and their list.
 */
#include "backgammon/StepRules.h"

namespace sandbox::backgammon {

bool StepRules::allowed(const SideBoard& board, int from, int die, const std::vector<Step>& earlier,
                        bool isPair) {
    if (from < 1 || from > 25 || die < 1 || die > 6 || board.own(from) == 0) return false;
    if (board.variant() != Variant::Long && board.own(Board::kBar) > 0 && from != Board::kBar) return false;
    // Zero or less means bearing off.
    const int target = from - die;
    if (!blockingAndBearOff(board, from, target)) return false;
    switch (board.variant()) {
        case Variant::International:
            return true;
        case Variant::Long:
            return headRule(board, from, die, earlier, isPair) && sixInARow(board, from, target);
        case Variant::Georgian:
            return homeKiller(board, from, target);
    }
    return false;
}

bool StepRules::blockingAndBearOff(const SideBoard& board, int from, int target) {
    if (target >= 1) {
        const int blocking = board.variant() == Variant::Long ? 0 : 1;
        return board.opposing(target) <= blocking;
    }
    // The range includes the bar, 25.
    for (int place = 7; place <= 25; ++place)
        if (board.own(place) > 0) return false;
    if (target == 0) return true;
    if (from == 6) return false;
    // Bearing off from 3 with a 5 needs 4, 5 and 6 empty.
    for (int place = from + 1; place <= 6; ++place)
        if (board.own(place) > 0) return false;
    return true;
}

bool StepRules::headRule(const SideBoard& board, int from, int die, const std::vector<Step>& earlier,
                         bool isPair) {
    if (from != 24) return true;
    bool headPlayed = false;
    for (const Step& step : earlier) headPlayed = headPlayed || step.from == 24;
    if (!headPlayed) return true;
    // Exactly 14 means one checker has left a full head of 15; a third would find 13 and is
    // refused.
    return isPair && die >= 3 && board.own(24) == 14;
}

bool StepRules::sixInARow(const SideBoard& board, int from, int target) {
    if (target < 1) return true;
    // These are the other side's home points 1..6, shifted by 12.
    for (int place = 13; place <= 18; ++place)
        if (board.opposing(place) > 0) return true;
    // Landing on an own point adds no new point to a row.
    if (board.own(target) > 0) return true;
    // The start counts only if a checker stays behind.
    auto owned = [&](int place) { return board.own(place) > (place == from ? 1 : 0); };
    // Shared by both walks, which wrap between 24 and 1. For target 10 with 11, 12 and 9, 8, 7
    // owned, it reaches 2, then 5: six with the target, so refused.
    int count = 0;
    for (int place = target == 24 ? 1 : target + 1, walked = 0; walked < 23 && owned(place); ++walked) {
        if (++count >= 5) return false;
        place = place == 24 ? 1 : place + 1;
    }
    for (int place = target == 1 ? 24 : target - 1, walked = 0; walked < 23 && owned(place); ++walked) {
        if (++count >= 5) return false;
        place = place == 1 ? 24 : place - 1;
    }
    return true;
}

bool StepRules::homeKiller(const SideBoard& board, int from, int target) {
    if (!board.topIsKiller(from)) return true;
    return target >= 1 && board.own(target) == 0;
}

}  // namespace sandbox::backgammon
