/*
 * Fixed layout numbers for the card pools, chosen by side. Points are relative to the side's own
 * origin, so they need toFrame before the two sides can be compared.
 */
#include "games/bura/game/geometry/PoolGeometry.h"

namespace bura {

namespace {

// x of slots 0 to n - 1 of a table row of n cards, per side.
constexpr double kPlayerTable[5][5] = {
    {-30}, {90, -90}, {-180, 0, 180}, {90, -260, 260, -90}, {-180, 0, 180, -360, 360}};
// Slots don't run from left to right. Shorter rows are filled up with zeros, and inRow keeps those
// from being read.
constexpr double kRivalTable[5][5] = {
    {20}, {140, -40}, {-130, 50, 230}, {140, -210, 310, -40}, {-130, 50, 230, -310, 420}};

bool inRow(int i, int n) {
    return n >= 1 && n <= PoolGeometry::maxRow && i >= 0 && i < n;
}

}  // namespace

QPointF PoolGeometry::origin(Side side) {
    return side == Side::Player ? QPointF(615, 790) : QPointF(580, 20);
}

QPointF PoolGeometry::homePoint(Side side) {
    return side == Side::Player ? QPointF(600, -350) : QPointF(600, 300);
}

QPointF PoolGeometry::stackPoint(Side side) {
    return side == Side::Player ? QPointF(-450, 0) : QPointF(485, 0);
}

double PoolGeometry::tableRowY(Side side) {
    return side == Side::Player ? -340 : 340;
}

double PoolGeometry::takenY(Side side) {
    return side == Side::Player ? -380 : 300;
}

double PoolGeometry::stackSpread(Side side) {
    return side == Side::Player ? -6 : 6;
}

QPointF PoolGeometry::handSlot(int i, int n) {
    if (!inRow(i, n)) return {};
    // Dividing by 2.0 keeps the half step: two cards lie at -70 and 70, three at -140, 0 and 140.
    return {handStep * (i - (n - 1) / 2.0), 0};
}

QPointF PoolGeometry::tableSlot(Side side, int i, int n) {
    if (!inRow(i, n)) return {};
    const auto& row = side == Side::Player ? kPlayerTable : kRivalTable;
    // In the frame a lone player's card is at (585, 450), the rival's at (600, 360).
    return {row[n - 1][i], tableRowY(side)};
}

}  // namespace bura
