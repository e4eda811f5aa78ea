/*
 * Pins the numbers, names and text keys that the client shares with the server, so a renumbered
 * constant or an edited table entry fails here. The tests need no fixture and no bus: they read
 * constants and static lookups and compare them with literals written out below. Longer tables are
 * held as rows and walked in a loop that prints the row's name or key when a comparison fails.
 */
#include <gtest/gtest.h>

#include "games/backgammon_game/enums/ErrorTexts.h"
#include "games/backgammon_game/enums/EventCodes.h"
#include "games/backgammon_game/enums/GameTypes.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/enums/OpParams.h"
#include "games/backgammon_game/enums/Status.h"
#include "games/backgammon_game/enums/TableTypes.h"
#include "games/backgammon_game/enums/TimeTypes.h"
#include "games/backgammon_game/model/CreateTableConfig.h"

using namespace bg;

namespace {

// The name is only printed on failure; the wire number is a literal, so a changed constant cannot
// carry its own expectation along.
struct CodeCase {
    const char* name;
    int actual;
    int wire;
};

}  // namespace

// Each table numbers its codes by itself, so equal names may differ: RECREATE_TABLE is 16 as an
// operation and 47 as an event.
TEST(ProtocolTables, CodesAreTheWireValues) {
    const CodeCase cases[] = {
        {"OpCodes::AUTHENTIFICATION", OpCodes::AUTHENTIFICATION, 1},
        {"OpCodes::CREATE_TABLE", OpCodes::CREATE_TABLE, 3},
        {"OpCodes::JOIN_GAME_CONFIRMATION", OpCodes::JOIN_GAME_CONFIRMATION, 7},
        {"OpCodes::REJOIN_TABLE", OpCodes::REJOIN_TABLE, 14},
        {"OpCodes::RECREATE_TABLE", OpCodes::RECREATE_TABLE, 16},
        {"OpCodes::GUEST_JOIN", OpCodes::GUEST_JOIN, 17},
        {"OpCodes::FLASH_ERROR", OpCodes::FLASH_ERROR, 21},
        {"OpCodes::START_TABLE_CREATION", OpCodes::START_TABLE_CREATION, 27},
        {"OpCodes::TABLE_CLOSING_IN_STARTED", OpCodes::TABLE_CLOSING_IN_STARTED, 33},
        {"EventCodes::NEW_BALANCE", EventCodes::NEW_BALANCE, 0},
        {"EventCodes::DICE_NUMBERS", EventCodes::DICE_NUMBERS, 22},
        {"EventCodes::NEW_ROLL", EventCodes::NEW_ROLL, 23},
        {"EventCodes::RECREATE_TABLE", EventCodes::RECREATE_TABLE, 47},
        {"EventCodes::FINISH_TOURNAMENT_TABLE", EventCodes::FINISH_TOURNAMENT_TABLE, 51},
        {"EventCodes::UPDATE_SESSION", EventCodes::UPDATE_SESSION, 53},
        {"OpParams::PIN_CODE", OpParams::PIN_CODE, 7},
        {"OpParams::AVATAR_ID", OpParams::AVATAR_ID, 84},
        {"OpParams::ACTION_LOG", OpParams::ACTION_LOG, 86},
        {"OpParams::AVATAR_ID_OPPONENT", OpParams::AVATAR_ID_OPPONENT, 87},
        {"ErrorTexts::JOIN_FORGE_ERROR", ErrorTexts::JOIN_FORGE_ERROR, 23},
        {"ErrorTexts::OPPONENT_IS_DISCONNECTED", ErrorTexts::OPPONENT_IS_DISCONNECTED, 34},
        {"Status::CREATE", Status::CREATE, 0},
        {"Status::JOIN_TOURNAMENT_GAME", Status::JOIN_TOURNAMENT_GAME, 5},
        {"GameTypes::LONG", GameTypes::LONG, 3},
        {"TableTypes::ALL", TableTypes::ALL, -1},
        {"TimeTypes::BLITZ", TimeTypes::BLITZ, 3},
    };
    // EXPECT rather than ASSERT lets one run list all wrong codes.
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.wire) << c.name;
}

TEST(ProtocolTables, PropertyNamesByKey) {
    // Names are matched letter for letter, so the spelling "responce" is part of what is expected.
    const std::pair<int, const char*> named[] = {
        {0, "bool"},       {2, "responce"},          {3, "event"},      {11, "tableId"},
        {24, "available"}, {41, "waitTimeAmount"},   {63, "playAgain"}, {80, "tournamentGameStartingTime"},
        {86, "actionLog"}, {87, "avatarIdOpponent"},
    };
    for (const auto& [key, name] : named) {
        EXPECT_EQ(OpParams::getPropertyName(key), std::optional<QString>(QString::fromLatin1(name))) << key;
    }
    // Adds 1 for a key with a name and 0 for one without, over the 102 keys from -1 to 100. A name
    // added or dropped outside the rows above still moves the total from 62.
    int count = 0;
    for (int key = -1; key <= 100; ++key) count += OpParams::getPropertyName(key).has_value();
    EXPECT_EQ(count, 62);
    // A key without a name gives an empty optional. Key 7 is OpParams::PIN_CODE, so a defined
    // parameter can lack a name.
    for (int key : {-1, 7, 13, 19, 55, 62, 66, 78, 81, 83, 85, 88, 100}) {
        EXPECT_FALSE(OpParams::getPropertyName(key).has_value()) << key;
    }
}

TEST(ProtocolTables, ReturnCodeTextKeys) {
    EXPECT_EQ(ErrorTexts::texts().size(), 35u);
    // An empty key means the code has no text. That holds for 23 and 34 too, which are named error
    // codes, and for -1.
    const std::pair<int, const char*> keys[] = {
        {1, "words.unknownSession"},
        {3, "words.insuficientBalance"},
        {6, "words.userIsAlreadyLoggedIn"},
        {15, "words.userBlocked"},
        {22, "words.tableIsActive"},
        {26, "words.tableIsNotPresent"},
        {32, "words.tableIsDisabledTemporarly"},
        {0, ""},
        {2, ""},
        {23, ""},
        {34, ""},
        {35, ""},
        {-1, ""},
    };
    for (const auto& [code, key] : keys)
        EXPECT_EQ(ErrorTexts::textKey(code), QString::fromLatin1(key)) << code;
}

// Rule word 0 gives the same word as 3, so an unset game type reads as "long".
TEST(ProtocolTables, RuleWordsAndOwnerRows) {
    EXPECT_EQ(GameTypes::ruleWord(1), "georgian");
    EXPECT_EQ(GameTypes::ruleWord(2), "international");
    EXPECT_EQ(GameTypes::ruleWord(3), "long");
    EXPECT_EQ(GameTypes::ruleWord(0), "long");
    // ASSERT stops the test before the indexing below could run past a shorter table.
    ASSERT_EQ(CreateTableConfig::LABELS.size(), 3u);
    EXPECT_STREQ(CreateTableConfig::LABELS[0].varName, "UserName");
    EXPECT_STREQ(CreateTableConfig::LABELS[1].label, "words.rank");
    EXPECT_STREQ(CreateTableConfig::LABELS[2].varName, "State");
}
