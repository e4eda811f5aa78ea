/*
 * Turns the game server's pushed events into model changes, bus notifications, popups and host
 * page calls. Once attached to a session, the handler receives each event record through a hook,
 * decodes its payload, picks out the event object and switches on the event code. Models are
 * mostly updated before the notification that makes views redraw, because many notifications carry
 * no data of their own. Steps that must wait go through the session's delayed calls, so leaving
 * the table cancels them. The turn, roller and disconnect marks set by one event decide how later
 * events act, so the branches depend on the order in which the server sends them.
 */
#include "games/backgammon_game/connection/ServerEventHandler.h"

#include <stdexcept>

#include "games/backgammon_game/calculations/DataStringParser.h"
#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/connection/IHostPage.h"
#include "games/backgammon_game/connection/JsonFields.h"
#include "games/backgammon_game/connection/ModuleEvents.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/connection/SessionBodies.h"
#include "games/backgammon_game/connection/TableRestore.h"
#include "games/backgammon_game/controller/CommunicationManager.h"
#include "games/backgammon_game/controller/ControllerOfGame.h"
#include "games/backgammon_game/controller/ControllerOfUserTime.h"
#include "games/backgammon_game/controller/PipsBody.h"
#include "games/backgammon_game/controller/UserBoxBodies.h"
#include "games/backgammon_game/enums/EventCodes.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/LimitBounds.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "link/codec/DataParser.h"
#include "link/codec/DataTypes.h"
#include "link/realtime/ServerEventRecord.h"
#include "link/utils/SChannel.h"
#include "link/utils/Sounds.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"

namespace bg {

using link::Json;
using namespace fields;

namespace {

// The body travels in a std::any under the exact type passed here, so a receiver has to cast to
// that same type: UPDATE_DOUBLING_CUBE, for example, carries an int in both places that send it.
// Events without data send an empty any.
void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}

// Stops both clocks whichever one is running, so callers need not know the phase of the turn. It
// also serves the session as its stopClocks hook.
void stopClocks() {
    ControllerOfUserTime& clocks = ControllerOfUserTime::instance();
    clocks.stopTimeBank();
    clocks.stopInitTime();
}

// Throws rather than returning null. The exception ends in handle(), which traces it and gives up
// the rest of the event; whatever the event did before this call stays done.
std::shared_ptr<ModelOfGameBoard> boardModel() {
    auto board = platform::Facade::getInstance().retrieveProxy<ModelOfGameBoard>(ModelOfGameBoard::NAME);
    if (!board) throw std::runtime_error("the board model is not registered");
    return board;
}

// When the parser yields no position nothing is sent, so the board on screen stays as it was.
void restoreBoardFrom(const QString& boardState) {
    if (const auto position = DataStringParser::instance().docomposeBoardAlignmentString(boardState)) {
        notify(notes::RESTORE_BOARD_STATE, *position);
    }
}

// Both counts go into the model before either notification, so a view reacting to the first
// already finds the second up to date. The flag in the body tells the sides apart: true for the
// current user, false for the opponent.
void updatePips(ModelOfGame& game, const Json& event) {
    const int pips = intOf(event, "Pips");
    const int opponentPips = intOf(event, "OpponentPips");
    game.currentUser()->setPIPS(pips);
    game.opponentUser()->setPIPS(opponentPips);
    notify(notes::UPDATE_PIPS, PipsBody{true, pips});
    notify(notes::UPDATE_PIPS, PipsBody{false, opponentPips});
}

}  // namespace

// The handler is built on the first call, with that call's session, and lives until the program
// ends. Call this before events are expected: until the hooks are filled, the session has no way
// to reach this code.
void ServerEventHandler::attach(ServerCommunication& session) {
    static ServerEventHandler handler(session);
    SessionHooks& hooks = session.hooks();
    // No capture is needed, since the handler is static; the hook therefore never outlives the
    // object it calls.
    hooks.serverEvent = [](const link::ServerEventRecord& record) { handler.handle(record); };
    hooks.stopClocks = &stopClocks;
    hooks.restoreTable = &TableRestore::restoreTable;
    hooks.tableData = &TableRestore::tableData;
    hooks.joinerTableData = &TableRestore::joinerTableData;
}

// The boundary for everything that can go wrong with an event: an undecodable payload is dropped
// and a standard exception is traced, so one bad event does not stop those that follow. There is
// no rollback, so a branch that throws midway leaves its earlier steps in place.
void ServerEventHandler::handle(const link::ServerEventRecord& record) {
    try {
        const QString payload = record.data.value(link::DataTypes::SERIALIZED_COMPRESSED).asString();
        // The live connector's codec is preferred because it is the one the link works with; with
        // no connector the module's own settings stand in.
        const auto settings =
            m_session.sc ? m_session.sc->settings().codec : ServerCommunication::connectorSettings().codec;
        const auto decoded =
            link::DataParser::parse(settings, link::DataTypes::SERIALIZED_COMPRESSED, payload, {});
        if (!decoded) {
            platform::trace(
                "bg",
                QStringLiteral("server event %1 dropped: its payload does not decode").arg(record.code));
            return;
        }
        // The fields sit under "event" or, failing that, under "3": {"3": {"Dice1": 5}} is passed
        // on as {"Dice1": 5}. With neither key, or a payload that is no object, the event stays an
        // empty object and is still dispatched, because codes such as CLEAR_DICES need no fields.
        Json event = Json::object();
        if (decoded->is_object()) {
            if (decoded->contains("event")) {
                event = (*decoded)["event"];
            } else if (decoded->contains("3")) {
                event = (*decoded)["3"];
            }
        }
        // The model is missing until start-up registers it. Checking once here lets every branch
        // take it by reference without testing for null.
        const auto game = ServerCommunication::gameModel();
        if (!game) throw std::runtime_error("no game model");
        dispatch(record.code, event, *game);
    } catch (const std::exception& error) {
        platform::trace(
            "bg",
            QStringLiteral("server event %1: %2").arg(record.code).arg(QString::fromUtf8(error.what())));
    }
}

// Runs one event to its end on the caller's stack, except for steps handed to the session's
// timers. The host page and most hooks are optional, so each use tests them first; unknown codes
// fall through to default and change nothing.
void ServerEventHandler::dispatch(int code, const Json& event, ModelOfGame& game) {
    Config& config = Config::instance();
    const SessionHooks& hooks = m_session.hooks();
    IHostPage* page = m_session.hostPage();
    switch (code) {
        // Join offers and the start of a table.
        case EventCodes::CONFIRM:
            // NEW_GAME sets this mark and FINISH_TABLE clears it, so offers arriving while a game
            // is under way neither open the wait list nor play the sound.
            if (game.waitListYesCheck()) break;
            // Only the first offer opens the popup; later ones just add a row. The popup is
            // requested before the row is added.
            if (!game.waitListShown()) notify(notes::POPUP_WAIT_LIST);
            if (hooks.addWaitListRow) hooks.addWaitListRow(event);
            link::SChannel::instance(link::ModuleId::BackgammonGame)
                .playSound(link::Sounds::instance(link::ModuleId::BackgammonGame).incommingSound());
            if (page) {
                page->call(QStringLiteral("startTitleChange"), QStringLiteral("You Have New Offer"));
            } else {
                // The table's own: a module that leaves first restores no window.
                m_session.callLaterOnTable(RESTORE_WINDOW_DELAY_MS,
                                           [] { ModuleEvents::sender().restoreWindow(); });
            }
            break;
        case EventCodes::REMOVE_PLAY_REQUEST:
            if (game.waitListYesCheck() || !hooks.waitListExists || !hooks.waitListExists()) break;
            if (has(event, "UserName") && hooks.removeWaitListRow)
                hooks.removeWaitListRow(textOf(event, "UserName"));
            // A missing amount hook counts as no offers left. Once the last offer is gone the wait
            // list closes and the waiting popup takes its place, unless that one is already on
            // screen.
            if (!hooks.waitListOfferAmount || hooks.waitListOfferAmount() == 0) {
                if (page) page->call(QStringLiteral("stopTitleChange"));
                notify(notes::CLOSE_POPUP);
                if (!hooks.isWaitingPopupShown || !hooks.isWaitingPopupShown()) notify(notes::POPUP_WAITING2);
            }
            break;
        // Answer 1 joins the game, 2 reports a refusal and 3 reports that no answer came; any
        // other value does nothing. After 2 or 3 the table closes after a delay, which gives the
        // player time to read the message.
        case EventCodes::START_GAME_CONFIRMATION: {
            const int answer = intOf(event, "Answer");
            if (answer == 1) {
                m_session.joinGame(OpCodes::JOIN_GAME);
                if (hooks.stopCountdown) hooks.stopCountdown();
                notify(notes::CLOSE_POPUP);
            } else if (answer == 2 || answer == 3) {
                notify(notes::POPUP_ERROR_MESSAGE, answer == 2
                                                       ? QStringLiteral("words.opponentDeniedPlayOffer")
                                                       : QStringLiteral("words.noResponseFromOpponent"));
                m_session.closeTableLater(CLOSE_AFTER_REFUSAL_MS);
            }
            break;
        }
        case EventCodes::COMPLETE_TABLE: {
            m_session.setTableCookie(config.sessionKeyDashed);
            const Json& table = member(event, "Table");
            TableRestore::tableData(table);
            // The refresh guard starts only when the table data names a second player; a table
            // still waiting for one is left without it.
            if (has(table, "Player2Name")) m_session.startRefreshConfirm();
            break;
        }
        case EventCodes::NEW_GAME:
            game.setMatchId(numberOf(event, "GameId"));
            restoreBoardFrom(textOf(event, "BoardState"));
            game.joinTime().stop();
            // From here on join offers and their withdrawals are ignored, until FINISH_TABLE opens
            // the wait list again.
            game.setWaitListYesCheck(true);
            break;
        case EventCodes::CANCEL_TABLE:
            notify(notes::POPUP_TABLE_CANCELED,
                   TableCanceledBody{QStringLiteral("words.tableCanceled"), QStringLiteral("WINDOW")});
            break;
        case EventCodes::CLOSE_TAB:
            m_session.closeTable();
            break;

        // Turns, dice, moves and clocks.
        case EventCodes::NEW_ROLL:
            // Set before the auto roll check, so code run by that check already sees the player as
            // the roller. The mark lasts until DICE_NUMBERS or FINISH_GAME clears it, and
            // meanwhile lets DOUBLE_RESULT enable the roll again.
            game.setIsRollerForDoubleCheck(true);
            ControllerOfGame::run(ControllerOfGame::CHECK_FOR_AUTO_ROLL);
            // With auto roll on, doubling is not enabled here even if the server allows it.
            if (flagOf(event, "EnableDouble") && !game.currentUser()->autoRoll())
                notify(notes::ENABLE_DOUBLE);
            notify(notes::ENABLE_SURRENDER);
            if (page) page->call(QStringLiteral("startTitleChange"), QStringLiteral("Your Turn!!!"));
            break;
        case EventCodes::DICE_NUMBERS:
            diceNumbers(event, game);
            break;
        case EventCodes::CLEAR_DICES:
            notify(notes::REMOVE_DICES);
            break;
        case EventCodes::NEW_BOARD_STATE:
            CommunicationManager::instance().newAction(event);
            break;
        case EventCodes::UPDATE_PIPS:
            updatePips(game, event);
            break;
        case EventCodes::RESTORE_BOARD_STATE:
            restoreBoardState(event, game);
            break;
        // The time must be stored before the clock starts. Without the table's clock values no
        // clock is touched, but the highlight and the turn mark still follow the event.
        case EventCodes::START_ACTION_TIME: {
            const bool current = boolOf(event, "IsCurrent");
            notify(notes::HIHLIGHT_TURN, current);
            game.setThisUsersTime(current);
            if (ModelOfTimeBox* times = game.timeProperties()) {
                times->setInitialTime(intOf(event, "Time"));
                ControllerOfUserTime::instance().startInitTime();
                ControllerOfUserTime::instance().stopTimeBank();
            }
            break;
        }
        case EventCodes::START_TIME_BANK: {
            const bool current = boolOf(event, "IsCurrent");
            const int time = intOf(event, "Time");
            game.setThisUsersTime(current);
            if (ModelOfTimeBox* times = game.timeProperties()) {
                // Only the bank of the side on turn is overwritten: IsCurrent true with Time 40
                // sets the current user's bank to 40 and keeps the opponent's value.
                if (current) {
                    times->setCurrentTimeBank(time);
                } else {
                    times->setOpponentTimeBank(time);
                }
            } else {
                platform::trace("bg", QStringLiteral("time bank event before the table's clock values"));
            }
            // The action clock stops before the bank starts, so the two never run together. Unlike
            // START_ACTION_TIME, this happens even when the clock values are missing.
            ControllerOfUserTime::instance().stopInitTime();
            ControllerOfUserTime::instance().startTimeBank();
            notify(notes::UPDATE_TIME, TimeBody{current, true, 0, 0, false});
            break;
        }

        // Doubling and surrender.
        case EventCodes::DOUBLE_OFFER:
            notify(notes::POPUP_DOUBLE_OFFER, flagOf(event, "EnableDouble"));
            break;
        // Stake and cube are stored first because UPDATE_STAKE has no body, which leaves the model
        // as the place to read the new stake from.
        case EventCodes::DOUBLE_RESULT: {
            const int cube = intOf(event, "CubePoint");
            game.setStake(numberOf(event, "Stake"));
            game.setDoublingCube(cube);
            // Only the player whose roll was pending gets the roll button back; for the other side
            // the mark is false.
            if (game.isRollerForDoubleCheck()) notify(notes::ENABLE_ROLL);
            notify(notes::UPDATE_DOUBLING_CUBE, cube);
            notify(notes::UPDATE_STAKE);
            notify(notes::DISABLE_DOUBLE);
            // Sent through the facade directly, since notify() has no parameter for the third
            // argument, the text naming the reason for the close.
            platform::Facade::getInstance().sendNotification(
                notes::CLOSE_POPUP, true, QStringLiteral("Double Result Event Popup Close"));
            break;
        }
        case EventCodes::SURRENDER_OFFER:
            notify(notes::POPUP_SURRENDER_OFFER, intOf(event, "SurrenderScore"));
            break;
        case EventCodes::SURRENDER_DENY:
            platform::Facade::getInstance().sendNotification(
                notes::CLOSE_POPUP, true, QStringLiteral("Surrender Deny Event Popup Close"));
            break;

        // End of a game and of the match.
        case EventCodes::FINISH_GAME: {
            const int playerScore = intOf(event, "PlayerScore");
            const int opponentScore = intOf(event, "OpponentScore");
            notify(notes::REMOVE_DICES);
            notify(notes::UNHIGHLIGHT_MOVE);
            notify(notes::CLOSE_POPUP);
            notify(notes::DISABLE_ACCEPT);
            notify(notes::DISABLE_DOUBLE);
            notify(notes::DISABLE_SURRENDER);
            notify(notes::DISABLE_UNDO);
            notify(notes::UPDATE_SCORE, ScoreBody{playerScore, opponentScore});
            notify(notes::UPDATE_DOUBLING_CUBE, 1);
            stopClocks();
            const auto board = boardModel();
            // Clearing the turn mark also makes diceNumbers() skip its move count until the mark
            // is set again.
            board->setIsCurrentUsersTurn(false);
            board->setIsDice1Played(false);
            board->setIsDice2Played(false);
            // Otherwise a DOUBLE_RESULT arriving before the next NEW_ROLL would enable the roll
            // button.
            game.setIsRollerForDoubleCheck(false);
            game.setAllowPlay(false);
            game.setDoublingCube(1);
            notify(notes::DISABLE_ROLL);
            // A request refused while the opponent was away belongs to the game just ended.
            m_session.forgetRememberedOperation();
            break;
        }
        case EventCodes::FINISH_TABLE:
            // The bounds are optional in the event and keep their old values when absent. They and
            // the limits are stored before the results popup is announced, so a receiver that
            // reads them gets the new ones.
            if (has(event, "limit")) LimitBounds::parseData(event["limit"]);
            game.setStartingBet(numberOf(event, "MinLimit"));
            game.setMaxLimit(numberOf(event, "MaxLimit"));
            notify(notes::POPUP_MATCH_RESULTS, event);
            stopClocks();
            // Join offers count again from here, as the table has no match running.
            game.setWaitListYesCheck(false);
            m_session.stopRefreshConfirm();
            m_session.forgetRememberedOperation();
            break;
        // Unlike FINISH_TABLE, this leaves the bet limits and the wait list mark as they are.
        case EventCodes::FINISH_TOURNAMENT_TABLE:
            notify(notes::POPUP_MATCH_RESULTS_TOURNAMENTS, event);
            stopClocks();
            m_session.stopRefreshConfirm();
            m_session.forgetRememberedOperation();
            break;
        case EventCodes::OPPONENT_OFFERS_PLAY_AGAING:
            notify(notes::POPUP_PLAY_AGAIN, QStringLiteral("words.opponentOffersPlayAgain"));
            break;
        case EventCodes::DENY_PLAY_AGAIN_OFFER:
            // The match is over and the opponent gone: this message replaces the results, whose
            // Close was the way out, over a dimmed table; its own Close leaves the table instead.
            notify(notes::POPUP_TABLE_CANCELED,
                   TableCanceledBody{flagOf(event, "bool") ? QStringLiteral("words.opponentLeftTheGame")
                                                           : QStringLiteral("words.opponentDeniedPlayAgain"),
                                     QStringLiteral("WINDOW")});
            break;
        case EventCodes::START_PLAY_AGAIN:
            startPlayAgain(event);
            break;
        case EventCodes::TABLE_CREATION_STARTED:
            notify(notes::POPUP_TABLE_CREATION_STARTED);
            break;
        case EventCodes::RECREATE_TABLE:
            notify(notes::POPUP_RECREATE_TABLE, member(event, "Table"));
            break;

        // The opponent's link, balance and session.
        case EventCodes::USER_HAS_DISCONNECTED: {
            DiagnosticsSink::reportMessage(QStringLiteral("User Has Disconnected recieved!!!!"));
            // While this mark is set, diceNumbers() does not close popups on a first roll, which
            // would take away the countdown. GAMBLER_REJOIN clears it.
            game.setUserHasDisconnected(true);
            WaitingWithTimeBody body;
            body.timeAmount = intOf(event, "CurrentDisconnectTime");
            body.maxTimeAmount = intOf(event, "DisconnectTime");
            body.message = game.opponentUser()->userName() + QLatin1Char(' ') +
                           m_session.text(QStringLiteral("words.hasDisconnected"));
            // The body is captured by value because the callback runs after this branch has
            // returned. With CurrentDisconnectTime 20 and DisconnectTime 60 it carries 20 as the
            // amount and 60 as the maximum.
            m_session.callLaterOnTable(ServerCommunication::OPPONENT_COUNTDOWN_DELAY_MS,
                                       [body] { notify(notes::POPUP_WAITING_WITH_TIME, body); });
            // The clocks stand still while the opponent is away; gamblerRejoin() starts them again
            // from the restored time.
            stopClocks();
            break;
        }
        case EventCodes::GAMBLER_REJOIN:
            gamblerRejoin(event, game);
            break;
        case EventCodes::NEW_BALANCE:
            game.currentUser()->setBalance(numberOf(event, "Balance"));
            notify(notes::UPDATE_BALANCE);
            break;
        case EventCodes::UPDATE_SESSION:
            // The cookie value joins status 3, table and new key with bars: table 12 and key ab-cd
            // give "=3|12|ab-cd" after the cookie name. The table comes from the configuration,
            // the key from the event. Without a host page there is no cookie to write.
            if (page) {
                page->call(QStringLiteral("setCookie"), config.cookieName() + QStringLiteral("=3|") +
                                                            config.tableId + QLatin1Char('|') +
                                                            anyTextOf(event, "SessionKey"));
            }
            break;
        default:
            break;
    }
}

// Takes the rolled dice for either side: ends the roller's right to roll, resets the opponent's
// move animation, stores and draws the dice, then, on the current user's turn only, sets how many
// moves are to be played.
void ServerEventHandler::diceNumbers(const Json& event, ModelOfGame& game) {
    game.setIsRollerForDoubleCheck(false);
    CommunicationManager::instance().resetOpponentMovesAnimation(
        has(event, "BoardState") ? textOf(event, "BoardState") : QString());
    game.setLongPairRule(flagOf(event, "IsGamblerFirstRollAndIsPair"));
    const bool current = flagOf(event, "IsCurrent");
    const int dice1 = intOf(event, "Dice1");
    const int dice2 = intOf(event, "Dice2");
    const auto board = boardModel();
    // The first roll has its own drawing notification and also closes whatever popup is open,
    // except the countdown for a disconnected opponent.
    if (flagOf(event, "IsFirstRoll")) {
        if (!game.userHasDisconnected()) notify(notes::CLOSE_POPUP);
        // The ROLL command runs here only for game type 2 and only when the first roll is the
        // current user's.
        if (current && game.gameType() == 2) ControllerOfGame::run(ControllerOfGame::ROLL);
        // Both dice go into the board model before the drawing notification, whose body says only
        // whose roll it is.
        board->setDice1(dice1);
        board->setDice2(dice2);
        notify(notes::DRAW_DICES_FIRST_ROLL, current);
    } else {
        board->setDice1(dice1);
        board->setDice2(dice2);
        notify(notes::DROW_DICES, current);
    }
    // The board model's own turn mark decides here, not the event's IsCurrent; it is read after
    // the notifications above, so a change they make to it counts.
    if (!board->isCurrentUsersTurn()) return;
    // An absent count and a zero differ. Absent leaves the amounts alone; zero means nothing can
    // be played, so the turn is accepted at once without waiting for the player; a count of 4
    // makes both amounts 4.
    if (const auto count = optionalIntOf(event, "MovesCount")) {
        if (*count == 0) {
            notify(notes::BUTTONS_ACCEPT_CLICKED, true);
        } else {
            DiagnosticsSink::reportMessage(QStringLiteral("Amount Of Moves set to:") +
                                           QString::number(*count));
            board->setAmountOfMoves(*count);
            // The initial amount is kept beside the remaining one so that restoreBoardState() can
            // go back to it when the server sends no count.
            board->setInitialAmountOfMoves(*count);
        }
    }
}

// Puts the position back first and the dice after it, then sets the moves left to match. The pips
// are refreshed whether or not there are dice.
void ServerEventHandler::restoreBoardState(const Json& event, ModelOfGame& game) {
    restoreBoardFrom(textOf(event, "BoardState"));
    game.setLongPairRule(flagOf(event, "IsGamblerFirstRollAndIsPair"));
    ControllerOfGame::run(ControllerOfGame::ROLL);
    const auto board = boardModel();
    // A missing or zero first die means there is no roll to restore, so the stored dice and move
    // amounts are left untouched.
    if (has(event, "Dice1") && intOf(event, "Dice1") != 0) {
        board->setDice1(intOf(event, "Dice1"));
        board->setDice2(intOf(event, "Dice2"));
        notify(notes::DROW_DICES, true);
        // The server's count wins. Without it the remaining amount returns to the initial one:
        // with 4 at the start and 1 left, it becomes 4 again.
        if (const auto count = optionalIntOf(event, "MovesCount")) {
            DiagnosticsSink::reportMessage(QStringLiteral("Restornig Moves Count From Server: ") +
                                           QString::number(*count));
            board->setAmountOfMoves(*count);
            board->setInitialAmountOfMoves(*count);
        } else {
            DiagnosticsSink::reportMessage(QStringLiteral("Restornig Moves Count From Local: ") +
                                           QString::number(board->initialAmountOfMoves()));
            board->setAmountOfMoves(board->initialAmountOfMoves());
        }
    }
    updatePips(game, event);
}

// Undoes what USER_HAS_DISCONNECTED set up: clears the mark, stops the countdown and restarts the
// clocks. The popup then depends on whether an offer is still waiting for an answer.
void ServerEventHandler::gamblerRejoin(const Json& event, ModelOfGame& game) {
    game.setUserHasDisconnected(false);
    if (m_session.hooks().stopCountdown) m_session.hooks().stopCountdown();
    ControllerOfUserTime::instance().startRestoredTime();
    if (flagOf(event, "OfferIsSent")) {
        const Config& config = Config::instance();
        DiagnosticsSink::reportMessage(QStringLiteral("UserName=") + config.userName +
                                       QStringLiteral(", TableId=") + config.tableId +
                                       QStringLiteral("WaitingPopup on GAMBLER REJOIN EVENT"));
        notify(notes::POPUP_WAITING);
    } else {
        // Closing goes through the table's timers, so it is cancelled if the player leaves before
        // it runs and cannot close a popup of the next table.
        m_session.callLaterOnTable(CLOSE_POPUP_AFTER_REJOIN_MS, [] { notify(notes::CLOSE_POPUP); });
    }
    // Comes last, once the opponent is marked as present and the clocks run: this repeats the
    // request that was refused with return code 34.
    TableRestore::replayRememberedOperation(m_session);
}

// Play again is a page change, not a new login in place: the address carries the session, server,
// user and language over from the configuration, while the table id comes from the event. Without
// a host page nothing happens.
void ServerEventHandler::startPlayAgain(const Json& event) {
    IHostPage* page = m_session.hostPage();
    if (!page) return;
    const Config& config = Config::instance();
    // A configured page name is joined with "&", so it has to contain its "?" already:
    // "game.html?skin=1" becomes "game.html?skin=1&SessionKey=...". The default name brings its
    // own "?".
    const QString start = config.gameHtmlName.isEmpty() ? QStringLiteral("Backgammon.html?")
                                                        : config.gameHtmlName + QLatin1Char('&');
    const QString link =
        start + QStringLiteral("SessionKey=") + config.sessionKeyDashed + QStringLiteral("&GameServerIP=") +
        config.ip + QStringLiteral("&Status=0&UserName=") + config.userName + QStringLiteral("&TableId=") +
        anyTextOf(event, "tableId") + QStringLiteral("&Lang=") + config.lang;
    // "_self" loads the new table in the same window, replacing the page that runs this one.
    page->call(QStringLiteral("window.open"), link, QStringLiteral("_self"));
}

}  // namespace bg
