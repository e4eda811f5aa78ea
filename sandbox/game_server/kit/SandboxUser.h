#pragma once

#include <QString>

#include "platform/Secret.h"

namespace sandbox::kit {

// One account of the sandbox users file.
struct SandboxUser {
    QString name;
    platform::SecretText sessionKey;  // dashed GUID form, as the launcher hands it to modules
    double balance = 0;
    int rank = 0;
    int avatarId = 0;
};

}  // namespace sandbox::kit
