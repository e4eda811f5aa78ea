#pragma once

#include <QString>

#include "kit/LoginFields.h"
#include "kit/UserDirectory.h"
#include "link/codec/Json.h"

namespace sandbox::kit {

// Checks the fields of a login (named as the game's LoginFields say): the user is known, the
// session key it names is the user's, and the proof holds: the encrypted random text is the hex
// of the random text's bytes (2,048 hex digits) encrypted with Blowfish-ECB under that key.
class LoginCheck {
public:
    enum class Result { Accepted, UnknownUser, BadKey, BadProof };

    static Result check(const UserDirectory& users, const link::Json& fields, const LoginFields& names,
                        const SandboxUser** user);
    static QString describe(Result result);

    static constexpr int kRandomHexDigits = 2048;
};

}  // namespace sandbox::kit
