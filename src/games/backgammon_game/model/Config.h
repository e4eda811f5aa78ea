#pragma once

#include <QString>

#include <optional>

#include "launcher/Flashvars.h"

namespace platform {
class DisplayObject;
}

namespace bg {

// The module's launch parameters, copied from the flashvars. A text the flashvars lack has no
// value (a null QString: requests send it as JSON null); a number they lack, or that is not a
// number, reads 0. The development defaults are settings outside the build (see
// setDevelopmentDefaults); until then they are empty.
class Config {
    struct Token {};

public:
    explicit Config(Token) {}
    static Config& instance();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // Values before the first launch parameters arrive, from the developer's settings file.
    void setDevelopmentDefaults(const QString& ip, const QString& userName, const QString& dashedSessionKey);

    // Copies the flashvars as the module does on every first use (and on a reuse that carries
    // "UserName"). The session key is secret and never traced.
    void copyFlashvars(const launcher::Flashvars& flashvars);

    // The cookie name is accepted once per process: the first assignment locks it, whatever its
    // value, and later assignments are ignored.
    const QString& cookieName() const { return m_cookieName; }
    void setCookieName(const QString& value);

    QString ip;
    QString serverName = QStringLiteral("BackGammon.GameServer");
    int serverPort = 4530;
    int policyPort = 843;
    QString userName;
    // Dashes removed (32 hex digits): the Blowfish key of the login proof and the payloads.
    QString sessionKey;
    // As received (dashed GUID form): the login's SessionKey, the page cookie and links.
    QString sessionKeyDashed;
    QString ROOT = QStringLiteral("");
    int operatorId = 1;
    QString tableId = QStringLiteral("367");
    int status = 3;
    QString lang = QStringLiteral("ka_GE");
    QString gameHtmlName = QStringLiteral("");
    platform::DisplayObject* main = nullptr;
    QString CID = QStringLiteral("123");
    QString windowVersion = QStringLiteral("");
    QString version = QStringLiteral("2.2.1.1");
    bool isRejoinDisabled = false;
    double xOffset = 0;
    double yOffset = 0;

private:
    QString m_cookieName = QStringLiteral("");
    bool m_cookieNameLocked = false;
};

}  // namespace bg
