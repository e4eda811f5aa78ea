/*
 * Fills the process-wide settings from a start's named values and builds the promotion request
 * addresses from them. Each value passes through one helper that skips empty ones, so a start
 * cannot clear a field. A port that cannot be parsed becomes 0, while an unreadable yOffset leaves
 * the field as it was.
 */
#include "games/domino_lobby/model/Config.h"

#include <QRegularExpression>

#include "platform/Trace.h"

namespace domlobby {

namespace {

// The whole number a port text spells, 0 for anything else (traced).
int portOf(const QString& key, const QString& text) {
    // toInt also fails on a number too large for an int, so that ends as 0 too.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (ok) return value;
    platform::trace("domlobby", QStringLiteral("launch value %1 is not a number; 0 is used").arg(key));
    return 0;
}

}  // namespace

Config& Config::instance() {
    static Config config;
    return config;
}

bool Config::hasSessionKey() const {
    // An empty key does not match, so the answer is false until a start has given a key.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hex.match(sessionKey).hasMatch();
}

void Config::copyFlashvars(const launcher::Flashvars& flashvars) {
    const auto take = [&](const char* key, auto&& apply) {
        const QString value = flashvars.value(QString::fromLatin1(key));
        if (!value.isEmpty()) apply(value);
    };
    take("appLocales", [&](const QString& v) { LOCALES = v; });
    take("root", [&](const QString& v) { ROOT = v; });
    take("UserName", [&](const QString& v) { userName = v; });
    // Both names set LANG, and "language" is taken second, so it wins when a start gives both.
    take("Lang", [&](const QString& v) { LANG = v; });
    take("language", [&](const QString& v) { LANG = v; });
    // A key in the 36-character GUID form loses its four dashes and becomes the 32 digits
    // hasSessionKey() looks for. Both fields are set together so that they come from the same
    // start value.
    take("SessionKey", [&](const QString& v) {
        sessionKeyDashed = v;
        sessionKey = QString(v).remove(QLatin1Char('-'));
    });
    take("GameServerIP", [&](const QString& v) { ip = v; });
    take("GameServerName", [&](const QString& v) { serverName = v; });
    // An unreadable port replaces the default instead of keeping it: "abc" turns 4530 into 0.
    take("GameServerPort", [&](const QString& v) { serverPort = portOf(QStringLiteral("GameServerPort"), v); });
    take("GameServerPolicyID",
         [&](const QString& v) { policyPort = portOf(QStringLiteral("GameServerPolicyID"), v); });
    // Only the exact text "true" turns this on; "True" or "1" sets it to false.
    take("MultiServerConnectionEnabled", [&](const QString& v) { multiServerConnectionEnabled = v == u"true"; });
    take("TournamentServerIP", [&](const QString& v) { tournamentServerIP = v; });
    take("TournamentServerName", [&](const QString& v) { tournamentServerName = v; });
    take("TournamentServerPort",
         [&](const QString& v) { tournamentServerPort = portOf(QStringLiteral("TournamentServerPort"), v); });
    take("TournamentServerPolicyID",
         [&](const QString& v) { tournamentPolicyPort = portOf(QStringLiteral("TournamentServerPolicyID"), v); });
    take("yOffset", [&](const QString& v) {
        bool ok = false;
        const double value = v.trimmed().toDouble(&ok);
        if (ok) {
            yOffset = value;
        } else {
            platform::trace("domlobby", QStringLiteral("launch value yOffset is not a number; ignored"));
        }
    });
    take("PromotionServiceURL", [&](const QString& v) { promotionServiceURL = v; });
}

QString Config::promotionCurrentPlayerURL() const {
    return promotionServiceURL + QStringLiteral("/PromotionService.svc/pox/GetCurrentLeadersBoard?gameId=3");
}

// The address ends at the username parameter, so the name still has to be appended.
QString Config::pointsURL() const {
    return promotionServiceURL + QStringLiteral("/PromotionService.svc/pox/GetUserPoint?gameId=1&username=");
}

QString Config::promotionURL() const {
    return promotionServiceURL + QStringLiteral("/PromotionService.svc/pox/GetLeadersBoard?gameId=3");
}

QString Config::ticketsURL() const {
    return promotionServiceURL + QStringLiteral("/PromotionService.svc/pox/CheckTicket?gameId=1&username=");
}

}  // namespace domlobby
