#pragma once

#include <QString>
#include <QStringList>

#include "launcher/Flashvars.h"

namespace platform {
class Stage;
}

namespace domlobby {

// The lobby's settings for the whole process. A start value changes its field only when it is
// present and not empty, so a later start keeps what an earlier one gave. The server addresses,
// the user, the session key and the promotion service have no built-in value: they come with
// the start values (the content document's launch values); without a usable key nothing
// connects.
class Config {
public:
    static Config& instance();

    void copyFlashvars(const launcher::Flashvars& flashvars);
    // Back to the state before any start values (tests).
    void reset() { *this = Config(); }

    // Whether the session key is usable for a login: 32 hex digits once the dashes are gone.
    bool hasSessionKey() const;

    // The promotion requests' addresses: the service address followed by each fixed path.
    QString promotionCurrentPlayerURL() const;
    QString pointsURL() const;
    QString promotionURL() const;
    QString ticketsURL() const;

    QString LOCALES;
    QString ROOT;
    QString LANG = QStringLiteral("ka_GE");
    QString ip;
    QString serverName = QStringLiteral("Dominoes");
    int serverPort = 4530;
    int policyPort = 843;
    QString userName;
    QString sessionKey;        // 32 hex digits: the key of the login proof and of encrypted payloads
    QString sessionKeyDashed;  // as received: login parameter 142 and the links' "SessionKey"
    QString windowVersion;
    QString version = QStringLiteral("1.0.0.9");
    int operatorId = 1;
    platform::Stage* stage = nullptr;  // the display root, set at every start
    double yOffset = 0;
    bool promotionVisible = true;
    // The promotion service's address (scheme, host, port), from "PromotionServiceURL".
    QString promotionServiceURL;
    int promotionInterval = 30000;
    QString tournamentServerIP;
    QString tournamentServerName = QStringLiteral("Dominoes.TournamentServer");
    int tournamentServerPort = 4545;
    int tournamentPolicyPort = 843;
    bool multiServerConnectionEnabled = false;
    bool isRejoinDisabled = false;
    bool showButtons = true;
    QStringList LANGUAGES{QStringLiteral("en_US"), QStringLiteral("ka_GE"), QStringLiteral("ru_RU")};
};

}  // namespace domlobby
