/*
 * Turns the server's table answers into model values, then into notifications that redraw the
 * screen from them. A rejoin restores a turn in progress with its dice, clocks and any open offer,
 * while the two start paths set up a fresh table with starting pips. Shared helpers write the
 * fields and send the info, pips and board position. Models are filled before the notifications,
 * because several of those carry no body. Each table entry point catches its own exceptions, so a
 * failed lookup ends in a diagnostics line and not in the caller.
 */
#include "games/backgammon_game/connection/TableRestore.h"

#include <algorithm>
#include <stdexcept>

#include "games/backgammon_game/calculations/DataStringParser.h"
#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/connection/JsonFields.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/connection/SessionBodies.h"
#include "games/backgammon_game/connection/TableBodies.h"
#include "games/backgammon_game/controller/ControllerOfGame.h"
#include "games/backgammon_game/controller/ControllerOfUserTime.h"
#include "games/backgammon_game/controller/PipsBody.h"
#include "games/backgammon_game/controller/UserBoxBodies.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "platform/bus/Facade.h"

namespace bg {

using link::Json;
using namespace fields;

namespace {

constexpr int LONG_START_PIPS = 360;
constexpr unsigned LONG_GAME = 3;

// The body travels as std::any, so a receiver has to cast to exactly the type passed here: an int
// for the doubling cube, a bool for the dice, a struct for the others.
void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

// Throws instead of returning null, so callers can dereference the result at once. They call it
// inside their try blocks, where the exception becomes a diagnostics line.
std::shared_ptr<ModelOfGame> gameModel() {
    auto game = ServerCommunication::gameModel();
    if (!game) throw std::runtime_error("the game model is not registered");
    return game;
}

std::shared_ptr<ModelOfGameBoard> boardModel() {
    auto board = platform::Facade::getInstance().retrieveProxy<ModelOfGameBoard>(ModelOfGameBoard::NAME);
    if (!board) throw std::runtime_error("the board model is not registered");
    return board;
}

// The cast keeps the fraction: 15 of 60 gives 0.25, where integer division would give 0. A scale
// of zero or below gives 0.0 instead of a division. The result is not clamped, so a value above
// its scale gives more than 1.
double ratioOf(int value, int scale) {
    return scale > 0 ? static_cast<double>(value) / scale : 0.0;
}

// Takes the server's number as sent. Zero, negative numbers and everything from 3 upwards are
// worded as long.
QString ruleWord(int gameType) {
    if (gameType == 1) return QStringLiteral("georgian");
    if (gameType == 2) return QStringLiteral("international");
    return QStringLiteral("long");
}

// Only a score of exactly 1 is a single game; 0 counts as a series too. The last notification has
// no body, so the viewing flag must already be in the model when this is called.
void sendInfo(int gameType, const QString& rules, int score) {
    notify(notes::UPDATE_RULES,
           RulesBody{ruleWord(gameType), score == 1 ? QStringLiteral("single") : QStringLiteral("series")});
    notify(notes::UPDATE_DOUBLING_RULES, DoublingRulesBody{rules, score});
    notify(notes::UPDATE_IS_VIEW);
}

// Colour 1 makes the user white; any other value black.
void setColors(ModelOfGame& game, int color) {
    const bool white = color == 1;
    game.currentUser()->setColor(white ? ModelOfUser::WHITE : ModelOfUser::BLACK);
    game.opponentUser()->setColor(white ? ModelOfUser::BLACK : ModelOfUser::WHITE);
}

// The table fields shared by a rejoin's details and a start's table.
void setTableFields(ModelOfGame& game, const Json& table) {
    // Player1 in the payload is the user and Player2 the opponent, whatever their colours are.
    game.currentUser()->setUserName(textOf(table, "Player1Name"));
    // A table may have no second player yet; the name is then emptied so that an earlier
    // opponent's name does not stay.
    game.opponentUser()->setUserName(has(table, "Player2Name") ? textOf(table, "Player2Name") : QString());
    game.setLimit(numberOf(table, "Limit"));
    game.setScore(intOf(table, "Score"));
    game.setStake(numberOf(table, "Stake"));
    // Only a tournament table carries Stage. Its Limit is then read a second time, as text, for
    // the tournament points. Without Stage the level and points keep their former values.
    if (has(table, "Stage")) {
        game.setTournamentLevel(anyTextOf(table, "Stage"));
        game.setTournamentPoints(anyTextOf(table, "Limit"));
    }
    game.setRules(anyTextOf(table, "Rules"));
    game.setIsViewing(boolOf(table, "IsView"));
    setColors(game, intOf(table, "Color"));
}

void setRanks(ModelOfGame& game, const Json& table) {
    game.currentUser()->setRank(intOf(table, "Player1Rank"));
    game.opponentUser()->setRank(intOf(table, "Player2Rank"));
    game.currentUser()->setRankColor(anyTextOf(table, "Player1Color"));
    game.opponentUser()->setRankColor(anyTextOf(table, "Player2Color"));
}

// When the text does not decode to a position nothing is sent, and the board stays as it is drawn.
void sendPosition(const Json& object) {
    if (const auto position =
            DataStringParser::instance().docomposeBoardAlignmentString(textOf(object, "BoardState"))) {
        notify(notes::UPDATE_INFO, *position);
    }
}

// Reads the game type from the model, so setGameType has to run first; otherwise the pips would
// follow the previous game's type. In the bodies true stands for the user and false for the
// opponent.
void sendStartPips(ModelOfGame& game) {
    const int pips = game.gameType() == LONG_GAME ? LONG_START_PIPS : ModelOfUser::START_PIPS;
    game.currentUser()->setPIPS(pips);
    game.opponentUser()->setPIPS(pips);
    notify(notes::UPDATE_PIPS, PipsBody{true, pips});
    notify(notes::UPDATE_PIPS, PipsBody{false, pips});
}

void waitingNote() {
    const Config& config = Config::instance();
    DiagnosticsSink::reportMessage(QStringLiteral("UserName=") + config.userName +
                                   QStringLiteral(", TableId=") + config.tableId +
                                   QStringLiteral("WaitingPopup on RESTORE"));
}

// Stores the dice in the order sent. The first roll does not use this, because there the order
// depends on the user's colour.
void setDice(ModelOfGameBoard& board, const Json& turn) {
    board.setDice1(intOf(turn, "Dice1"));
    board.setDice2(intOf(turn, "Dice2"));
}

// The rejoined turn's clocks: the values, then the four boxes. `ownAction` is the user's action
// clock as drawn; the opponent's turn draws the running clock on the opponent's box instead.
void restoreClocks(ModelOfGame& game, const Json& turn, int actionTime, int ownShownTime,
                   bool opponentsTurn) {
    // Sets the remaining times only. The full scales read below rest on restoreTable having passed
    // the maximums before, in its own call with true.
    game.setTimeProperties(actionTime, intOf(turn, "CurrentTimeBank"), intOf(turn, "OpponentTimeBank"));
    const ModelOfTimeBox& times = *game.timeProperties();
    const int fullAction = times.initialTimeConstant();
    const double running = ratioOf(actionTime, fullAction);
    if (opponentsTurn) {
        // The first flag picks the user's or the opponent's box, the second the action clock or
        // the time bank; then come the filled fraction and the number shown. With 15 left of 60 on
        // the opponent's turn, the user's box gets 1 and 60, the opponent's 0.25 and 15.
        notify(notes::UPDATE_TIME, TimeBody{true, true, 1, fullAction, false});
        notify(notes::UPDATE_TIME, TimeBody{false, true, running, actionTime, false});
    } else {
        notify(notes::UPDATE_TIME, TimeBody{true, true, running, ownShownTime, false});
        notify(notes::UPDATE_TIME, TimeBody{false, true, 1, fullAction, false});
    }
    const int bankScale = times.timeBankConstant();
    notify(notes::UPDATE_TIME, TimeBody{true, false, ratioOf(times.currentTimeBank(), bankScale),
                                        times.currentTimeBank(), false});
    notify(notes::UPDATE_TIME, TimeBody{false, false, ratioOf(times.opponentTimeBank(), bankScale),
                                        times.opponentTimeBank(), false});
}

}  // namespace

// Goes from the general to the particular: buttons and dice are reset, the models filled, the
// position drawn, then one turn state is chosen, the clocks are started, and a pending offer is
// laid over that state. The offer part must stay behind the turn part, since it removes or
// replaces the dice drawn there.
void TableRestore::restoreTable(const Json& answer) {
    try {
        const auto game = gameModel();
        const auto board = boardModel();
        // Two levels share one name: the outer TableInfo holds the running turn, the inner one the
        // table's settings, names and pips.
        const Json& turn = member(answer, "TableInfo");
        const Json& details = member(turn, "TableInfo");

        // Everything is switched off first, so the turn state below only has to enable what it
        // allows and nothing stays on from before the lost link.
        board->setIsDice1Played(false);
        board->setIsDice2Played(false);
        notify(notes::DISABLE_ACCEPT);
        notify(notes::DISABLE_UNDO);
        notify(notes::DISABLE_SURRENDER);

        game->setMatchId(numberOf(turn, "GameId"));
        game->setLongPairRule(flagOf(turn, "IsFirstAndHasPair"));
        setTableFields(*game, details);
        setRanks(*game, details);
        const int player1Score = intOf(turn, "Player1Score");
        const int player2Score = intOf(turn, "Player2Score");
        game->currentUser()->setScore(player1Score);
        game->opponentUser()->setScore(player2Score);
        const int gameType = intOf(details, "GameType");
        // A negative type becomes 0 before the cast; unsigned conversion would otherwise turn -1
        // into a huge number. sendInfo later gets the unclamped value.
        game->setGameType(static_cast<unsigned>(std::max(gameType, 0)));
        const int pips1 = intOf(details, "Pips1");
        const int pips2 = intOf(details, "Pips2");
        game->currentUser()->setPIPS(pips1);
        game->opponentUser()->setPIPS(pips2);
        game->setDisconnectTime(intOf(details, "DisconnectTime"));
        game->setDisconnectCurrentTime(intOf(details, "CurrentDisconnectTime"));
        const int cube = intOf(turn, "CubePoint");
        game->setDoublingCube(cube);

        notify(notes::UPDATE_DOUBLING_CUBE, cube);
        notify(notes::UPDATE_PIPS, PipsBody{true, pips1});
        notify(notes::UPDATE_PIPS, PipsBody{false, pips2});
        notify(notes::UPDATE_SCORE, ScoreBody{player1Score, player2Score});
        sendPosition(details);

        // Gives the full scales, with one maximum for both banks. The remaining times follow in
        // restoreClocks; a first roll whose action has not started does not call it, so these
        // maximums stand.
        game->setTimeProperties(intOf(turn, "MaxActionTime"), intOf(turn, "MaxTimeBank"),
                                intOf(turn, "MaxTimeBank"), true);
        notify(notes::ADD_MOVES, member(turn, "Moves"));

        // The raw value is kept because its sign later decides which clock runs, while the clamped
        // one is for drawing: -5 is drawn as 0 and starts the time bank.
        const int rawActionTime = intOf(turn, "ActionTime");
        const int actionTime = std::max(rawActionTime, 0);
        const bool userWhite = game->currentUser()->color() == ModelOfUser::WHITE;
        // The order of the tests matters: a new roll wins over a first roll, and both win over
        // ActionStarted. What is left over is the opponent's turn.
        if (flagOf(turn, "IsNewRoll")) {
            restoreClocks(*game, turn, actionTime, game->timeProperties()->initialTimeConstant(), false);
            game->setThisUsersTime(true);
            notify(notes::ENABLE_ROLL);
            if (flagOf(turn, "IsAbleToDouble")) notify(notes::ENABLE_DOUBLE);
            notify(notes::ENABLE_SURRENDER);
        } else if (flagOf(turn, "IsFirst")) {
            // A zero here means the opening dice are not thrown yet; then neither dice, clocks nor
            // turn are touched.
            if (intOf(turn, "Dice1") != 0) {
                if (flagOf(turn, "ActionStarted")) {
                    restoreClocks(*game, turn, actionTime, actionTime, false);
                    game->setThisUsersTime(true);
                    ControllerOfGame::run(ControllerOfGame::ROLL);
                }
                // The board view draws dice1 on the user's half.
                const int dice1 = intOf(turn, "Dice1");
                const int dice2 = intOf(turn, "Dice2");
                // The server's Dice1 belongs to white. With 5 and 3 sent, a white user gets 5 as
                // dice1 and 3 as dice2, a black user 3 as dice1 and 5 as dice2.
                board->setDice1(userWhite ? dice1 : dice2);
                board->setDice2(userWhite ? dice2 : dice1);
                notify(notes::DRAW_DICES_FIRST_ROLL);
            }
        } else if (flagOf(turn, "ActionStarted")) {
            restoreClocks(*game, turn, actionTime, actionTime, false);
            game->setThisUsersTime(true);
            ControllerOfGame::run(ControllerOfGame::ROLL);
            setDice(*board, turn);
            // The flag tells whose dice are drawn: true for the user's, false for the opponent's.
            notify(notes::DROW_DICES, true);
        } else {
            restoreClocks(*game, turn, actionTime, actionTime, true);
            game->setThisUsersTime(false);
            // The opponent may not have rolled yet; zero dice are neither stored nor drawn.
            if (intOf(turn, "Dice1") != 0) {
                setDice(*board, turn);
                notify(notes::DROW_DICES, false);
            }
        }

        // These two come from the answer itself, not from its TableInfo. They are set before the
        // notification, which has no body.
        game->currentUser()->setAccountId(numberOf(answer, "AccountId"));
        game->currentUser()->setBalance(numberOf(answer, "Balance"));
        notify(notes::UPDATE_BALANCE);

        sendInfo(gameType, game->rules(), game->score());

        ControllerOfUserTime& clocks = ControllerOfUserTime::instance();
        // One clock is started and the other stopped. With no action time left the bank is already
        // being used up, so the action clock must not run again.
        if (rawActionTime <= 0) {
            clocks.stopInitTime();
            clocks.startTimeBank();
        } else {
            clocks.startRestoredTime();
            clocks.stopTimeBank();
        }

        // With an offer pending, true means the user has to answer it, and false that the user
        // waits for the opponent's answer.
        const bool current = flagOf(turn, "IsCurrent");
        // If both offer flags are set, only the double is shown.
        if (flagOf(turn, "DoubleActionIsSent")) {
            if (!current) {
                // Clears the dice the turn state above may have drawn. They are then stored in the
                // board model but, for a double, not drawn again.
                notify(notes::REMOVE_DICES);
                ControllerOfGame::run(ControllerOfGame::ROLL);
                setDice(*board, turn);
                waitingNote();
                notify(notes::POPUP_WAITING);
            } else {
                board->setIsCurrentUsersTurn(false);
                setDice(*board, turn);
                notify(notes::POPUP_DOUBLE_OFFER, flagOf(turn, "IsAbleToDouble"));
            }
        } else if (flagOf(turn, "SurrenderOfferIsSent")) {
            if (!current) {
                notify(notes::REMOVE_DICES);
                ControllerOfGame::run(ControllerOfGame::ROLL);
                setDice(*board, turn);
                // Unlike with a pending double, the dice are drawn again while the user waits.
                notify(notes::DROW_DICES, true);
                waitingNote();
                notify(notes::POPUP_WAITING);
            } else {
                board->setIsCurrentUsersTurn(false);
                setDice(*board, turn);
                notify(notes::DROW_DICES, false);
                notify(notes::POPUP_SURRENDER_OFFER, intOf(turn, "SurrenderPoint"));
            }
        }

        // A missing count leaves the board's amounts alone, while a sent 0 is written. Coming
        // last, the server's count replaces whatever the steps above left there.
        if (const auto count = optionalIntOf(turn, "MovesCount")) {
            DiagnosticsSink::reportMessage(QStringLiteral("Amount Of Moves set to:") +
                                           QString::number(*count));
            board->setAmountOfMoves(*count);
            board->setInitialAmountOfMoves(*count);
        }
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 524"));
    }
}

// Sets up a table at its start: clocks full, pips at their starting values, nothing restored from
// a running turn.
void TableRestore::tableData(const Json& table) {
    try {
        const auto game = gameModel();
        setTableFields(*game, table);
        // A start has one disconnect time, which is both the full and the remaining one; a rejoin
        // sends the two apart.
        const int disconnectTime = intOf(table, "DisconnectTime");
        game->setDisconnectTime(disconnectTime);
        game->setDisconnectCurrentTime(disconnectTime);
        notify(notes::UPDATE_CHECKER_COLOR, CheckerColorBody{true, game->currentUser()->color()});
        notify(notes::UPDATE_CHECKER_COLOR, CheckerColorBody{false, game->opponentUser()->color()});
        setRanks(*game, table);

        const int actionTime = intOf(table, "ActionTime");
        const int timeBank = intOf(table, "TimeBank");
        // Both players begin with the same bank, so it is passed twice, and each box below is
        // drawn with the full fraction 1.
        game->setTimeProperties(actionTime, timeBank, timeBank, true);
        notify(notes::UPDATE_TIME, TimeBody{true, true, 1, actionTime, false});
        notify(notes::UPDATE_TIME, TimeBody{false, true, 1, actionTime, false});
        notify(notes::UPDATE_TIME, TimeBody{true, false, 1, timeBank, false});
        notify(notes::UPDATE_TIME, TimeBody{false, false, 1, timeBank, false});

        const int gameType = intOf(table, "GameType");
        game->setGameType(static_cast<unsigned>(std::max(gameType, 0)));
        sendInfo(gameType, game->rules(), game->score());
        // Has to follow setGameType above, which selects the starting pips.
        sendStartPips(*game);
        // An avatar that is not sent leaves the one on screen.
        if (has(table, "AvatarId")) notify(notes::UPDATE_USER_AVATAR, intOf(table, "AvatarId"));
        if (has(table, "OpponentAvatarId"))
            notify(notes::UPDATE_OPPONENT_AVATAR, intOf(table, "OpponentAvatarId"));
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 980"));
    }
    // The board is drawn also when the table's other fields failed.
    try {
        sendPosition(table);
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 980"));
    }
}

void TableRestore::joinerTableData(const Json& answer) {
    try {
        const auto game = gameModel();
        const Json& details = member(answer, "TableDetails");
        // In this answer some settings are wrapped one level deeper: a Limit of {"Value": 5}
        // yields 5.
        const auto valueOf = [&](const char* name) -> const Json& {
            return member(member(details, name), "Value");
        };
        // Rebuilt as a flat object because the field readers take an object and a name. Score is
        // not wrapped and is read from the details directly.
        const Json wrapped = Json{{"Limit", valueOf("Limit")},
                                  {"Stake", valueOf("Stake")},
                                  {"Rules", valueOf("Rules")},
                                  {"IsView", valueOf("IsView")}};
        game->setLimit(numberOf(wrapped, "Limit"));
        game->setScore(intOf(details, "Score"));
        game->setStake(numberOf(wrapped, "Stake"));
        game->setRules(anyTextOf(wrapped, "Rules"));
        game->setIsViewing(boolOf(wrapped, "IsView"));
        // The user's name comes from the configuration, and the opponent's is cleared.
        game->currentUser()->setUserName(Config::instance().userName);
        game->opponentUser()->setUserName(QString());
        setColors(*game, ModelOfUser::BLACK);
        const int gameType = intOf(answer, "GameTypeId");
        game->setGameType(static_cast<unsigned>(std::max(gameType, 0)));
        sendInfo(gameType, game->rules(), game->score());
        sendStartPips(*game);
        sendPosition(answer);
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QStringLiteral("ServerCom 922"));
    }
}

// A value of -1 means that nothing is remembered. A roll or an action is repeated through its
// button's click notification, not by resending a stored request. Any other code is only reported,
// then forgotten like the rest.
void TableRestore::replayRememberedOperation(ServerCommunication& session) {
    const int operation = session.rememberedOperation;
    if (operation == -1) return;
    if (operation == OpCodes::NEW_ROLL) {
        notify(notes::BUTTONS_ROLL_CLICKED);
    } else if (operation == OpCodes::NEW_ACTION) {
        notify(notes::BUTTONS_ACCEPT_CLICKED);
    } else {
        DiagnosticsSink::reportMessage(
            QStringLiteral("Resotre Previous Operation on Opponent Connected... code:") +
            QString::number(operation));
    }
    session.rememberedOperation = -1;
}

}  // namespace bg
