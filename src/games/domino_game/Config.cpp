/*
 * Copies the launcher's start variables into one process-wide settings object. A repeated copy
 * overwrites the plain fields, with an empty text or 0 where a key is missing.
 */
#include "games/domino_game/Config.h"

namespace dom {

namespace {

int number(const launcher::Flashvars& vars, const char* key) {
    // Surrounding blanks are dropped, so " 80 " gives 80; a missing or non-numeric value gives 0.
    return vars.value(QString::fromLatin1(key)).trimmed().toInt();
}

}  // namespace

Config& Config::instance() {
    static Config config;
    return config;
}

void Config::copyFlashvars(const launcher::Flashvars& vars) {
    ROOT = vars.value(QStringLiteral("root"));
    userName = vars.value(QStringLiteral("UserName"));
    sessionKeyDashed = vars.value(QStringLiteral("SessionKey"));
    sessionKey = QString(sessionKeyDashed).remove(u'-');
    ip = vars.value(QStringLiteral("GameServerIP"));
    serverName = vars.value(QStringLiteral("GameServerName"));
    serverPort = number(vars, "GameServerPort");
    policyPort = number(vars, "GameServerPolicyID");
    tableId = vars.value(QStringLiteral("TableId"));
    if (vars.contains(QStringLiteral("Lang"))) LANG = vars.value(QStringLiteral("Lang"));
    // Read second, so "language" wins over "Lang"; with neither present LANG keeps its value.
    if (vars.contains(QStringLiteral("language"))) LANG = vars.value(QStringLiteral("language"));
    status = number(vars, "Status");
    CID = vars.value(QStringLiteral("CID"));
    // The first CID stays the cookie name, even when a later copy brings another.
    if (!m_cookieNameTaken) {
        cookieName = CID;
        m_cookieNameTaken = true;
    }
    // Only ever switched on here; a later copy without "true" does not clear it.
    if (vars.value(QStringLiteral("IsRejoinDisabled")) == QLatin1String("true")) isRejoinDisabled = true;
    if (vars.contains(QStringLiteral("yOffset"))) xOffset = vars.value(QStringLiteral("yOffset")).toDouble();
}

}  // namespace dom
