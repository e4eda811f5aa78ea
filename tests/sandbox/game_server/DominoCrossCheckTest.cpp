// The domino server's own line beside the table module's line-of-play bookkeeping: random
// lines are laid on the server's rules and handed to the module as the server's table lists
// say (the stone, its side and axis, the neighbour and the played side); after every stone the
// places the module offers for each stone off the table must be the places the server accepts.
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <random>

#include "domino/DominoLine.h"
#include "games/domino_game/game/model/LineOfPlay.h"

namespace sandbox_test {
namespace {

using sandbox::domino::DominoLine;
using sandbox::domino::Stone;

std::vector<std::pair<int, int>> serverPlaces(const DominoLine& line, const Stone& stone) {
    std::vector<std::pair<int, int>> places;
    for (const DominoLine::Move& move : line.movesFor(stone)) places.emplace_back(move.side, move.axis);
    std::sort(places.begin(), places.end());
    return places;
}

std::vector<std::pair<int, int>> modulePlaces(const dom::LineOfPlay& line, const Stone& stone) {
    std::vector<std::pair<int, int>> places;
    for (const auto& offer : line.checkStones(stone.a, stone.b)) places.emplace_back(offer.side, offer.axis);
    std::sort(places.begin(), places.end());
    return places;
}

QString text(const std::vector<std::pair<int, int>>& places) {
    QStringList parts;
    for (const auto& [side, axis] : places) parts << QStringLiteral("%1.%2").arg(side).arg(axis);
    return parts.join(QLatin1Char(' '));
}

class DominoCrossCheckTest : public ::testing::TestWithParam<int> {};

TEST_P(DominoCrossCheckTest, TheModuleOffersThePlacesTheServerAccepts) {
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    DominoLine server;
    dom::LineOfPlay module;
    std::vector<Stone> set;
    for (int a = 0; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) set.push_back(random() % 2 ? Stone{a, b} : Stone{b, a});
    for (int step = 0; step < 28; ++step) {
        std::vector<std::pair<Stone, DominoLine::Move>> plays;
        for (const Stone& stone : set)
            for (const DominoLine::Move& move : server.movesFor(stone)) plays.emplace_back(stone, move);
        if (plays.empty()) break;
        auto [stone, move] = plays[random() % plays.size()];
        if (server.empty() && stone.b < stone.a) std::swap(stone.a, stone.b);
        ASSERT_FALSE(server.play(stone, move.side, move.axis));
        const DominoLine::Placed& placed = server.stones().back();
        auto laid = std::make_shared<dom::StoneVO>(placed.stone.a, placed.stone.b);
        laid->position = placed.side;
        laid->orientation = placed.axis;
        laid->isCenter = placed.spinner;
        laid->isDouble = placed.stone.isDouble();
        const auto neighbour =
            placed.pre ? std::make_shared<dom::StoneVO>(placed.pre->a, placed.pre->b) : dom::StonePtr();
        EXPECT_EQ(module.place(laid, neighbour, placed.playedSide), dom::LineOfPlay::Placed::Laid)
            << server.describe().toStdString();
        for (const Stone& other : set) {
            if (server.contains(other)) continue;
            EXPECT_EQ(text(modulePlaces(module, other)), text(serverPlaces(server, other)))
                << "stone " << other.key().toStdString() << " after " << server.describe().toStdString()
                << " ends " << server.describeEnds().toStdString();
        }
        if (::testing::Test::HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, DominoCrossCheckTest, ::testing::Range(1, 41));

}  // namespace
}  // namespace sandbox_test
