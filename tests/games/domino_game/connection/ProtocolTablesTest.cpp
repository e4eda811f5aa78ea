/*
 * Pins the constants of the domino protocol: parameter names, operation, event and error codes,
 * payload formats and notification names. Most tests compare table entries directly, while the
 * rename test passes a small payload through the codec built on the same name table. The tests
 * keep no state between them, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "games/domino_game/Status.h"
#include "games/domino_game/connection/op/ErrorCodes.h"
#include "games/domino_game/connection/op/EventCodes.h"
#include "games/domino_game/connection/op/OpCodes.h"
#include "games/domino_game/connection/op/OpParams.h"
#include "games/domino_game/game/ApplicationFacade.h"
#include "link/codec/CodecSettings.h"
#include "link/codec/DataParser.h"

namespace dom {
namespace {

link::CodecSettings codec() {
    // A key without a name becomes an empty string here, and the rename test shows the result:
    // that key is left out of the decoded record.
    return link::CodecSettings::dominoGame(
        [](int key) { return OpParams::getPropertyName(key).value_or(QString()); });
}

TEST(OpParams, NamesAsTheServerSpellsThem) {
    struct Case {
        int key;
        const char* name;
    };
    // The odd spellings are the names on the wire, so correcting one would stop the matching field
    // from being read. "playerOneDominoes" and "playerOneDominoe" are two separate keys.
    const Case cases[] = {
        {OpParams::LEFT_TIME, "leftTime"},
        {OpParams::USER_NAME, "userName"},
        {OpParams::BET, "gameBet"},
        {OpParams::TABLE_ID, "tableId"},
        {OpParams::BEGINING_STONE, "beginigStone"},
        {OpParams::RESERV_DOMINOS_COUNT, "reservDoinoesCount"},
        {OpParams::PLAYER_ONE_DOMINO, "playerOneDominoes"},
        {OpParams::PAYER_ONE_DOMINO, "playerOneDominoe"},
        {OpParams::PAYER_TWO_DOMINO, "playerTwoDominoe"},
        {OpParams::THINCK_TIME, "thinkTime"},
        {OpParams::SCORE, "gameScore"},
        {OpParams::GAME, "gameCount"},
        {OpParams::DOUBLE, "isDouble"},
        {OpParams::RESERV_STONE_ID, "reservStoneId"},
        {OpParams::ENUM, "enum"},
        {OpParams::STONE_SYLE_ID, "stoneStyleId"},
        {OpParams::DISCONNECT_TIME_TOTAL, "disconnectTimeTotal"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpParams::getPropertyName(c.key), QString::fromLatin1(c.name)) << c.key;
    }
    EXPECT_EQ(OpParams::MATCH_ID, 104);
    EXPECT_EQ(OpParams::FLASH_MESSAGE, 200);
}

TEST(OpParams, SentOnlyKeysAndUnknownNumbersHaveNoName) {
    // The named constants here do exist but have no property name, and they get the same empty
    // result as plain unknown numbers, zero and negatives included.
    for (int key : {OpParams::OPERATOR_ID, OpParams::RANDOM_TEXT, OpParams::ENCRYPTED_RANDOM_TEXT,
                    OpParams::BROWSER, 0, 2, 207, -1}) {
        EXPECT_FALSE(OpParams::getPropertyName(key).has_value()) << key;
    }
}

TEST(OpParams, DecodedPayloadKeysTakeTheNames) {
    // Payload keys arrive as numbers in text form: "44" becomes "tableId" and "8" becomes
    // "userName". "7" has no name, so two of the three entries remain.
    const link::Json renamed =
        link::DataParser::rename(codec(), link::Json::parse(R"({"44": "77", "8": "ann", "7": "x"})"));
    EXPECT_EQ(renamed.value("tableId", ""), "77");
    EXPECT_EQ(renamed.value("userName", ""), "ann");
    EXPECT_EQ(renamed.size(), 2u);  // the unnamed key reaches no handler
}

TEST(ProtocolTables, CodesSpotChecked) {
    EXPECT_EQ(OpCodes::AUTHENTIFICATION, 1);
    EXPECT_EQ(OpCodes::GAMBLER_ACTION, 12);
    EXPECT_EQ(OpCodes::CONNECT_GAME, 16);
    EXPECT_EQ(OpCodes::TABLE_CLOSING_IS_STARTED, 30);
    EXPECT_EQ(OpCodes::FLASH_LOG, 200);
    EXPECT_EQ(EventCodes::NEW_GAME, 2);
    EXPECT_EQ(EventCodes::GAME_OVER, 22);
    EXPECT_EQ(EventCodes::SWITCH_GAMBLER, 38);
    EXPECT_EQ(EventCodes::RESTORE_CURRENT_GAMBLER_STONES, 212);
    EXPECT_EQ(ErrorCodes::ALREADY_LOGD_IN, 12);
    EXPECT_EQ(ErrorCodes::MUST_BE_REJOINED, 54);
    EXPECT_EQ(Status::JOIN_GAME, 0);
    EXPECT_EQ(Status::TOURNAMENT_JOIN, 3);
}

TEST(ProtocolTables, LoginConnectAndTournamentStartAreCompressedOnly) {
    // These three codes use format 4, and the sampled others below use format 3.
    for (int code : {OpCodes::AUTHENTIFICATION, OpCodes::CONNECT_GAME, OpCodes::START_TOURNAMENT_GAME}) {
        EXPECT_EQ(OpCodes::payloadFormat(code), 4) << code;
    }
    for (int code : {OpCodes::JOIN_TABLE, OpCodes::GAMBLER_ACTION, OpCodes::GET_DOMINOE,
                     OpCodes::DOUBLE_RESPONSE, OpCodes::TABLE_CLOSING_IS_STARTED, OpCodes::FLASH_LOG}) {
        EXPECT_EQ(OpCodes::payloadFormat(code), 3) << code;
    }
}

TEST(ApplicationFacade, NamesCarryTheModulePrefix) {
    // The values do not simply repeat the constants' names, as "startapChange" shows, so the full
    // strings are compared.
    EXPECT_EQ(ApplicationFacade::STARTUP, "DOMGameMobApplicationFacadeStart");
    EXPECT_EQ(ApplicationFacade::RESERVE_CHAGED, "DOMGameMobApplicationFacadereserveChaged");
    EXPECT_EQ(ApplicationFacade::STARTUP_CHANGE, "DOMGameMobApplicationFacadestartapChange");
    EXPECT_EQ(ApplicationFacade::GAME_DESPOSSED, "DOMGameMobApplicationFacadegameDesposed");
    EXPECT_EQ(ApplicationFacade::GLOBAL_RESET, "DOMGameMobApplicationFacadeLoadedAgain");
    EXPECT_EQ(ApplicationFacade::INSUFFICIENT_FUNDS, "DOMGameMobApplicationFacadeinsufficentFunds");
}

}  // namespace
}  // namespace dom
