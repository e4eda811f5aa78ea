/*
 * Pins where cards lie for both sides: the slots of a hand, the slots on the table and the home
 * points near the deck. Slots are worked out in a side's own coordinates; toFrame() brings them
 * into the common frame, where the two sides can be compared.
 */
#include <gtest/gtest.h>

#include "games/bura/game/geometry/PoolGeometry.h"

namespace {

using bura::PoolGeometry;
using Side = PoolGeometry::Side;

TEST(PoolGeometryTest, HandSlotsAreCentredRowsOfUpToFive) {
    struct Case {
        int n;
        std::vector<double> xs;
    };
    const Case cases[] = {{1, {0}}, {2, {-70, 70}}, {3, {-140, 0, 140}}, {4, {-210, -70, 70, 210}},
                          {5, {-280, -140, 0, 140, 280}}};
    // Neighbours are 140 apart around 0, so card i of n sits at (i - (n - 1) / 2) * 140; card 0 of
    // 4 gives -1.5 * 140 = -210.
    for (const Case& c : cases) {
        for (int i = 0; i < c.n; ++i) EXPECT_EQ(PoolGeometry::handSlot(i, c.n), QPointF(c.xs[i], 0)) << c.n << "/" << i;
    }
    // A count outside 1 to 5 or an index outside the row yields the origin, which is also a valid
    // middle slot, so the result alone does not reveal a bad call.
    for (const auto& [i, n] : {std::pair{0, 0}, {0, 6}, {3, 3}, {-1, 2}})
        EXPECT_EQ(PoolGeometry::handSlot(i, n), QPointF()) << i << " of " << n;
}

TEST(PoolGeometryTest, AnAnswerLiesJustLeftOfAndBelowTheCardOfItsSlot) {
    EXPECT_EQ(PoolGeometry::tableSlot(Side::Player, 1, 4), QPointF(-260, -340));
    EXPECT_EQ(PoolGeometry::tableSlot(Side::Rival, 4, 5), QPointF(420, 340));
    EXPECT_EQ(PoolGeometry::tableSlot(Side::Rival, 5, 5), QPointF());
    for (int n = 1; n <= PoolGeometry::maxRow; ++n) {
        for (int i = 0; i < n; ++i) {
            const QPointF player = PoolGeometry::toFrame(Side::Player, PoolGeometry::tableSlot(Side::Player, i, n));
            const QPointF rival = PoolGeometry::toFrame(Side::Rival, PoolGeometry::tableSlot(Side::Rival, i, n));
            EXPECT_EQ(rival.x() - player.x(), n == 5 && i == 4 ? 25 : 15) << i << " of " << n;
            EXPECT_EQ(player.y() - rival.y(), 90) << i << " of " << n;
        }
    }
    // Both home points lie close to the deck at (1300, 430), a little to its left.
    EXPECT_EQ(PoolGeometry::toFrame(Side::Player, PoolGeometry::homePoint(Side::Player)), QPointF(1215, 440));
    EXPECT_EQ(PoolGeometry::toFrame(Side::Rival, PoolGeometry::homePoint(Side::Rival)), QPointF(1180, 320));
}

}  // namespace
