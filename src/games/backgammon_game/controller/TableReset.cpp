/*
 * Clears one table's traces in a fixed sequence: first the sources of further steps, then the
 * views through bus notices, then the session's flags and the session itself. It keeps no state of
 * its own and reaches everything through singletons and the bus.
 */
#include "games/backgammon_game/controller/TableReset.h"

#include <any>
#include <utility>

#include "games/backgammon_game/calculations/DataStringParser.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/controller/CommunicationManager.h"
#include "games/backgammon_game/controller/UserBoxBodies.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "platform/bus/Facade.h"

namespace bg {

namespace {
void notify(const QString& name, std::any body = {}) {
    platform::Facade::getInstance().sendNotification(name, std::move(body));
}
}  // namespace

void TableReset::leaveDisplay() {
    ServerCommunication& session = ServerCommunication::instance();
    // The replay's steps and the join timer belong to this table, not to the next one.
    CommunicationManager::instance().stop();
    // Without a game model there is no join timer to stop, and the rest of the reset still runs.
    if (const auto game = ServerCommunication::gameModel()) game->joinTime().stop();
    session.globalReset();
    notify(notes::REMOVE_DICES);
    if (const auto empty =
            DataStringParser::instance().docomposeBoardAlignmentString(QStringLiteral("W-/B-"))) {
        // Skipped when the text does not decode; the board then gets no notice.
        notify(notes::RESTORE_BOARD_STATE, *empty);
    }
    notify(notes::CLOSE_POPUP);
    notify(notes::INFO_RESET);
    notify(notes::UPDATE_DOUBLING_CUBE, 1);
    notify(notes::APPLICATION_RESET);
    // The hook is optional, and calling an empty std::function would throw.
    if (session.hooks().stopClocks) session.hooks().stopClocks();

    notify(notes::UPDATE_USER_NAME, UserNameBody{false, QStringLiteral("")});
    notify(notes::UPDATE_RANK, RankBody{false, 0, QStringLiteral("green")});
    notify(notes::UPDATE_OPPONENT_AVATAR, -1);
    // Covers both clocks of both boxes, each drawn with ratio 1 and time 0.
    for (const auto& [current, actionTime] :
         {std::pair{true, true}, {false, true}, {true, false}, {false, false}}) {
        notify(notes::UPDATE_TIME, TimeBody{current, actionTime, 1, 0, true});
    }
    // The flags of offers, popups and the lost link belong to this table too.
    session.globalResetModel();
    session.leaveDisplay();
}

}  // namespace bg
