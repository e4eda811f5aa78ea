/*
 * Keeps changed balances in a map laid over the ones in the user records, so a SandboxUser itself
 * is not written and asking for a balance adds no entry.
 */
#include "kit/Balances.h"

#include "kit/SandboxUser.h"

namespace sandbox::kit {

double Balances::of(const SandboxUser& user) const {
    const auto it = m_changed.find(user.name);
    return it == m_changed.end() ? user.balance : it->second;
}

bool Balances::take(const SandboxUser& user, double amount) {
    const double held = of(user);
    // Written as a negation so that a NaN amount is refused too; with 50 held, taking 50 passes
    // and leaves 0.
    if (!(amount >= 0) || held < amount) return false;
    m_changed[user.name] = held - amount;
    if (amount > 0 && onChanged) onChanged(user.name, held - amount);
    return true;
}

void Balances::give(const SandboxUser& user, double amount) {
    if (!(amount > 0)) return;
    const double now = of(user) + amount;
    m_changed[user.name] = now;
    if (onChanged) onChanged(user.name, now);
}

}  // namespace sandbox::kit
