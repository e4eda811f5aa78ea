#pragma once

#include <QByteArray>
#include <QStringView>

#include <optional>

#include "platform/Secret.h"

namespace link {

// The Blowfish key of a session: the session key (a GUID text) with every "-" removed must be
// exactly 32 hex digits; their hex decoding, 16 bytes, is the key. Anything else is no key at
// all, so a bad session key refuses every encrypted step instead of encrypting under garbage.
class CipherKey {
public:
    // nullopt for any text that is not 32 hex digits once its dashes are removed. Traces nothing.
    static std::optional<CipherKey> fromSessionKey(QStringView sessionKey);

    const QByteArray& bytes() const { return m_bytes.reveal(); }

    static constexpr int hexDigits = 32;

private:
    explicit CipherKey(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    platform::SecretBytes m_bytes;
};

}  // namespace link
