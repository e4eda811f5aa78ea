#pragma once

#include <QString>

namespace sandbox::kit {

// Where a game's login request keeps the fields the login check reads: the record under the
// request's parameters (empty: the parameters themselves) and the names of its fields.
struct LoginFields {
    QString record = QStringLiteral("1");
    QString userName = QStringLiteral("UserName");
    QString sessionKey = QStringLiteral("SessionKey");
    QString randomText = QStringLiteral("RandomText");
    QString encryptedRandomText = QStringLiteral("EncryptedRandomText");
};

}  // namespace sandbox::kit
