#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "link/codec/Json.h"

namespace bura {

// The module's screen switches: each resets the table side, drops both links and logs in again
// with another window type; the new window type's replies then show the new screen.
class WindowManager {
public:
    // The reset before every switch: the switch flag is set (cleared by the new window type's
    // first login reply), the players are forgotten, the table, the wait list and the pending
    // delayed step are cleared, and the rival-left mark goes.
    static void resetAll();

    static void gotoLobby();
    static void closeWindow();
    static void joinTable();
    static void createTableInstance(const link::Json& reply);
    static void showTournamentInfo(const QString& tournamentId);
    static void joinTournament(const link::Json* record = nullptr);
    static void reJoinTable3();
    static void rejoinTournament(const link::Json* record = nullptr);

    // Launch links asking the launcher to show the module in another window type, raised as the
    // module event of their name; a link whose values could break its query is not raised.
    static void openTournamentInfo(const QString& tournamentId);
    static void reJoinTable2(const QString& tableId);
    static void createHistoryInstance();
    static std::optional<QString> launchLink(int windowType, const QString& tableId);
    // Raises a module event (name, link); the entry sets it, unset the event is only traced.
    static std::function<void(const QString& eventName, const QString& link)>& externalEvent();
    // A plain event on the module's stage; the entry sets where it goes, unset it is only traced.
    static std::function<void(const QString& type)>& stageEvent();
    static void raiseOnStage(const QString& type);

    // Acts only inside a host page, which this build never runs in.
    static void setTableID() {}
    static void closeTabBlockMessage() {}

private:
    static void reconnect(int windowType);
    static void launch(const QString& eventName, int windowType, const QString& tableId);
};

}  // namespace bura
