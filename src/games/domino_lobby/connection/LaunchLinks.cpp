/*
 * Builds the launch links for the game and history pages and hands them to the module's event
 * sender. Both links share their first pairs and may end with the server's address; gameLink adds
 * an id between the two. The builders return an optional, and deliver turns an empty one into log
 * lines instead of an event.
 */
#include "games/domino_lobby/connection/LaunchLinks.h"

#include "games/domino_lobby/connection/ModuleEvents.h"
#include "games/domino_lobby/model/Config.h"
#include "kit/lobby/LaunchLink.h"
#include "link/diagnostics/FlashLogSender.h"
#include "link/utils/GUID.h"
#include "platform/Trace.h"

namespace domlobby {

namespace {

// The order of the add calls is the order of the pairs, so a caller's own pairs follow "Status".
kit::LaunchLink start(const QString& page, const QString& tableId, int status) {
    const Config& config = Config::instance();
    kit::LaunchLink link(config.ROOT + page, "domlobby");
    link.add(QStringLiteral("SessionKey"), config.sessionKeyDashed)
        .add(QStringLiteral("Lang"), config.LANG)
        .add(QStringLiteral("UserName"), config.userName)
        .add(QStringLiteral("TableId"), tableId)
        .add(QStringLiteral("Status"), QString::number(status));
    return link;
}

void addServer(kit::LaunchLink& link, const SessionRole& role) {
    // For the other roles the link carries no server pair at all.
    if (!role.linksNameServer()) return;
    const Config& config = Config::instance();
    // One flag picks both address and port, so a link cannot mix the values of two servers.
    const bool tournament = role.tournamentServer();
    link.add(QStringLiteral("GameServerIP"), tournament ? config.tournamentServerIP : config.ip)
        .add(QStringLiteral("GameServerPort"),
             QString::number(tournament ? config.tournamentServerPort : config.serverPort));
}

}  // namespace

std::optional<QString> LaunchLinks::gameLink(const SessionRole& role, int status, const QString& tableId) {
    kit::LaunchLink link = start(QStringLiteral("game.html"), tableId, status);
    link.add(QStringLiteral("CID"), link::GUID::create(link::ModuleId::DominoLobby));
    addServer(link, role);
    return link.text();
}

std::optional<QString> LaunchLinks::historyLink(const SessionRole& role, const QString& tableId) {
    // A history link has no join status to pass and carries 0.
    kit::LaunchLink link = start(QStringLiteral("history.html"), tableId, 0);
    addServer(link, role);
    return link.text();
}

bool LaunchLinks::deliver(const QString& eventName, const std::optional<QString>& link) {
    // An empty optional means a refused link; the caller learns of it from the false returned.
    if (!link) {
        platform::trace("domlobby", QStringLiteral("%1 not raised: its launch link was refused").arg(eventName));
        // The values stay out of the line: one of them is what was refused.
        link::FlashLogSender::instance(link::ModuleId::DominoLobby)
            .sendMessage(QStringLiteral("D launch link refused: ") + eventName);
        return false;
    }
    ModuleEvents::sender().dispatchEvent(eventName, *link);
    return true;
}

}  // namespace domlobby
