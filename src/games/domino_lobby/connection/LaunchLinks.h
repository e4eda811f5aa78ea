#pragma once

#include <QString>

#include <optional>

#include "games/domino_lobby/connection/SessionRole.h"

namespace domlobby {

// The links through which the lobby opens the domino table ("game.html") and a table's history
// ("history.html"), from the values of Config: "SessionKey" (dashed), "Lang", "UserName",
// "TableId", "Status", then "CID" (a new one for every game link) and, from a session of
// two-server mode, that session's "GameServerIP" and "GameServerPort". A value that could start
// another pair refuses the whole link: nothing opens, a trace line and a diagnostics line say so.
class LaunchLinks {
public:
    LaunchLinks() = delete;

    static std::optional<QString> gameLink(const SessionRole& role, int status, const QString& tableId);
    static std::optional<QString> historyLink(const SessionRole& role, const QString& tableId);

    // Raises the module event ("openGame" or "openHistory") with the link; a refused link
    // raises nothing. Whether a link went out.
    static bool deliver(const QString& eventName, const std::optional<QString>& link);
};

}  // namespace domlobby
