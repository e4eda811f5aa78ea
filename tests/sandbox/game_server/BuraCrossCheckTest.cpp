// The card game server's own rules beside the table module's checks: random deals give a
// trump, a hand and the rival's lead; every lead, answer and pass the module's checks would
// send must be one the server takes, and the reverse. The module's one-suit answers of three or
// five cards (which it lets through whatever they beat) are left out of the answers.
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <random>

#include "bura/CardRules.h"
#include "games/bura/game/calculations/CardsTableRules.h"
#include "games/bura/game/enums/CardEnums.h"

namespace sandbox_test {
namespace {

using sandbox::bura::CardRules;

QStringList codes(const QList<int>& ids) {
    return bura::CardEnums::getCardStrings(ids);
}

QString describe(const QList<int>& led, const QList<int>& cards, int trump) {
    return QStringLiteral("trump %1, led [%2], cards [%3]")
        .arg(bura::CardEnums::getCardString(trump), codes(led).join(u' '), codes(cards).join(u' '));
}

// Every subset of the hand with the given size.
std::vector<QList<int>> subsets(const QList<int>& hand, int size) {
    std::vector<QList<int>> out;
    const int n = static_cast<int>(hand.size());
    for (int mask = 0; mask < (1 << n); ++mask) {
        if (__builtin_popcount(static_cast<unsigned>(mask)) != size) continue;
        QList<int> pick;
        for (int i = 0; i < n; ++i)
            if (mask & (1 << i)) pick.append(hand[i]);
        out.push_back(pick);
    }
    return out;
}

class BuraCrossCheckTest : public ::testing::TestWithParam<int> {};

TEST_P(BuraCrossCheckTest, TheModulesChecksSendWhatTheServerTakes) {
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    for (int round = 0; round < 40; ++round) {
        QList<int> deck;
        for (int id = 1; id <= 36; ++id) deck.append(id);
        std::shuffle(deck.begin(), deck.end(), random);
        const int handSize = random() % 2 ? 5 : 3;
        const int trump = deck.takeFirst();
        const QString trumpLetter = bura::CardsTableRules::suitLetter(bura::CardEnums::getCardString(trump));
        const QList<int> hand = deck.mid(0, handSize);
        const QList<int> rivalHand = deck.mid(handSize, handSize);

        // Leads
        for (int size = 1; size <= handSize; ++size) {
            for (const QList<int>& lead : subsets(hand, size)) {
                bura::CardsTableState state;
                state.chosen = codes(lead);
                state.playerHand = codes(hand);
                state.trumpLetter = trumpLetter;
                state.newHand = true;
                EXPECT_EQ(bura::CardsTableRules::canMove(state), CardRules::canLead(lead))
                    << "lead: " << describe({}, lead, trump).toStdString();
            }
        }

        // Answers and passes to one lead of the rival's
        const QList<int> led = subsets(rivalHand, 1 + static_cast<int>(random() % 3))[0];
        if (!CardRules::canLead(led)) continue;
        for (const QList<int>& answer : subsets(hand, static_cast<int>(led.size()))) {
            bura::CardsTableState state;
            state.chosen = codes(answer);
            state.playerHand = codes(hand);
            state.rivalTableCards = codes(led);
            state.trumpLetter = trumpLetter;
            state.rivalMoved = true;
            EXPECT_TRUE(bura::CardsTableRules::canPass(state)) << describe(led, answer, trump).toStdString();
            if (bura::CardsTableRules::isMaliutka(state.chosen)) continue;
            EXPECT_EQ(bura::CardsTableRules::canMove(state),
                      CardRules::beats(led, answer, CardRules::suit(trump)))
                << "answer: " << describe(led, answer, trump).toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, BuraCrossCheckTest, ::testing::Range(1, 9));

TEST(BuraCardRulesTest, IdsSuitsRanksAndPoints) {
    struct Case {
        int id;
        const char* code;
        int points;
    };
    const Case cases[] = {{1, "C06", 0},   {16, "D09", 0},  {17, "C10", 10}, {21, "C0A", 11},
                          {22, "D10", 10}, {27, "H10", 10}, {33, "S0J", 2},  {35, "S0K", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(QString(QLatin1Char("CHSD"[CardRules::suit(c.id)])), code.left(1));
        EXPECT_EQ(CardRules::rank(c.id), bura::CardEnums::getCardScore(code));
        EXPECT_EQ(CardRules::points(c.id), c.points);
    }
    int total = 0;
    for (int id = 1; id <= 36; ++id) total += CardRules::points(id);
    EXPECT_EQ(total, 120);
}

// The draws after a trick: the taker fills first while the deck lasts; a deck too short for both
// is shared evenly, so a bura of a whole hand near the end leaves neither side without cards.
TEST(BuraCardRulesTest, DrawsFillBothHandsOrShareAShortDeckEvenly) {
    struct Case {
        int deck, takerHand, otherHand, handSize;
        int taker, other;
    };
    const Case cases[] = {
        {30, 2, 2, 3, 1, 1},  // a single-card trick
        {24, 0, 0, 3, 3, 3},  // a bura with enough left
        {4, 0, 0, 3, 2, 2},   // a bura near the end
        {2, 0, 0, 5, 1, 1},  {6, 0, 0, 5, 3, 3}, {0, 1, 1, 3, 0, 0},
        {4, 3, 3, 3, 0, 0},  {3, 1, 2, 3, 2, 1}, {-2, 0, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "deck " << c.deck << ", hands " << c.takerHand << "/" << c.otherHand);
        EXPECT_EQ(CardRules::draws(c.deck, c.takerHand, c.otherHand, c.handSize),
                  std::make_pair(c.taker, c.other));
    }
}

}  // namespace
}  // namespace sandbox_test
