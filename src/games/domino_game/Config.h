#pragma once

#include <QString>

#include "launcher/Flashvars.h"

namespace dom {

// The domino table's settings for the whole process, filled from the start values. There is no
// built-in user, key or server address: without them the table does not connect.
class Config {
public:
    static Config& instance();

    // Copies the start values: a missing text leaves its field empty and a missing number 0;
    // "Lang", "language", "IsRejoinDisabled" and "yOffset" change their fields only when present;
    // the cookie name is taken from the first start values only.
    void copyFlashvars(const launcher::Flashvars& flashvars);
    // Back to the state before any start values (tests).
    void reset() { *this = Config(); }

    // Whether a session key in GUID form was given; without it there is no login and no connect.
    bool hasSessionKey() const { return !sessionKey.isEmpty(); }
    // The prefix of the module's own files: "" while "root" is unset or empty, else root and "/".
    QString rootPrefix() const { return ROOT.isEmpty() ? QString() : ROOT + u'/'; }

    QString ROOT;
    QString LANG = QStringLiteral("ka_GE");
    QString ip;
    QString serverName = QStringLiteral("Dominoes");
    int serverPort = 4530;
    int policyPort = 843;
    QString userName;
    QString sessionKeyDashed;
    QString sessionKey;  // the 32 hex digits: the key of the login proof and of encrypted payloads
    int operatorId = 1;
    QString tableId = QStringLiteral("10846");
    int status = 1;
    QString CID = QStringLiteral("123");
    QString cookieName;
    QString windowVersion;
    QString version = QStringLiteral("1.0.1.0");
    bool isRejoinDisabled = false;
    double xOffset = 0;
    double yOffset = 0;

private:
    bool m_cookieNameTaken = false;
};

}  // namespace dom
