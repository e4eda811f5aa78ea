#pragma once

#include <QString>

#include <map>

#include "kit/SandboxUser.h"

namespace sandbox::kit {

// The sandbox's accounts, read from a JSON file of test data:
//   {"users": [{"name": "player1", "sessionKey": "<GUID>", "balance": 1000, "rank": 1500,
//               "avatarId": 1}, ...]}
// Entries without a name or with a session key that is not 32 hex digits (dashes aside) are
// left out with an error; the file is bounded in size.
class UserDirectory {
public:
    static constexpr qint64 kMaxFileBytes = 1 << 20;

    bool load(const QString& path, QString* error);
    void add(SandboxUser user);
    const SandboxUser* find(const QString& name) const;
    size_t size() const { return m_users.size(); }

private:
    std::map<QString, SandboxUser> m_users;
};

}  // namespace sandbox::kit
