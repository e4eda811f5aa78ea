/*
 * Checks the rules that decide whether chosen cards may be played on a table. The lower rules come
 * first: areSame for suits, matchBeaters for pairing cards with the rival's, and tableCardsScore
 * for whether the choice beats well enough. canMove is then tested on whole table states, where
 * suits, beating and counts meet, followed by canPass and canChoose, which look at counts. Two
 * tests compare a rule with a plain or exhaustive version of itself on seeded random cards, so a
 * failure can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include <QSet>

#include "games/bura/game/calculations/CardsTableRules.h"
#include "games/bura/game/enums/CardEnums.h"

namespace {

using bura::CardsTableRules;
using bura::CardsTableState;

// A table where every chosen card is in the player's hand.
CardsTableState table(QStringList chosen, QStringList rival, int playerTable = 0, QString trump = "S") {
    // The rival counts as having moved as soon as any rival card lies on the table, and the trump
    // is S unless a test says otherwise. Flags not set here keep the defaults of CardsTableState,
    // and cases change them through with().
    CardsTableState s;
    s.chosen = chosen;
    s.playerHand = chosen;
    s.rivalTableCards = rival;
    s.rivalMoved = !rival.isEmpty();
    s.playerTableCount = playerTable;
    s.trumpLetter = trump;
    return s;
}

struct SuitCase {
    const char* name;
    QStringList chosen;
    const char* trump;
    bool answering;
    bool expected;
};

// Leading, a trump counts as a suit like any other, so H06 with S06 fails. Answering, a trump
// mixes freely with one other suit, while two other suits pass only if the last card chosen is a
// trump. With an empty trump letter S06 is a plain spade, so the same pair fails even when
// answering.
TEST(CardsTableRulesTest, OneSuitTest) {
    const SuitCase cases[] = {
        {"empty", {}, "S", false, true},
        {"one suit leading", {"H06", "H0A", "H10"}, "S", false, true},
        {"trumps only leading", {"S06", "S07"}, "S", false, true},
        {"trump with another suit leading", {"H06", "S06"}, "S", false, false},
        {"two suits leading", {"H06", "D06"}, "S", false, false},
        {"answering trump after one suit", {"H06", "S06"}, "S", true, true},
        {"answering trump before one suit", {"S06", "H06", "H07"}, "S", true, true},
        {"answering two suits", {"H06", "D06"}, "S", true, false},
        {"answering two suits, trump last", {"H06", "D06", "S06"}, "S", true, true},
        {"answering two suits, trump between", {"H06", "S06", "D06"}, "S", true, false},
        {"answering two suits, trump first", {"S06", "H06", "D06"}, "S", true, false},
        {"no trump shown yet", {"H06", "S06"}, "", true, false},
        {"no trump shown, one suit", {"H06", "H07"}, "", false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardsTableRules::areSame(c.chosen, c.trump, c.answering), c.expected) << c.name;
}

// The pairwise test agrees with its plain reading on seeded random choices: leading, one suit
// letter for all; answering, non-trumps of at most one suit, or else a trump chosen last.
TEST(CardsTableRulesTest, OneSuitTestMatchesItsPlainReading) {
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        QStringList chosen;
        const int count = static_cast<int>(random() % 6);
        // Cards are drawn independently, so a choice can hold the same card twice. That does no
        // harm here, as only suits and the last position matter.
        for (int i = 0; i < count; ++i)
            chosen.append(bura::CardEnums::getCardString(1 + static_cast<int>(random() % 36)));
        const QString trump = QStringList{"", "C", "H", "S", "D"}[static_cast<int>(random() % 5)];
        const bool answering = random() % 2;

        QSet<QString> allSuits, otherSuits;
        for (const QString& c : chosen) {
            allSuits.insert(CardsTableRules::suitLetter(c));
            if (!CardsTableRules::isTrump(c, trump)) otherSuits.insert(CardsTableRules::suitLetter(c));
        }
        // The order of the two conditions matters: an empty choice has no other suits, so the
        // first one already holds and last() is never called on an empty list.
        const bool expected = answering
                                  ? otherSuits.size() <= 1 || CardsTableRules::isTrump(chosen.last(), trump)
                                  : allSuits.size() <= 1;
        ASSERT_EQ(CardsTableRules::areSame(chosen, trump, answering), expected)
            << chosen.join(' ').toStdString() << " trump " << trump.toStdString() << " answering "
            << answering;
    }
}

struct BeatCase {
    const char* name;
    QStringList chosen;
    QStringList rival;
    const char* trump;
    bool expected;
};

// A choice passes if every rival card is beaten, if every chosen card beats one, or if it is three
// or five cards of one suit, which need not beat anything. Four of a suit get no such exemption.
// H07 against H06 and D06 passes by the second way, since D06 stays unbeaten but no chosen card is
// wasted.
TEST(CardsTableRulesTest, BeatingTest) {
    const BeatCase cases[] = {
        {"higher of the suit", {"H10"}, {"H09"}, "S", true},
        {"ten outranks king", {"H0K"}, {"H10"}, "S", false},
        {"lower of the suit", {"H06"}, {"H07"}, "S", false},
        {"trump beats any other suit", {"S06"}, {"H0A"}, "S", true},
        {"other suit never beats a trump", {"H0A"}, {"S06"}, "S", false},
        {"higher trump beats trump", {"S07"}, {"S06"}, "S", true},
        {"face-down card needs a trump", {"H0A"}, {"-"}, "S", false},
        {"trump beats a face-down card", {"S06"}, {"-"}, "S", true},
        {"nothing is a trump before it is shown", {"S06"}, {"H0A"}, "", false},
        {"lowest beater keeps the trump for the ace", {"S06", "H07"}, {"H06", "H0A"}, "S", true},
        {"all rival cards beaten", {"H08", "H09"}, {"H06", "H07"}, "S", true},
        {"every chosen card is a beater", {"H07"}, {"H06", "D06"}, "S", true},
        {"no rival cards", {"H06"}, {}, "S", true},
        {"three of one suit", {"D06", "D07", "D08"}, {"H0A", "H10", "H0K"}, "S", true},
        {"five of one suit",
         {"D06", "D07", "D08", "D09", "D0J"},
         {"H0A", "H10", "H0K", "H0Q", "H0J"},
         "S",
         true},
        {"four of one suit", {"D06", "D07", "D08", "D09"}, {"H0A", "H10", "H0K", "H0Q"}, "S", false},
        {"three of two suits", {"D06", "D07", "C08"}, {"H0A", "H10", "H0K"}, "S", false},
        {"three trumps, partly beating", {"S06", "S07", "S08"}, {"S0A", "S10", "H06"}, "S", true},
        {"two unbeaten of one suit", {"D06", "D07"}, {"H0A", "H10"}, "S", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardsTableRules::tableCardsScore(table(c.chosen, c.rival, 0, c.trump)), c.expected)
            << c.name;
}

TEST(CardsTableRulesTest, BeatingCountsOnlyChosenCardsInTheHand) {
    // Were C06 counted, it would beat neither H09 nor D06, leaving one beater for two cards and
    // D06 unbeaten, and the check would fail. Dropping it leaves H10 alone, which beats H09.
    auto s = table({"H10", "C06"}, {"H09", "D06"});
    s.playerHand = {"H10"};  // C06 already lies on the table
    // The one hand card beats: every candidate became a beater.
    EXPECT_TRUE(CardsTableRules::tableCardsScore(s));
    // The result follows the order of the chosen cards, not of the hand. That order has to
    // survive, because the suit rule looks at which card was chosen last.
    EXPECT_EQ(CardsTableRules::selectedCards({"H10", "C06", "D07"}, {"D07", "H10"}),
              (QStringList{"H10", "D07"}));
}

// The result holds, for each target, the index of the card that beats it, or -1. Both H07 and the
// trump S06 beat H06, but taking the lower H07 leaves S06 for H0A, which H07 could not beat. A
// card is used once, so H08 takes H06 and leaves H07 unbeaten.
TEST(CardsTableRulesTest, MatchingGivesEachTargetItsLowestFreeBeater) {
    EXPECT_EQ(CardsTableRules::matchBeaters({"H06", "H0A"}, {"S06", "H07"}, "S"), (QList<int>{1, 0}));
    EXPECT_EQ(CardsTableRules::matchBeaters({"H0A", "H06"}, {"S06", "H07"}, "S"), (QList<int>{0, 1}));
    EXPECT_EQ(CardsTableRules::matchBeaters({"H0A", "D06"}, {"H07"}, "S"), (QList<int>{-1, -1}));
    EXPECT_EQ(CardsTableRules::matchBeaters({"H06", "H07"}, {"H08"}, "S"), (QList<int>{0, -1}));
    EXPECT_TRUE(CardsTableRules::matchBeaters({}, {"H08"}, "S").isEmpty());
}

// The greedy matching beats every target exactly when some assignment of distinct beaters
// does, whatever the targets' order: checked against brute force on seeded random tables.
TEST(CardsTableRulesTest, MatchingBeatsAllTargetsWheneverAnyAssignmentDoes) {
    std::mt19937 random(20261227);
    const QString suits[] = {"C", "H", "S", "D"};
    int allBeaten = 0;
    for (int round = 0; round < 1000; ++round) {
        std::vector<int> deck(36);
        std::iota(deck.begin(), deck.end(), 1);
        // Shuffling a full deck keeps targets and cards distinct, as at a real table; at most ten
        // of the 36 are drawn. How std::shuffle uses the generator is left to the library, so the
        // tables can differ between standard libraries despite the fixed seed.
        std::shuffle(deck.begin(), deck.end(), random);
        const int count = 1 + static_cast<int>(random() % 5);
        QStringList targets, cards;
        for (int i = 0; i < count; ++i) targets.append(bura::CardEnums::getCardString(deck[i]));
        for (int i = 0; i < count; ++i) cards.append(bura::CardEnums::getCardString(deck[count + i]));
        const QString trump = suits[random() % 4];

        // Restates when one card beats another: same suit or a trump, and a comparison score at
        // least as high. It shares the scoring with the code under test, so this test checks the
        // matching and not the ranks.
        auto beats = [&](const QString& card, const QString& target) {
            return (CardsTableRules::suitLetter(card) == CardsTableRules::suitLetter(target) ||
                    CardsTableRules::isTrump(card, trump)) &&
                   CardsTableRules::comparisonScore(card, trump) >=
                       CardsTableRules::comparisonScore(target, trump);
        };
        std::vector<int> order(count);
        // next_permutation visits every order only when it starts from the sorted one, which iota
        // provides. With five cards that is 120 assignments a round.
        std::iota(order.begin(), order.end(), 0);
        bool exists = false;
        do {
            bool all = true;
            for (int t = 0; t < count; ++t) all = all && beats(cards[order[t]], targets[t]);
            exists = exists || all;
        } while (std::next_permutation(order.begin(), order.end()));

        auto allMatched = [&](const QStringList& ts) {
            const auto beaters = CardsTableRules::matchBeaters(ts, cards, trump);
            return std::none_of(beaters.begin(), beaters.end(), [](int i) { return i < 0; });
        };
        // The same targets in the opposite order must give the same answer, since a greedy choice
        // could otherwise depend on which target is served first.
        QStringList reversed(targets.rbegin(), targets.rend());
        ASSERT_EQ(allMatched(targets), exists)
            << targets.join(' ').toStdString() << " / " << cards.join(' ').toStdString() << " trump "
            << trump.toStdString();
        ASSERT_EQ(allMatched(reversed), exists);
        allBeaten += exists;
    }
    EXPECT_GT(allBeaten, 50);  // the sample holds both outcomes
}

struct MoveCase {
    const char* name;
    CardsTableState state;
    bool expected;
};

// Works on a copy, so a case can adjust one or two fields inside the table's initializer. The
// change is a plain function pointer, so the lambdas passed in cannot capture anything.
CardsTableState with(CardsTableState s, void (*change)(CardsTableState&)) {
    change(s);
    return s;
}

// A fresh trick needs one suit and no count. Otherwise the count has to match: D07 passes against
// two rival cards when one player card already lies there, 1 + 1 = 2. The special hands lift the
// suit rule alone, so two cards against one still fail. With nothing chosen on an empty table 0
// matches 0, which passes for a special hand but not for an ordinary one.
TEST(CardsTableRulesTest, MoveCheck) {
    const MoveCase cases[] = {
        {"nothing chosen", table({}, {}), false},
        {"lead without fresh cards needs matching counts", table({"H06"}, {}), false},
        {"fresh trick: one suit, no count",
         with(table({"H06", "H07", "H08"}, {}), [](auto& s) { s.newHand = true; }), true},
        {"fresh trick: two suits", with(table({"H06", "D07"}, {}), [](auto& s) { s.newHand = true; }), false},
        {"answer of one suit beating both", table({"H07", "H08"}, {"H06", "H07"}), true},
        {"answer of two suits, trump last", table({"H07", "S06"}, {"H06", "D06"}), true},
        {"answer with too few cards", table({"H07"}, {"H06", "D06"}), false},
        {"answer completing earlier table cards", table({"D07"}, {"H06", "D06"}, 1), true},
        {"answer that does not beat", table({"H06"}, {"H07"}), false},
        {"answer of two suits without trump last", table({"H07", "D07"}, {"H06", "D06"}), false},
        {"bura excuses the suits",
         with(table({"H07", "D07"}, {"H06", "D06"}),
              [](auto& s) {
                  // table() turned this on because rival cards are present, so it has to be turned
                  // off by hand. H07 and D07 beat H06 and D06 but break the suit rule whether
                  // leading or answering, so the suits are all that is left to excuse.
                  s.rivalMoved = false;
                  s.isBura = true;
              }),
         true},
        {"royal bura excuses the suits",
         with(table({"H07", "D07"}, {"H06", "D06"}),
              [](auto& s) {
                  s.rivalMoved = false;
                  s.isRoyalBura = true;
              }),
         true},
        {"three of a kind excuses the suits, not the beating",
         with(table({"H06", "D06"}, {"H07", "D07"}),
              [](auto& s) {
                  // Here the cards are too low: H06 does not beat H07, nor D06 D07. The excused
                  // suits therefore do not save the move.
                  s.rivalMoved = false;
                  s.isThreeOfKind = true;
              }),
         false},
        {"special hand never excuses the count",
         with(table({"H07", "D07"}, {"H06"}), [](auto& s) { s.isBura = true; }), false},
        {"special hand with nothing chosen on an empty table",
         with(table({}, {}), [](auto& s) { s.isBura = true; }), true},
        {"three of one suit that beats nothing", table({"D06", "D07", "D08"}, {"H0A", "H10", "H0K"}), true},
    };
    for (const auto& c : cases) EXPECT_EQ(CardsTableRules::canMove(c.state), c.expected) << c.name;
}

struct PassCase {
    int chosen;
    int playerTable;
    int rival;
    bool expected;
};

// The cases fit one rule: the chosen cards match the rival's count either alone or together with
// the player's cards already on the table. So 1 + 1 against 2 passes, and so does 2 against 2 with
// one card already lying there, although the sum is 3.
TEST(CardsTableRulesTest, PassCheckLooksAtCountsOnly) {
    const PassCase cases[] = {
        {1, 0, 1, true}, {2, 0, 1, false}, {1, 1, 2, true},  {0, 0, 0, true},
        {0, 2, 2, true}, {3, 0, 2, false}, {1, 0, 3, false}, {2, 1, 2, true},
    };
    const QStringList pool = {"H06", "D07", "C08", "S09", "H10"};
    for (const auto& c : cases) {
        // Mixed suits that beat nothing: the pass ignores suits and ranks.
        const auto s = table(pool.mid(0, c.chosen), QStringList(c.rival, "S0A"), c.playerTable);
        EXPECT_EQ(CardsTableRules::canPass(s), c.expected)
            << c.chosen << ' ' << c.playerTable << ' ' << c.rival;
    }
}

// The first argument is the rival's card count and the second the number already chosen. One more
// may be chosen while the second is below the first; a rival count of 0 means no cap, so 5 chosen
// cards still allow another.
TEST(CardsTableRulesTest, ChoosingIsCappedByTheRivalsTableCards) {
    EXPECT_TRUE(CardsTableRules::canChoose(0, 5));
    EXPECT_TRUE(CardsTableRules::canChoose(2, 1));
    EXPECT_FALSE(CardsTableRules::canChoose(2, 2));
    EXPECT_FALSE(CardsTableRules::canChoose(1, 3));
}

}  // namespace
