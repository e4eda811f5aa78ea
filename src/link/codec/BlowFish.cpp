/*
 * Runs libgcrypt's Blowfish over a caller's byte array in place. Both directions share one helper
 * that checks the lengths, opens a fresh handle, sets the key, transforms the data and closes the
 * handle, so no cipher state survives a call. The text variants wrap the block variants, so they
 * change the caller's array as well as returning a text.
 */
#include "link/codec/BlowFish.h"

#include <gcrypt.h>

#include "link/codec/CryptoLibrary.h"
#include "platform/Trace.h"

namespace link {
namespace {

// Opens a cipher under the key, runs one pass over data in place and closes it again.
bool runCipher(QByteArray& data, const QByteArray& key, bool encrypt) {
    if (key.size() < 4 || key.size() > 56) {
        platform::trace("codec", QStringLiteral("Blowfish key of %1 bytes refused").arg(key.size()));
        return false;
    }
    if (data.size() % BlowFish::blockSize != 0) {
        platform::trace("codec",
                        QStringLiteral("Blowfish data of %1 bytes is not whole blocks").arg(data.size()));
        return false;
    }
    if (!CryptoLibrary::ensureInitialised()) return false;

    gcry_cipher_hd_t handle = nullptr;
    gcry_error_t err = gcry_cipher_open(&handle, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, 0);
    // Has to come before the key is set: libgcrypt otherwise reports a weak key as an error and
    // the run would end there.
    if (!err) err = gcry_cipher_ctl(handle, GCRYCTL_SET_ALLOW_WEAK_KEY, nullptr, 1);
    if (!err) err = gcry_cipher_setkey(handle, key.constData(), static_cast<size_t>(key.size()));
    // Empty data passes the block check (0 % 8 is 0) and succeeds with nothing to transform.
    if (!err && !data.isEmpty()) {
        auto* bytes = reinterpret_cast<unsigned char*>(data.data());
        const auto size = static_cast<size_t>(data.size());
        err = encrypt ? gcry_cipher_encrypt(handle, bytes, size, nullptr, 0)
                      : gcry_cipher_decrypt(handle, bytes, size, nullptr, 0);
    }
    // Closed before err is looked at, so a failed step does not leak the handle.
    gcry_cipher_close(handle);
    if (err) {
        platform::trace("codec", QStringLiteral("Blowfish %1 failed: %2")
                                     .arg(encrypt ? "encryption" : "decryption", gcry_strerror(err)));
        return false;
    }
    return true;
}

}  // namespace

bool BlowFish::encryptBlocks(QByteArray& data, const QByteArray& keyBA) {
    return runCipher(data, keyBA, true);
}

bool BlowFish::decryptBlocks(QByteArray& data, const QByteArray& keyBA) {
    // 13 bytes leave a rest of 5, so 3 zeros are added to make 16. Encryption has no such fill and
    // refuses partial blocks.
    if (const qsizetype rest = data.size() % blockSize) data.append(blockSize - rest, '\0');
    return runCipher(data, keyBA, false);
}

std::optional<QString> BlowFish::enCrypt(QByteArray& data, const QByteArray& keyBA) {
    if (!encryptBlocks(data, keyBA)) return std::nullopt;
    return QString::fromLatin1(data.toHex());
}

std::optional<QString> BlowFish::deCrypt(QByteArray& data, const QByteArray& keyBA) {
    if (!decryptBlocks(data, keyBA)) return std::nullopt;
    return QString::fromUtf8(data);
}

}  // namespace link
