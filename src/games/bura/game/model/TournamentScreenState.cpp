/*
 * Folds each incoming info into a few held values and works out the button from them on demand, so
 * there is no stored button that could fall behind the states.
 */
#include "games/bura/game/model/TournamentScreenState.h"

#include "games/bura/game/model/WireValues.h"

namespace bura {

using W = WireValues;

void TournamentScreenState::apply(const link::Json& info) {
    // An info without an id keeps the earlier one, yet its registration state still overwrites the
    // held one below.
    if (W::toInt(W::member(info, "tournamentID")) != 0) m_current = info;
    m_registrationState = W::toInt(W::member(info, "registrationState"));
    if (const int state = W::toInt(W::member(W::member(info, "tournamentInfo"), "State")); state != 0)
        m_tournamentState = state;
}

int TournamentScreenState::tournamentId() const {
    return m_current ? W::toInt(W::member(*m_current, "tournamentID")) : 0;
}

TournamentScreenState::Button TournamentScreenState::button() const {
    const bool hasTournament = m_current && W::member(*m_current, "tournamentInfo").is_object();
    return button(hasTournament, m_tournamentState, m_registrationState);
}

TournamentScreenState::Button TournamentScreenState::button(bool hasTournament, int tournamentState,
                                                            int registrationState) {
    // States 2 and 1 give Register, 4 and 3 give Rejoin; 4 and 2 give a disabled button without a
    // label, so the caption stays.
    if (!hasTournament) return {};
    if (tournamentState == kRegistrationOpen) {
        if (registrationState == kMayRegister) return {true, REGISTER, Action::Register};
        if (registrationState == kRegistered) return {true, UNREGISTER, Action::Unregister};
        return {};
    }
    if (tournamentState == kRunning && registrationState == kPlaying) return {true, REJOIN, Action::Rejoin};
    return {};
}

}  // namespace bura
