/*
 * Checks the mapping between card ids 1 to 36 and their three-character codes in both directions,
 * and the score of each code. An unknown id gives "-" and an unknown text gives 0, so 0 is never a
 * card's id.
 */
#include <gtest/gtest.h>

#include <set>

#include "games/bura/game/enums/CardEnums.h"

namespace {

using bura::CardEnums;

struct CardCase {
    int id;
    const char* code;
    int score;
};

TEST(CardEnumsTest, IdsCodesAndScoresOfBothNumberingBlocks) {
    // Ids 1 to 16 hold 06 to 09 for C, H, S, D in turn; 17 to 36 hold ten to ace for C, D, H, S.
    // So 11 is S08 and 31 is H0A. The ten scores 8, between king and ace.
    const CardCase cases[] = {
        {1, "C06", 1},  {4, "C09", 4},  {5, "H06", 1},  {9, "S06", 1},  {16, "D09", 4},
        {17, "C10", 8}, {18, "C0J", 5}, {19, "C0Q", 6}, {20, "C0K", 7}, {21, "C0A", 9},
        {22, "D10", 8}, {26, "D0A", 9}, {27, "H10", 8}, {31, "H0A", 9}, {32, "S10", 8},
        {35, "S0K", 7}, {36, "S0A", 9}, {2, "C07", 2},  {11, "S08", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CardEnums::getCardString(c.id), QString(c.code)) << c.id;
        EXPECT_EQ(CardEnums::getCardID(c.code), c.id) << c.code;
        EXPECT_EQ(CardEnums::getCardScore(c.code), c.score) << c.code;
    }
}

TEST(CardEnumsTest, DeckIsFourSuitsOfNineRanksRoundTripping) {
    std::set<QString> codes;
    for (int id = 1; id <= 36; ++id) {
        const QString code = CardEnums::getCardString(id);
        codes.insert(code);
        EXPECT_EQ(CardEnums::getCardID(code), id);
        EXPECT_GE(CardEnums::getCardScore(code), 1);
    }
    EXPECT_EQ(codes.size(), 36u);
    for (const char* suit : {"C", "H", "S", "D"}) {
        std::set<int> scores;
        for (const QString& code : codes)
            if (code.startsWith(QLatin1String(suit))) scores.insert(CardEnums::getCardScore(code));
        EXPECT_EQ(scores, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << suit;
    }
}

TEST(CardEnumsTest, TextsThatNameNoCard) {
    for (const char* text :
         {"", "-", "00", "01", "H01", "H03", "c06", "C6", "C060", " C06", "C11", "X06", "C0a"}) {
        EXPECT_EQ(CardEnums::getCardID(text), 0) << text;
        EXPECT_EQ(CardEnums::getCardScore(text), 0) << text;
    }
    for (int id : {0, -1, 37, 1000}) EXPECT_EQ(CardEnums::getCardString(id), QStringLiteral("-")) << id;
}

TEST(CardEnumsTest, ListsKeepOrderAndHandleUnknownEntries) {
    EXPECT_EQ(CardEnums::getCardStrings({27, 0, 1, 37}), (QStringList{"H10", "-", "C06", "-"}));
    EXPECT_TRUE(CardEnums::getCardStrings({}).isEmpty());
    // Unknown codes are dropped here, so six entries give three ids and positions shift, while
    // getCardStrings keeps a "-" in each unknown id's place.
    EXPECT_EQ(CardEnums::getCardIDs({"S0A", "-", "00", "C06", "h10", "D10"}), (QList<int>{36, 1, 22}));
    EXPECT_TRUE(CardEnums::getCardIDs({}).isEmpty());
}

}  // namespace
