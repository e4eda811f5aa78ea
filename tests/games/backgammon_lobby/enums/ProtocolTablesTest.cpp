/*
 * Pins the numbers and spellings the lobby shares with its server and its own notification
 * listeners. Numeric message keys become property names through a lookup passed to the codec, and
 * return codes become text keys. The remaining tests compare constants with literal values, so an
 * edit to a table shows up as a failure even where the program would still compile.
 */
#include <gtest/gtest.h>

#include "games/backgammon_lobby/enums/ErrorTexts.h"
#include "games/backgammon_lobby/enums/EventCodes.h"
#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/enums/OpCodes.h"
#include "games/backgammon_lobby/enums/OpParams.h"
#include "link/codec/CodecSettings.h"
#include "link/codec/DataParser.h"

namespace {

using bglobby::ErrorTexts;
using bglobby::OpParams;

// A key without a name is handed to the codec as an empty string, and renaming then drops that
// entry. Key 7 in the decoding test goes this way.
link::CodecSettings lobbyCodec() {
    return link::CodecSettings::backgammonLobby(
        [](int key) { return OpParams::getPropertyName(key).value_or(QString()); });
}

// A constant may exist without a name, as PIN_CODE does, so an empty result is expected for known
// keys as well as for numbers such as 85, 87, 89 and -1.
TEST(LobbyOpParamsTest, NamesFollowTheWireSpellings) {
    struct Case {
        int key;
        const char* name;  // nullptr: no name
    };
    const Case cases[] = {
        {OpParams::BOOL, "bool"},
        {OpParams::RESPONCE, "responce"},
        {OpParams::EVENT, "event"},
        {OpParams::PIN_CODE, nullptr},
        {OpParams::TABLE, "table"},
        {OpParams::TABLE_COUNT, "tablesCount"},
        {OpParams::IS_VIEW, nullptr},
        {OpParams::IS_AVAILABLE, "available"},
        {OpParams::WAIT_TIME, "waitTimeAmount"},
        {OpParams::PLAYER_ACTION_TIME, nullptr},
        {OpParams::IS_ABLE_TO_PLAY_AGAIN, "playAgain"},
        {OpParams::HISTORY_PAGE_MAX, "historyMaxPage"},
        {OpParams::START_DATE, nullptr},
        {OpParams::AVATAR_ID, "avatarId"},
        {85, nullptr},
        {OpParams::TABLE_CREATION_IS_ON, nullptr},
        {87, nullptr},
        {OpParams::TOURNAMENT_TYPE, nullptr},
        {-1, nullptr},
        {89, nullptr},
    };
    for (const Case& c : cases) {
        const auto name = OpParams::getPropertyName(c.key);
        // The two cases are kept apart because fromLatin1 turns a null pointer into an empty
        // string, which would make a missing name look the same as an empty one.
        if (c.name == nullptr) {
            EXPECT_FALSE(name.has_value()) << c.key;
        } else {
            EXPECT_EQ(name.value_or(QString()), QString::fromLatin1(c.name)) << c.key;
        }
    }
    // These two sit beside the unnamed numbers 85, 87 and 89 above, so a shifted constant is
    // caught here.
    EXPECT_EQ(OpParams::TOURNAMENT_TYPE, 88);
    EXPECT_EQ(OpParams::TABLE_CREATION_IS_ON, 86);
}

TEST(LobbyOpParamsTest, DecodedTopLevelKeysTakeTheirNamesAndInnerKeysStay) {
    const link::Json decoded = link::DataParser::rename(
        lobbyCodec(),
        link::Json::parse(
            R"({"2": {"Tables": [], "3": 1}, "3": {"UserName": "a"}, "10": {"TableId": "t"}, "7": 5})"));
    // The test stops here if the renamed key is missing, since the lines below read inside it.
    ASSERT_TRUE(decoded.contains("responce"));
    EXPECT_TRUE(decoded["responce"].contains("3"));  // not renamed below the top level
    EXPECT_EQ(decoded["event"]["UserName"], "a");
    EXPECT_EQ(decoded["table"]["TableId"], "t");
    EXPECT_EQ(decoded.size(), 3u);  // the unnamed key 7 is dropped
}

TEST(LobbyCodesTest, SpotChecksOfTheWireNumbers) {
    EXPECT_EQ(bglobby::OpCodes::GET_TABLE, 4);
    EXPECT_EQ(bglobby::OpCodes::GET_TOURNAMENT_GAMES_INFO, 32);
    EXPECT_EQ(bglobby::OpCodes::CANCEL_TOURNAMENT, 128);
    // Two names may share one number: this pair does, and so do the two board states at 30. The
    // code alone cannot tell such events apart, and a switch listing both names would not compile.
    EXPECT_EQ(bglobby::EventCodes::ACCEPT_DOUBLE_OFFER, bglobby::EventCodes::DOUBLE_RESULT);
    EXPECT_EQ(bglobby::EventCodes::NEW_BOARD_STATE, 30);
    EXPECT_EQ(bglobby::EventCodes::RESTORE_BOARD_STATE, 30);
    EXPECT_EQ(bglobby::EventCodes::REJOIN_TOURNAMENT_GAME, 48);
    EXPECT_EQ(bglobby::EventCodes::HAS_ACTIVE_TABLE, 54);
}

// A known code gives "words." plus its word, and any other gives words.unknownError. That includes
// gaps such as 2 and 16, negative codes and very large ones.
TEST(LobbyErrorTextsTest, ReturnCodesShowTheirWordOrUnknownError) {
    struct Case {
        int code;
        const char* key;
    };
    const Case cases[] = {
        {1, "words.unknownSession"},        {3, "words.insuficientBalance"},
        {6, "words.userIsAlreadyLoggedIn"}, {21, "words.tableLimitViolated"},
        {22, "words.tableIsActive"},        {101, "words.connectionOffline"},
        {32, "words.createTableDisabled"},  {2, "words.unknownError"},
        {16, "words.unknownError"},         {20, "words.unknownError"},
        {23, "words.unknownError"},         {31, "words.unknownError"},
        {-5, "words.unknownError"},         {100000, "words.unknownError"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorTexts::textKey(c.code), QString::fromLatin1(c.key)) << c.code;
    // Code 32 has a text key above but no word in this lookup, so textKey must treat it
    // separately.
    EXPECT_FALSE(ErrorTexts::textsObj(32).has_value());
    EXPECT_FALSE(ErrorTexts::textsObj(0).has_value());
    EXPECT_EQ(ErrorTexts::textsObj(15).value_or(QString()), "userBlocked");
}

// The strings are compared letter by letter, odd spellings and differing prefixes included.
// Tidying one of them, or deriving it from the constant's name, fails here.
TEST(LobbyNotificationsTest, NamesKeepTheirWireSpellings) {
    using bglobby::Notifications;
    EXPECT_EQ(Notifications::EVENT_NEW_TABLES_RECIEVED, "BGLobbyEventNewTablesRecieved");
    EXPECT_EQ(Notifications::UPDATE_TABLES_COUNT, "BGLobbyUpdatetalbesCount");
    EXPECT_EQ(Notifications::ACTION_OPEN_POPUP_IS_BLOCKED, "BGLobbyActionOpenPopupIsBlock");
    EXPECT_EQ(Notifications::ACTION_TOGGLE_ACTIVE_TABLES_GRID, "BGLobbyActionToggleActiveGamesGrid");
    EXPECT_EQ(Notifications::SHOW_ACTIVE_TABLES_TOOLTIP, "ShowActiveTablesToolTip");
    EXPECT_EQ(Notifications::ACTION_TOURNAMENT_DETAILS_REFRESH_TOGGLE,
              "ActionTournamentDetailsRefreshToggle");
    EXPECT_EQ(Notifications::EVENT_GAME_TOURNAMETNS_CHANGED, "BGLobbyEventGameTournametnsChanged");
}

}  // namespace
