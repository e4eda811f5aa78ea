/*
 * Checks how the tournament screen derives its one button from the tournament's state and the
 * player's registration state. The static button() is a plain function of its arguments, while the
 * instance form works on what earlier apply() and setRegistrationState() calls left behind. The
 * later tests therefore feed several infos in a row and check which values survive an incomplete
 * one.
 */
#include <gtest/gtest.h>

#include "games/bura/game/model/TournamentScreenState.h"

namespace {

using bura::TournamentScreenState;
using Action = TournamentScreenState::Action;
using Button = TournamentScreenState::Button;
using link::Json;

TEST(TournamentScreenStateTest, TheButtonFollowsTheTournamentAndRegistrationStates) {
    struct Case {
        const char* name;
        bool hasTournament;
        int tournamentState;
        int registrationState;
        Button expected;
    };
    // A default Button is the switched-off one, so every case without an action shares it.
    const Button off;
    // Three combinations switch the button on: state 2 with registration 1 or 2, and state 4 with
    // registration 3. The first row would qualify by its numbers (2 and 1) but lacks the
    // tournament record.
    const Case cases[] = {
        {"no tournament record", false, 2, 1, off},
        {"registration open, no registration state", true, 2, 0, off},
        {"registration open, may register",
         true,
         2,
         1,
         {true, TournamentScreenState::REGISTER, Action::Register}},
        {"registration open, registered",
         true,
         2,
         2,
         {true, TournamentScreenState::UNREGISTER, Action::Unregister}},
        {"registration open, already playing", true, 2, 3, off},
        {"registration open, unknown state", true, 2, 9, off},
        {"running, playing", true, 4, 3, {true, TournamentScreenState::REJOIN, Action::Rejoin}},
        {"running, may register", true, 4, 1, off},
        {"running, registered", true, 4, 2, off},
        {"announced", true, 1, 1, off},
        {"registration finished", true, 3, 2, off},
        {"finished", true, 5, 3, off},
        {"no state yet", true, 0, 1, off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TournamentScreenState::button(c.hasTournament, c.tournamentState, c.registrationState),
                  c.expected);
    }
}

TEST(TournamentScreenStateTest, AnInfoWithoutATournamentIdKeepsTheCurrentInfoButSetsTheRegistration) {
    TournamentScreenState state;
    EXPECT_EQ(state.button(), Button{});
    state.apply(Json{{"tournamentID", 7}, {"registrationState", 1}, {"tournamentInfo", {{"State", 2}}}});
    EXPECT_EQ(state.tournamentId(), 7);
    EXPECT_EQ(state.button().action, Action::Register);

    // An id of 0 counts as no id, so tournament 7 and its state 2 stay. The registration is taken
    // over regardless, and 2 with 2 turns Register into Unregister.
    state.apply(Json{{"tournamentID", 0}, {"registrationState", 2}});
    EXPECT_EQ(state.tournamentId(), 7);
    EXPECT_EQ(state.tournamentState(), 2);  // no State: kept
    EXPECT_EQ(state.button().action, Action::Unregister);

    // Without registrationState the registration reads 0: the button goes off.
    state.apply(Json{{"tournamentID", 7}, {"tournamentInfo", {{"State", 2}}}});
    EXPECT_EQ(state.registrationState(), 0);
    EXPECT_FALSE(state.button().enabled);
}

TEST(TournamentScreenStateTest, ACurrentInfoWithoutItsTournamentRecordLeavesTheButtonOff) {
    TournamentScreenState state;
    state.apply(Json{{"tournamentID", 7}, {"registrationState", 1}, {"tournamentInfo", {{"State", 2}}}});
    // Tournament 8 arrives without its record. The state 2 known for tournament 7 must not serve
    // for it, or the button would offer a registration on another tournament's data.
    state.apply(Json{{"tournamentID", 8}, {"registrationState", 1}});
    EXPECT_EQ(state.tournamentId(), 8);
    EXPECT_FALSE(state.button().enabled);
    // Values of the wrong kind read as 0.
    state.apply(Json{{"tournamentID", "x"}, {"registrationState", Json::array()}});
    EXPECT_EQ(state.tournamentId(), 8);
    EXPECT_EQ(state.registrationState(), 0);
}

TEST(TournamentScreenStateTest, TheRegistrationReplysStateMovesTheButton) {
    TournamentScreenState state;
    state.apply(Json{{"tournamentID", 7}, {"registrationState", 1}, {"tournamentInfo", {{"State", 2}}}});
    // The new registration state alone is enough: the button is worked out again from the stored
    // tournament state 2, with no fresh info needed.
    state.setRegistrationState(2);
    EXPECT_EQ(state.button().label, TournamentScreenState::UNREGISTER);
}

}  // namespace
