/*
 * Turns the launcher's text parameters into typed settings held by one process-wide object. Each
 * launch overwrites most fields, also with null or 0 when a parameter is absent, while a few keep
 * their former value. The cookie name is the one setting that a later launch cannot change.
 */
#include "games/backgammon_game/model/Config.h"

#include "platform/Trace.h"

namespace bg {

namespace {

// A number flashvar: 0 when absent; 0 and a trace line when it is not a whole number.
int numberOf(const launcher::Flashvars& flashvars, const QString& key) {
    const auto it = flashvars.constFind(key);
    if (it == flashvars.constEnd()) return 0;
    bool ok = false;
    // The whole text must be an integer after trimming: " 4530 " gives 4530, but "45.5" fails and
    // gives 0.
    const int value = it->trimmed().toInt(&ok);
    if (!ok) {
        platform::trace("bg", QStringLiteral("launch parameter %1 is not a number; 0 is used").arg(key));
        return 0;
    }
    return value;
}

// A text flashvar: null (no value) when absent.
QString textOf(const launcher::Flashvars& flashvars, const QString& key) {
    const auto it = flashvars.constFind(key);
    return it == flashvars.constEnd() ? QString() : *it;
}

// Unlike numberOf, tells absent from malformed: nothing when the key is missing, so the caller
// keeps its value, but 0.0 when the text is not a number.
std::optional<double> decimalOf(const launcher::Flashvars& flashvars, const QString& key) {
    const auto it = flashvars.constFind(key);
    if (it == flashvars.constEnd()) return std::nullopt;
    bool ok = false;
    const double value = it->trimmed().toDouble(&ok);
    if (!ok) {
        platform::trace("bg", QStringLiteral("launch parameter %1 is not a number; 0 is used").arg(key));
        return 0.0;
    }
    return value;
}

}  // namespace

Config& Config::instance() {
    static Config config{Token{}};
    return config;
}

void Config::setDevelopmentDefaults(const QString& address, const QString& account,
                                    const QString& dashedKey) {
    ip = address;
    userName = account;
    sessionKeyDashed = dashedKey;
    // Works on a copy because remove() changes the string in place: "ab-12" gives "AB12" here,
    // while sessionKeyDashed keeps "ab-12".
    sessionKey = QString(dashedKey).remove(QLatin1Char('-')).toUpper();
}

void Config::setCookieName(const QString& value) {
    if (m_cookieNameLocked) return;
    m_cookieName = value;
    m_cookieNameLocked = true;
}

void Config::copyFlashvars(const launcher::Flashvars& flashvars) {
    const QString root = textOf(flashvars, QStringLiteral("root"));
    // An absent or empty root leaves the former ROOT in place.
    if (!root.isEmpty()) ROOT = root;
    userName = textOf(flashvars, QStringLiteral("UserName"));
    // Without a session key the login cannot be proved; the login traces that and sends nothing.
    sessionKeyDashed = textOf(flashvars, QStringLiteral("SessionKey"));
    sessionKey = sessionKeyDashed.isNull() ? QString() : QString(sessionKeyDashed).remove(QLatin1Char('-'));
    const auto language = flashvars.constFind(QStringLiteral("Lang"));
    lang = language != flashvars.constEnd() ? *language : QStringLiteral("ka_GE");
    ip = textOf(flashvars, QStringLiteral("GameServerIP"));
    serverName = textOf(flashvars, QStringLiteral("GameServerName"));
    serverPort = numberOf(flashvars, QStringLiteral("GameServerPort"));
    policyPort = numberOf(flashvars, QStringLiteral("GameServerPolicyID"));
    tableId = textOf(flashvars, QStringLiteral("TableId"));
    // The field's initial 3 does not survive a launch without "Status": the result is then 0.
    status = numberOf(flashvars, QStringLiteral("Status"));
    CID = textOf(flashvars, QStringLiteral("CID"));
    // Only the first launch has an effect here. A later one with another CID changes the CID
    // field, but the cookie name stays.
    setCookieName(CID);
    if (flashvars.contains(QStringLiteral("GameHtml")))
        gameHtmlName = flashvars.value(QStringLiteral("GameHtml"));
    if (const auto x = decimalOf(flashvars, QStringLiteral("xOffset"))) xOffset = *x;
    // The launcher passes its side bar's width as "yOffset"; it wins over "xOffset".
    if (const auto y = decimalOf(flashvars, QStringLiteral("yOffset"))) xOffset = *y;
}

}  // namespace bg
