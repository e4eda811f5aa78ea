/*
 * Holds the lobby's start values in one shared object and fills them from the launch parameters.
 * Each copy overwrites the connection and user values outright, while most of the others change
 * only when their key has a value. The session key is kept both as received and without dashes,
 * and the login check looks at the form without dashes.
 */
#include "games/backgammon_lobby/model/Config.h"

#include <QRegularExpression>

#include "platform/Trace.h"

namespace bglobby {

namespace {

QString textOf(const launcher::Flashvars& flashvars, const QString& key) {
    return flashvars.value(key);
}

bool present(const launcher::Flashvars& flashvars, const QString& key) {
    // An absent key and an empty value count alike. A value of spaces alone is present, and
    // numberOf then reads it as 0.
    return !flashvars.value(key).isEmpty();
}

// 0 when absent or not a whole number (traced when not a number).
int numberOf(const launcher::Flashvars& flashvars, const QString& key) {
    const QString text = flashvars.value(key).trimmed();
    if (text.isEmpty()) return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) {
        // The trace names the key but not its value.
        platform::trace("bglobby", QStringLiteral("launch parameter %1 is not a number; 0 is used").arg(key));
        return 0;
    }
    return value;
}

}  // namespace

Config& Config::instance() {
    // Token is private to Config, so no other code can construct a second one.
    static Config config{Token{}};
    return config;
}

// A later copyFlashvars overwrites the address, the account and the key, with empty text where a
// parameter is missing. The tournament address stays unless the parameters bring one.
void Config::setDevelopmentDefaults(const QString& address, const QString& tournamentAddress,
                                    const QString& account, const QString& dashedKey) {
    ip = address;
    tournamentServerIP = tournamentAddress;
    userName = account;
    sessionKeyDashed = dashedKey;
    sessionKey = QString(dashedKey).remove(QLatin1Char('-'));
}

bool Config::hasSessionKey() const {
    // A GUID in groups of 8-4-4-4-12 digits leaves exactly 32 once its dashes are removed.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hex.match(sessionKey).hasMatch();
}

void Config::copyFlashvars(const launcher::Flashvars& flashvars) {
    if (present(flashvars, QStringLiteral("root"))) ROOT = textOf(flashvars, QStringLiteral("root"));
    // From here to the policy port nothing is guarded: a missing parameter leaves empty text or 0,
    // not the earlier value or the default in the header.
    sessionKeyDashed = textOf(flashvars, QStringLiteral("SessionKey"));
    sessionKey = QString(sessionKeyDashed).remove(QLatin1Char('-'));
    userName = textOf(flashvars, QStringLiteral("UserName"));
    ip = textOf(flashvars, QStringLiteral("GameServerIP"));
    serverName = textOf(flashvars, QStringLiteral("GameServerName"));
    serverPort = numberOf(flashvars, QStringLiteral("GameServerPort"));
    policyPort = numberOf(flashvars, QStringLiteral("GameServerPolicyID"));
    if (present(flashvars, QStringLiteral("MultiServerConnectionEnabled"))) {
        // Only the exact text "true" switches this on; "True" or "1" switches it off, and a
        // missing key keeps the current value.
        multiServerConnectionEnabled = flashvars.value(QStringLiteral("MultiServerConnectionEnabled")) ==
                                       QStringLiteral("true");
    }
    if (present(flashvars, QStringLiteral("TournamentServerIP")))
        tournamentServerIP = textOf(flashvars, QStringLiteral("TournamentServerIP"));
    if (present(flashvars, QStringLiteral("TournamentServerName")))
        tournamentServerName = textOf(flashvars, QStringLiteral("TournamentServerName"));
    if (present(flashvars, QStringLiteral("TournamentServerPort")))
        tournamentServerPort = numberOf(flashvars, QStringLiteral("TournamentServerPort"));
    if (present(flashvars, QStringLiteral("TournamentServerPolicyID")))
        tournamentPolicyPort = numberOf(flashvars, QStringLiteral("TournamentServerPolicyID"));
    // A missing language falls back to the default on each copy, even if an earlier copy had set
    // another.
    lang = present(flashvars, QStringLiteral("language")) ? textOf(flashvars, QStringLiteral("language"))
                                                          : QStringLiteral("ka_GE");
    if (present(flashvars, QStringLiteral("GameHtml"))) gameHtmlName = textOf(flashvars, QStringLiteral("GameHtml"));
    if (present(flashvars, QStringLiteral("HistoryHtml")))
        historyHtmlName = textOf(flashvars, QStringLiteral("HistoryHtml"));
    if (present(flashvars, QStringLiteral("yOffset"))) {
        bool ok = false;
        const double value = flashvars.value(QStringLiteral("yOffset")).trimmed().toDouble(&ok);
        if (ok) {
            xOffset = value;
        } else {
            platform::trace("bglobby", QStringLiteral("launch parameter yOffset is not a number; ignored"));
        }
    }
    // A link from an earlier copy stays when its key is missing from this one.
    for (const char* key : {"BuraLink", "BackgammonLink", "DominoLink", "SekaLink", "buraURL", "backgammonURL",
                            "dominoURL", "sekaURL"}) {
        const QString name = QString::fromLatin1(key);
        if (present(flashvars, name)) otherGameLinks.insert(name, flashvars.value(name));
    }
    if (present(flashvars, QStringLiteral("showButtons")))
        showButtons = flashvars.value(QStringLiteral("showButtons")) == QStringLiteral("true");
}

}  // namespace bglobby
