#pragma once

#include <QString>

#include <optional>

#include "platform/Secret.h"

namespace link {

// The proof of the session key that every login sends: 1,024 bytes from the strong random
// source as 2,048 hex digits, and the hex text of their Blowfish-ECB encryption under the
// session key (4,096 hex digits). Make a new one for every login; both texts are secrets.
class LoginProof {
public:
    static constexpr int randomBytes = 1024;

    // nullopt, with one trace line, when the session key is not 32 hex digits (dashes ignored).
    static std::optional<LoginProof> create(const QString& sessionKey);

    const platform::SecretText& randomText() const { return m_randomText; }
    const platform::SecretText& encryptedRandomText() const { return m_encryptedRandomText; }

private:
    LoginProof(QString randomText, QString encryptedRandomText)
        : m_randomText(std::move(randomText)), m_encryptedRandomText(std::move(encryptedRandomText)) {}

    platform::SecretText m_randomText;
    platform::SecretText m_encryptedRandomText;
};

}  // namespace link
