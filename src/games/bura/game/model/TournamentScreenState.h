#pragma once

#include <QString>

#include <optional>

#include "link/codec/Json.h"

namespace bura {

// What the tournament screen keeps of the infos it is given: the current info (the last one that
// named a tournament), the tournament's state and the player's registration state, and from them
// the one button's face and action.
class TournamentScreenState {
public:
    // Registration states of the server: 1 may register, 2 registered, 3 plays in the running
    // tournament.
    static constexpr int kMayRegister = 1;
    static constexpr int kRegistered = 2;
    static constexpr int kPlaying = 3;
    // Tournament states that the button acts in.
    static constexpr int kRegistrationOpen = 2;
    static constexpr int kRunning = 4;

    inline static const QString REGISTER = QStringLiteral("tournamentPopUp.register");
    inline static const QString UNREGISTER = QStringLiteral("tournamentPopUp.unregister");
    inline static const QString REJOIN = QStringLiteral("tournamentPopUp.rejoin");

    enum class Action { None, Register, Unregister, Rejoin };

    struct Button {
        bool enabled = false;
        // The caption to show; none keeps the last one.
        std::optional<QString> label;
        Action action = Action::None;
        bool operator==(const Button&) const = default;
    };

    // Takes an info: the current info when it names a tournament (tournamentID present and not
    // 0); the registration state (0 when absent); the tournament state when its tournamentInfo
    // has a non-zero State. Anything else of the info is left to the screen.
    void apply(const link::Json& info);
    void setRegistrationState(int state) { m_registrationState = state; }

    const std::optional<link::Json>& currentInfo() const { return m_current; }
    // The current info's tournamentID, 0 without one.
    int tournamentId() const;
    int tournamentState() const { return m_tournamentState; }
    int registrationState() const { return m_registrationState; }

    // The button for the states held. A registration state above 2 while registration is open
    // leaves the button disabled, so a click cannot register a player who already plays.
    Button button() const;
    static Button button(bool hasTournament, int tournamentState, int registrationState);

private:
    std::optional<link::Json> m_current;
    int m_tournamentState = 0;
    int m_registrationState = 0;
};

}  // namespace bura
