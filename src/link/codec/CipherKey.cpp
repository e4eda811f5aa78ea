/*
 * Drops dashes wherever they stand, not only at the GUID positions, and checks the digit count
 * before decoding, so an empty or short text yields no key.
 */
#include "link/codec/CipherKey.h"

#include <QString>

#include "platform/codec/Hex.h"

namespace link {

std::optional<CipherKey> CipherKey::fromSessionKey(QStringView sessionKey) {
    QString digits = sessionKey.toString();
    digits.remove(QLatin1Char('-'));
    if (digits.size() != hexDigits) return std::nullopt;
    auto bytes = platform::Hex::decode(QStringView(digits));
    if (!bytes) return std::nullopt;
    return CipherKey(std::move(*bytes));
}

}  // namespace link
