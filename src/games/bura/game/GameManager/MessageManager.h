#pragma once

#include <QString>
#include <QStringList>

#include "link/codec/Json.h"

namespace bura {

// Turns the table's server messages into writes of the game state and one table notification
// each (its table sequence runs to its end inside the call), then refreshes the lobby's balance
// tab; and builds the requests that the table sends. Reads the state at the moment of the call.
class MessageManager {
public:
    // The lobby balance tab: the balance, at least the smallest stake, with two decimals.
    static void updateBallance();

    // Join, hand, move and trick
    static void joinGame(const link::Json& d);
    static void joinTournament(const link::Json& d);
    static void tableInfo(const link::Json& d);
    static void ballanceUpdate(const link::Json& d);
    static void newHand(const link::Json& d);
    static void moveResponce(const link::Json& d);
    static void passResponce(const link::Json& d);
    static void moveAction(const link::Json& d);
    static void isBura(const link::Json& d);
    static void passAction(const link::Json& d);
    static void gamblerCards(const link::Json& d);
    static void subWin(const link::Json& d);
    static void finished(const link::Json& d);
    static void win(const link::Json& d);
    // A move or pass the server did not take (false, or a return code): the gate opens again and
    // the player may act.
    static void actionRefused();

    // Double, clock and rejoin
    static void sendDoubleResponce(const link::Json& d);
    static void doubleOffer(const link::Json& d);
    static void offerConfirmed(const link::Json& d);
    static void timeBank(const link::Json& d);
    static void startTimer(const link::Json& d);
    static void reJoinToTable(const link::Json& d);

    // Rematch, rival presence, wait list, token and tournament
    static void finishForm(const link::Json& d);
    static void offerConfirmationResponce(const link::Json& d);
    static void rivalNotAgrees(const link::Json& d);
    static void rematchNewGameResponce(const link::Json& d);
    static void newGameRules(const link::Json& d);
    static void restartGame(const link::Json& d);
    static void userLeft(const link::Json& d);
    static void userLeave(bool left);
    static void startGameOffer(const link::Json& d);
    static void removeFromWaitList(const link::Json& d);
    static void cancellJoinRequest(const link::Json& d);
    static void sessionUpdate(const link::Json& d);
    static void setTournamentInfo(const link::Json& d);
    static void invalidateTournamentInfo(const link::Json& d);
    static void onTournamentUpdate(const link::Json& d);
    static void kickedFromTournament() {}
    static void enableActiveTables() {}

    // Requests
    // Not sent while a move or pass awaits its answer, or without cards; closes the gate.
    static void sendMove(const QStringList& cards, bool isAnswer);
    static void sendPass(const QStringList& cards);
    static void sendScore();
    static void sendContinue();
    static void sendDouble(int level);
    static void sendOfferConfirmation(bool accept);
    static void wantsReplay(bool wants);
    static void sendAnswerToPlay(bool wants);
    static void renewRules();
    static void sendOfferAnswer(const link::Json& answer);
    // The owner leaves its waiting table, or the asker its ask (request 54 with the table id).
    static void sendWaitCancel();
    static void tournamentFilter(const QString& type, bool ended, bool cancelled, bool regOpen, bool regEnded,
                                 const QString& overrideType);
};

}  // namespace bura
