/*
 * Reads accounts from a JSON file into a map keyed by name and looks them up there. load() checks
 * the file first, then each entry, and stores entries through add() as it goes, so those before a
 * bad entry stay when it returns false.
 */
#include "kit/UserDirectory.h"

#include <QFile>

#include "link/codec/CipherKey.h"
#include "link/codec/JsonFields.h"
#include "link/codec/PayloadJson.h"

namespace sandbox::kit {

bool UserDirectory::load(const QString& path, QString* error) {
    QFile file(path);
    // The size is checked before readAll(), so an oversized file is never taken into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
        *error = QStringLiteral("cannot read the users file %1").arg(path);
        return false;
    }
    const auto document = link::PayloadJson::read(file.readAll());
    // The conditional yields a temporary, which the const reference keeps alive to the end of the
    // function.
    const link::Json& users = document ? link::JsonFields::member(*document, "users") : link::Json();
    if (!users.is_array()) {
        *error = QStringLiteral("the users file %1 has no \"users\" list").arg(path);
        return false;
    }
    for (const auto& entry : users) {
        SandboxUser user;
        user.name = link::JsonFields::text(entry, "name");
        const QString key = link::JsonFields::text(entry, "sessionKey");
        if (user.name.isEmpty() || !link::CipherKey::fromSessionKey(key)) {
            *error = QStringLiteral("an entry of %1 has no name or no valid session key").arg(path);
            return false;
        }
        user.sessionKey = platform::SecretText(key);
        user.balance = link::JsonFields::number(link::JsonFields::member(entry, "balance"));
        // NaN alone differs from itself, so this turns a balance that is not a number into 0.
        if (user.balance != user.balance) user.balance = 0;
        user.rank = link::JsonFields::integer(link::JsonFields::member(entry, "rank"));
        user.avatarId = link::JsonFields::integer(link::JsonFields::member(entry, "avatarId"));
        add(std::move(user));
    }
    return true;
}

void UserDirectory::add(SandboxUser user) {
    // The name is copied before the user is moved from; an entry with the same name is replaced.
    const QString name = user.name;
    m_users.insert_or_assign(name, std::move(user));
}

const SandboxUser* UserDirectory::find(const QString& name) const {
    const auto it = m_users.find(name);
    return it == m_users.end() ? nullptr : &it->second;
}

}  // namespace sandbox::kit
