#pragma once

#include <QString>

#include <any>

#include "games/backgammon_game/enums/NotificationNames.h"

#include "platform/bus/SimpleCommand.h"

namespace bg {

// Starts and ends the user's turn: roll, accept, surrender and the automatic roll. Each sender
// registers the command for its notification just before sending; after roll, accept and
// surrender the command removes that registration, after the auto-roll check it stays.
// Accept's body is zeroMoves (bool): true ends the turn without sending moves.
class ControllerOfGame : public platform::SimpleCommand {
public:
    inline static const QString NAME = QStringLiteral("BGGameControllerOfGame");
    inline static const QString ROLL = QStringLiteral("BGGameControllerOfGameRoll");
    inline static const QString& ACCEPT = notes::CONTROLLER_OF_GAME_ACCEPT;
    inline static const QString SURRENDER = QStringLiteral("BGGameControllerOfGameSurrender");
    inline static const QString CHECK_FOR_AUTO_ROLL =
        QStringLiteral("BGGameControllerOfGameCheckForAutoRoll");
    // Sent by the session with a decoded position; heard by the board view and the right field.
    inline static const QString& UPDATE_INFO = notes::UPDATE_INFO;

    void execute(const platform::Notification& notification) override;

    // Registers the command for `name` and sends it.
    static void run(const QString& name, std::any body = {});

private:
    void roll();
    void accept(bool zeroMoves);
    void surrender();
    void checkForAutoRoll();
};

}  // namespace bg
