/*
 * Compares the login's fields with the user's record in the order name, session key, proof, and
 * stops at the first that fails. The proof is computed again here from the random text and
 * compared as hex, so nothing the client sent is decrypted. The user pointer is written only on
 * Accepted, so a caller must look at the result first.
 */
#include "kit/LoginCheck.h"

#include "link/codec/BlowFish.h"
#include "link/codec/CipherKey.h"
#include "link/codec/JsonFields.h"

namespace sandbox::kit {
namespace {

// Makes dashed, undashed, upper-case and lower-case forms of a key compare equal: "AB-12" becomes
// "ab12".
QString withoutDashes(QString text) {
    return text.remove(QLatin1Char('-')).toLower();
}

// An empty text passes; the length test in check() comes first and rules that out.
bool isHex(const QString& text) {
    for (const QChar c : text)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    return true;
}

}  // namespace

LoginCheck::Result LoginCheck::check(const UserDirectory& users, const link::Json& fields,
                                     const LoginFields& names, const SandboxUser** user) {
    using link::JsonFields;
    const auto field = [&](const QString& name) {
        return JsonFields::text(fields, name.toUtf8().constData());
    };
    const SandboxUser* found = users.find(field(names.userName));
    if (!found) return Result::UnknownUser;
    if (withoutDashes(field(names.sessionKey)) != withoutDashes(found->sessionKey.reveal()))
        return Result::BadKey;
    const QString random = field(names.randomText);
    if (random.size() != kRandomHexDigits || !isHex(random)) return Result::BadProof;
    const auto key = link::CipherKey::fromSessionKey(found->sessionKey.reveal());
    // The digits are encrypted as text, not as the bytes they spell: 2,048 characters are 256
    // Blowfish blocks of 8, so no padding is needed, and the expected proof is 4,096 hex digits.
    QByteArray bytes = random.toUtf8();
    if (!key || !link::BlowFish::encryptBlocks(bytes, key->bytes())) return Result::BadProof;
    if (QString::fromLatin1(bytes.toHex()) != field(names.encryptedRandomText).toLower())
        return Result::BadProof;
    *user = found;
    return Result::Accepted;
}

QString LoginCheck::describe(Result result) {
    switch (result) {
        case Result::Accepted:
            return QStringLiteral("accepted");
        case Result::UnknownUser:
            return QStringLiteral("unknown user");
        case Result::BadKey:
            return QStringLiteral("session key does not match");
        case Result::BadProof:
            return QStringLiteral("login proof does not hold");
    }
    return {};
}

}  // namespace sandbox::kit
