/*
 * Makes a random hex text and its encryption under the session key as a matching pair. The key is
 * checked and libgcrypt initialised before random bytes are drawn, so a malformed key uses up no
 * strong randomness.
 */
#include "link/codec/LoginProof.h"

#include <gcrypt.h>

#include "link/codec/BlowFish.h"
#include "link/codec/CipherKey.h"
#include "link/codec/CryptoLibrary.h"
#include "platform/Trace.h"

namespace link {

std::optional<LoginProof> LoginProof::create(const QString& sessionKey) {
    const auto key = CipherKey::fromSessionKey(sessionKey);
    if (!key) {
        platform::trace("codec",
                        QStringLiteral("login proof not made: the session key is not 32 hex digits"));
        return std::nullopt;
    }
    if (!CryptoLibrary::ensureInitialised()) return std::nullopt;
    QByteArray random(randomBytes, Qt::Uninitialized);
    gcry_randomize(random.data(), static_cast<size_t>(random.size()), GCRY_STRONG_RANDOM);

    // The hex text, as UTF-8 bytes, is 2,048 bytes: whole blocks, so no zero fill.
    QByteArray randomHex = random.toHex();
    // Copied before encryption, because enCrypt overwrites randomHex with the cipher bytes and the
    // plain text would be lost.
    QString randomText = QString::fromLatin1(randomHex);
    auto encrypted = BlowFish::enCrypt(randomHex, key->bytes());
    if (!encrypted) return std::nullopt;
    return LoginProof(std::move(randomText), std::move(*encrypted));
}

}  // namespace link
