#pragma once

#include <QString>

#include <optional>

namespace bglobby {

// The links through which the lobby opens the table module, from the values of Config. In
// two-server mode a link names its server's port; in single-server mode it leaves the port out
// and the table module keeps the one of its own flashvars. Every link gets a new "CID". A link
// without a table id is refused (nullopt, with a trace line), as is one with an unsafe value.
class LobbyLinks {
public:
    LobbyLinks() = delete;

    // A table of the table server: "SessionKey", "GameServerIP", ["GameServerPort"], "Status",
    // "UserName", "TableId", "Lang", "CID".
    static std::optional<QString> gameLink(int status, const QString& tableId, bool twoServerMode);
    // A tournament game: the tournament server's address and port in two-server mode, the table
    // server's address in single-server mode.
    static std::optional<QString> tournamentGameLink(int status, const QString& tableId, bool twoServerMode);

    static QString gamePage();
};

}  // namespace bglobby
