/*
 * Pins the tables that turn protocol numbers into names for operations, events and reply keys, and
 * the renaming of a decoded reply that builds on the last of them. The operation and event tests
 * scan codes 0 to 255 and take a name ending in " --- " as undefined, so a code that is added or
 * dropped by mistake shows up. Reply keys signal a missing name with an empty string instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "games/bura/utils/connection/op/EventCodes.h"
#include "games/bura/utils/connection/op/OpCodes.h"
#include "games/bura/utils/connection/op/OpParams.h"
#include "link/codec/CodecSettings.h"
#include "link/codec/DataParser.h"

namespace {

using bura::EventCodes;
using bura::OpCodes;
using bura::OpParams;

// One expected lookup, shared by all three tables. For operations and events the text starts with
// the code itself; for reply keys it is the bare wire name.
struct NameCase {
    int code;
    const char* text;
};

TEST(OpCodesTest, NameLookupGivesCodeAndConstantOrTheUndefinedForm) {
    // An unknown code still gives a printable text: the number, then " --- " with its trailing
    // space. Zero and negative codes follow the same form, and the scans below recognise undefined
    // codes by exactly this ending.
    const NameCase cases[] = {
        {1, "1 AUTHENTIFICATION"}, {27, "27 REJOIN_TABLE"},
        {31, "31 --- "},           {33, "33 TOURNAMENT_REGISTRATION"},
        {43, "43 --- "},           {54, "54 CANCEL_JOIN_REQUEST"},
        {55, "55 --- "},           {58, "58 TOURNAMENT_TABLE"},
        {59, "59 --- "},           {0, "0 --- "},
        {-3, "-3 --- "},
    };
    for (const auto& c : cases) EXPECT_EQ(OpCodes::getEnumName(c.code), QString(c.text)) << c.code;
}

TEST(OpCodesTest, DefinesExactlyTheProtocolsCodes) {
    std::set<int> defined;
    for (int code = 0; code < 256; ++code) {
        if (!OpCodes::getEnumName(code).endsWith(QStringLiteral(" --- "))) defined.insert(code);
    }
    std::set<int> expected;
    for (int c = 1; c <= 30; ++c) expected.insert(c);
    for (int c : {33, 41, 42, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 56, 57, 58}) expected.insert(c);
    // Comparing whole sets catches a missing code as well as an extra one; the expected set holds
    // 30 + 17 = 47 codes.
    EXPECT_EQ(defined, expected);
}

TEST(OpCodesTest, LinkClassesOfOperations) {
    // Scanning the full range also proves the negative answers: a code on neither list must be
    // refused by both checks, and no code belongs to both classes.
    for (int code = 0; code < 256; ++code) {
        const bool global = code == 1 || code == 15;
        const bool tournament =
            code == 33 || code == 41 || code == 48 || code == 52 || code == 53 || code == 54 || code == 56;
        EXPECT_EQ(OpCodes::isGlobalOperation(code), global) << code;
        EXPECT_EQ(OpCodes::isTournamentOperation(code), tournament) << code;
    }
    // Tournament screens' players and tables travel as game-class requests.
    EXPECT_FALSE(OpCodes::isTournamentOperation(OpCodes::TOURNAMENT_PLAYERS));
    EXPECT_FALSE(OpCodes::isTournamentOperation(OpCodes::TOURNAMENT_TABLE));
}

TEST(EventCodesTest, NameLookupGivesCodeAndConstantOrTheUndefinedForm) {
    const NameCase cases[] = {
        {26, "26 LOBBBY_STATS"},   {33, "33 UPDATE_BALLANCE"},
        {39, "39 UPD_TOURNAMENT"}, {56, "56 CANCEL_JOIN_REQUEST"},
        {1, "1 BALANCE_UPDATE"},   {23, "23 --- "},
        {37, "37 --- "},           {0, "0 --- "},
        {57, "57 --- "},
    };
    // Operations and events number independently: CANCEL_JOIN_REQUEST is event 56 but operation
    // 54, so a code must be looked up in the table of its own kind.
    for (const auto& c : cases) EXPECT_EQ(EventCodes::getEnumName(c.code), QString(c.text)) << c.code;
}

TEST(EventCodesTest, DefinesOneToFiftySixButTwentyThreeAndThirtySeven) {
    for (int code = 0; code < 256; ++code) {
        const bool defined = code >= 1 && code <= 56 && code != 23 && code != 37;
        EXPECT_EQ(!EventCodes::getEnumName(code).endsWith(QStringLiteral(" --- ")), defined) << code;
    }
}

TEST(OpParamsTest, WireNamesIncludingTheIrregularOnes) {
    const NameCase cases[] = {
        {1, "errorMessage"},
        {2, "sessionId"},
        {11, "adminOpKey"},
        {12, "accountID"},
        {31, "tableID"},
        {46, "isThreeOfKind"},
        {47, "threeOfAKind"},
        {54, "cardsCount"},
        {60, "secondPlayerCardCount"},
        {70, "firstPlayerUsername"},
        {83, "currentCurrency"},
        {88, "tournamentID"},
        {105, "player2Avatar"},
        {106, "player1Avatar"},
        {113, "rejoinObj"},
        {133, "participantState"},
        {134, "participantStatus"},
        {136, "cardBackground"},
        {141, "gameID"},
    };
    // Wire names are compared letter by letter, so uneven endings such as sessionId and accountID
    // have to stay as they are. The C++ constants are separate from them: CURRENT_CURRENTY stands
    // for key 83, whose wire name is currentCurrency.
    for (const auto& c : cases) EXPECT_EQ(OpParams::getPropertyName(c.code), QString(c.text)) << c.code;
    EXPECT_EQ(OpParams::ABOUT_CLIENT, 141);
    EXPECT_EQ(OpParams::CURRENT_CURRENTY, 83);
    EXPECT_EQ(OpParams::PATICIPANT_STATE, 133);
}

TEST(OpParamsTest, KeysWithoutWireName) {
    // An empty name does not mean that the key is unknown: 123 and 201 have constants of their
    // own, yet no wire name.
    for (int key : {-1, 0, 24, 51, 89, 94, 96, 97, 120, 123, 130, 142, 200, 201, 202, 100000})
        EXPECT_TRUE(OpParams::getPropertyName(key).isEmpty()) << key;
    EXPECT_EQ(OpParams::SIT_AND_GO, 123);
    EXPECT_EQ(OpParams::IS_LOBBY, 201);
}

TEST(OpParamsTest, EveryDefinedKeyButTwoHasADistinctWireName) {
    std::set<QString> names;
    int named = 0;
    for (int key = 0; key <= 300; ++key) {
        const QString name = OpParams::getPropertyName(key);
        if (name.isEmpty()) continue;
        ++named;
        names.insert(name);
    }
    EXPECT_EQ(named, 128);
    // The set drops duplicates, so equal counts prove that no two keys share a name. Two that did
    // would compete for one member of a renamed reply.
    EXPECT_EQ(names.size(), 128u);
}

// Renames a reply with the codec settings for this game, asking OpParams for the name of a key.
// The value is taken by copy or move, so a freshly parsed temporary can be passed straight in.
link::Json renamed(link::Json decoded) {
    const auto settings = link::CodecSettings::bura([](int key) { return OpParams::getPropertyName(key); });
    return link::DataParser::rename(settings, std::move(decoded));
}

TEST(OpParamsTest, DecodedReplyTakesWireNamesAtTopLevelOnly) {
    // Key 31 becomes tableID and 9 becomes balance, while 123 has no wire name and therefore keeps
    // its number as text. Key 113 is renamed itself, but the 31 inside its value is not.
    const auto reply =
        renamed(link::Json::parse(R"({"31":"77","9":12.5,"123":true,"113":{"Balance":3,"31":1}})"));
    EXPECT_EQ(reply.at("tableID"), "77");
    EXPECT_EQ(reply.at("balance"), 12.5);
    EXPECT_EQ(reply.at("123"), true);
    // Nested members keep the server's names, numbers included.
    EXPECT_EQ(reply.at("rejoinObj"), link::Json::parse(R"({"Balance":3,"31":1})"));
    EXPECT_FALSE(reply.contains("31"));
}

}  // namespace
