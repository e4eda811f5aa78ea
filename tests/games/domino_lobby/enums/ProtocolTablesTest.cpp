/*
 * Pins the lobby's protocol tables: operation, event, error and status codes, parameter names and
 * notification texts. These values are shared with the server or between senders and listeners, so
 * a changed number or spelling would break the exchange without a compile error. The tests compare
 * samples with literals, count the named parameters, and pass one body through the data parser to
 * show how the name table is used there.
 */
#include <gtest/gtest.h>

#include "games/domino_lobby/enums/ErrorCodes.h"
#include "games/domino_lobby/enums/EventCodes.h"
#include "games/domino_lobby/enums/Notifications.h"
#include "games/domino_lobby/enums/OpCodes.h"
#include "games/domino_lobby/enums/OpParams.h"
#include "games/domino_lobby/enums/Status.h"
#include "link/codec/CodecSettings.h"
#include "link/codec/DataParser.h"

namespace {

using namespace domlobby;

// Each table has its own number range, so a value may appear in two of them: 200 is both
// OpCodes::FLASH_ERROR and EventCodes::START_TORUNAMENT_GAME. A code means something only together
// with its table.
TEST(DomLobbyProtocolTablesTest, CodesSpotCheck) {
    EXPECT_EQ(OpCodes::AUTHENTIFICATION, 1);
    EXPECT_EQ(OpCodes::GET_TABLE, 4);
    EXPECT_EQ(OpCodes::REJOIN_TABLE, 20);
    EXPECT_EQ(OpCodes::GET_TOURNAMENTS, 105);
    EXPECT_EQ(OpCodes::GET_TOURNAMENT_INFO, 110);
    EXPECT_EQ(OpCodes::FLASH_ERROR, 200);
    EXPECT_EQ(EventCodes::LOBY_EVENT, 17);
    EXPECT_EQ(EventCodes::ROW_INVALIDATE, 37);
    EXPECT_EQ(EventCodes::START_TORUNAMENT_GAME, 200);
    EXPECT_EQ(EventCodes::UPDATE_TABLE_CREATION_STATE, 211);
    EXPECT_EQ(ErrorCodes::ALREADY_LOGED_IN, 12);
    EXPECT_EQ(ErrorCodes::CREATE_TABLE_BLOCKED, 113);
    EXPECT_EQ(Status::JOIN_GAME, 0);
    EXPECT_EQ(Status::TOURNAMENT_JOIN, 3);
    EXPECT_EQ(OpParams::TABLE_CTEATION_STATE, 160);
    EXPECT_EQ(OpParams::TOURNAMENT_PLAYER_INFO, 207);
}

TEST(DomLobbyProtocolTablesTest, ErrorCodeNames) {
    const struct {
        int code;
        const char* name;
    } cases[] = {{0, "NO_ERROR"},           {4, "UNKNOWN_SESSION"},      {7, "INSUFFICIENT_FUNDS"},
                 {12, "ALREADY_LOGD_IN"},   {101, "CONNECTION_OFFLINE"}, {11, "ERROR_CODE: -11"},
                 {113, "ERROR_CODE: -113"}, {-3, "ERROR_CODE: --3"}};
    for (const auto& c : cases) EXPECT_EQ(ErrorCodes::code(c.code), QString::fromLatin1(c.name)) << c.code;
}

TEST(DomLobbyProtocolTablesTest, PropertyNames) {
    const struct {
        int key;
        const char* name;  // nullptr: no name
    } cases[] = {{1, "operatorId"},
                 {7, "encreptedRandomText"},
                 {15, "available"},
                 {44, "tableId"},
                 {124, "table"},
                 {151, "enum"},
                 {160, "tableCreationState"},
                 {207, "tournamentPlayerInfo"},
                 {3, nullptr},
                 {16, nullptr},
                 {142, nullptr},
                 {164, nullptr},
                 {165, nullptr},
                 {200, nullptr},
                 {0, nullptr}};
    for (const auto& c : cases) {
        const auto name = OpParams::getPropertyName(c.key);
        if (c.name) {
            EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.key;
        } else {
            EXPECT_FALSE(name.has_value()) << c.key;
        }
    }
    int named = 0;
    // Counts every named key from 0 to 300, which catches a name added or lost outside the samples
    // above. Adding a parameter name in that range means raising the 30.
    for (int key = 0; key <= 300; ++key) named += OpParams::getPropertyName(key).has_value();
    EXPECT_EQ(named, 30);
}

TEST(DomLobbyProtocolTablesTest, UnnamedBodyKeyCannotBeRead) {
    const auto settings = link::CodecSettings::dominoLobby(
        [](int key) { return OpParams::getPropertyName(key).value_or(QString()); });
    // Key 44 has a name and arrives as tableId with its value 12. Key 164 has none, so its value 7
    // is dropped and cannot be found under the number either.
    const link::Json body = link::DataParser::rename(settings, link::Json{{"164", 7}, {"44", 12}});
    EXPECT_EQ(body.value("tableId", 0), 12);
    EXPECT_FALSE(body.contains("164"));
    EXPECT_FALSE(body.contains("index"));
}

TEST(DomLobbyProtocolTablesTest, NotificationsKeepTheirWireSpellings) {
    // The odd spellings are part of the values and must stay. NEW_ROWS_RECEIVED and
    // EVENT_NEW_ROW_RECEIVED share one text, so a listener for either hears both. The two
    // sit-and-go texts differ in case, "Sag" and "SaG", and the first entry carries its prefix
    // twice.
    const std::pair<const QString&, const char*> names[] = {
        {Notifications::ACTION_TOURNAMENT_ROW_CHOSEN, "DOM LobbyDOM LobbyActionTournamentRowChosen"},
        {Notifications::NEW_ROWS_RECEIVED, "DOM LobbyEventNewRowRecieved"},
        {Notifications::EVENT_NEW_ROW_RECEIVED, "DOM LobbyEventNewRowRecieved"},
        {Notifications::INVALIDATE_ROW, "DOM LobbyEventInvalidateRow"},
        {Notifications::ACTION_OPEN_ACTIVE_TABLES_POPUP, "DOM LobbyActionOpenActioveTablesPopup"},
        {Notifications::INSUFFICIENT_FUNDS, "ErrorInsufficientFounds"},
        {Notifications::CONNECTION_ONLINE, "ConnectionOnline"},
        {Notifications::EVENT_NEW_SAG_TABLES_RECIEVED, "DOM LobbyEventNewSagTablesRecieved"},
        {Notifications::EVENT_NEW_SAG_ROW_RECEIVED, "DOM LobbyEventNewSaGRowRecieved"},
    };
    for (const auto& [name, wire] : names) EXPECT_EQ(name, QString::fromLatin1(wire));
}

}  // namespace
