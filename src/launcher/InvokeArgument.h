#pragma once

#include <QString>

#include "platform/Secret.h"

namespace launcher {

// The values of one invoke. The argument is read with every "/" counting as "&": each piece
// that contains "user=", "session=" or "defaultGame=" (anywhere in it) sets that value to the
// piece's text between its first and second "=", and "realMoney=" sets the flag when that text
// is exactly "True" or "true". Later pieces win; nothing is decoded.
struct InvokeArgument {
    static constexpr qsizetype maxLength = 64 * 1024;

    QString userName = QStringLiteral("MobileUser");
    platform::SecretText sessionKey;
    QString defaultGame;
    bool realMoney = false;

    // An argument longer than maxLength is refused (traced) and gives the defaults.
    static InvokeArgument parse(const QString& argument);
};

}  // namespace launcher
