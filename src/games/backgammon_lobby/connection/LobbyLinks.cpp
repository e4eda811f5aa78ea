/*
 * Builds launch links from the current Config values and the caller's status and table id. The two
 * public link methods only choose the address and the optional port; the file-local link() checks
 * the table id and adds the parameters for both.
 */
#include "games/backgammon_lobby/connection/LobbyLinks.h"

#include "kit/lobby/LaunchLink.h"
#include "games/backgammon_lobby/model/Config.h"
#include "link/utils/GUID.h"
#include "platform/Trace.h"

namespace bglobby {

namespace {

// The id is trimmed only for the emptiness test and goes into the link as given. Without a port
// the "GameServerPort" key is left out altogether, not sent empty.
std::optional<QString> link(int status, const QString& tableId, const QString& ip, std::optional<int> port) {
    // A link without its table would open an empty game.
    if (tableId.trimmed().isEmpty()) {
        platform::trace("bglobby", QStringLiteral("launch link refused: no \"TableId\""));
        return std::nullopt;
    }
    const Config& config = Config::instance();
    kit::LaunchLink built(LobbyLinks::gamePage(), "bglobby");
    built.add(QStringLiteral("SessionKey"), config.sessionKeyDashed).add(QStringLiteral("GameServerIP"), ip);
    if (port) built.add(QStringLiteral("GameServerPort"), QString::number(*port));
    built.add(QStringLiteral("Status"), QString::number(status))
        .add(QStringLiteral("UserName"), config.userName)
        .add(QStringLiteral("TableId"), tableId)
        .add(QStringLiteral("Lang"), config.lang)
        .add(QStringLiteral("CID"), link::GUID::create(link::ModuleId::BackgammonLobby));
    return built.text();
}

}  // namespace

QString LobbyLinks::gamePage() {
    const QString& page = Config::instance().gameHtmlName;
    // An unset page name falls back to the default page.
    return page.isEmpty() ? QStringLiteral("Backgammon.html") : page;
}

std::optional<QString> LobbyLinks::gameLink(int status, const QString& tableId, bool twoServerMode) {
    const Config& config = Config::instance();
    // The explicit optional is needed because int and nullopt have no common type for the
    // conditional.
    return link(status, tableId, config.ip, twoServerMode ? std::optional<int>(config.serverPort) : std::nullopt);
}

std::optional<QString> LobbyLinks::tournamentGameLink(int status, const QString& tableId, bool twoServerMode) {
    const Config& config = Config::instance();
    if (!twoServerMode) return link(status, tableId, config.ip, std::nullopt);
    return link(status, tableId, config.tournamentServerIP, config.tournamentServerPort);
}

}  // namespace bglobby
