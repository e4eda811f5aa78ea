#pragma once

#include <QString>

#include <functional>
#include <map>

namespace sandbox::kit {

struct SandboxUser;

// The players' money while the server runs: each account starts from its balance in the users
// file; buy-ins, refunds and prizes move it. Lobbies and tournaments of one game share it.
class Balances {
public:
    double of(const SandboxUser& user) const;
    // Takes the amount when the balance covers it; false (nothing taken) otherwise.
    bool take(const SandboxUser& user, double amount);
    void give(const SandboxUser& user, double amount);

    // Told every change (the lobbies send the new balance to the player's links).
    std::function<void(const QString& userName, double balance)> onChanged;

private:
    std::map<QString, double> m_changed;  // by user name, once changed
};

}  // namespace sandbox::kit
