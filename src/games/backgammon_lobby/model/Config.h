#pragma once

#include <QString>

#include "launcher/Flashvars.h"

namespace bglobby {

// The lobby's start values, copied from the flashvars on every firstInit and initialize. The
// server addresses, the user and the session key have no built-in value: they come from the
// flashvars (or from the developer's settings through setDevelopmentDefaults).
class Config {
    struct Token {};

public:
    explicit Config(Token) {}
    static Config& instance();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    void setDevelopmentDefaults(const QString& ip, const QString& tournamentIp, const QString& userName,
                                const QString& dashedSessionKey);

    // A key counts as present when its value is not empty. The session key is never traced.
    void copyFlashvars(const launcher::Flashvars& flashvars);

    // Whether the session key is usable for a login: 32 hex digits once the dashes are gone.
    bool hasSessionKey() const;

    QString ip;
    QString serverName = QStringLiteral("BackGammon.GameServer");
    int serverPort = 4530;
    int policyPort = 843;
    QString userName;
    QString sessionKey;
    QString sessionKeyDashed;
    QString ROOT = QStringLiteral("");
    int operatorId = 1;
    QString lang = QStringLiteral("ka_GE");
    QString gameHtmlName = QStringLiteral("");
    QString historyHtmlName = QStringLiteral("");
    double xOffset = 0;
    double yOffset = 0;
    QString windowVersion = QStringLiteral("");
    QString version = QStringLiteral("2.2.2.3");
    QString tournamentServerIP;
    QString tournamentServerName = QStringLiteral("BackGammon.GameServer");
    int tournamentServerPort = 4540;
    int tournamentPolicyPort = 843;
    bool multiServerConnectionEnabled = true;
    int tournamentId = -1;
    // Kept when present; nothing reads them.
    launcher::Flashvars otherGameLinks;
    bool showButtons = true;
    bool isRejoinDisabled = false;
};

}  // namespace bglobby
