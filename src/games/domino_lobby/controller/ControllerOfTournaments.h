#pragma once

#include <vector>

#include "link/codec/Json.h"

namespace domlobby {

// Keeps the tournament lists of ModelOfLobby: tournamentRowsBig (every type but sit-and-go)
// and tournamentRowsSmall (announced or open for registration, any type), both sorted by
// "StartDate" text, largest first; hands every row to ControllerOfSaG as well. Without a
// registered ModelOfLobby every change is skipped with a trace line.
class ControllerOfTournaments {
    class Token {
        friend class ControllerOfTournaments;
        explicit Token() = default;
    };

public:
    explicit ControllerOfTournaments(Token) {}
    ControllerOfTournaments(const ControllerOfTournaments&) = delete;
    ControllerOfTournaments& operator=(const ControllerOfTournaments&) = delete;
    static ControllerOfTournaments& instance();

    // The tournament list: replaces both lists.
    void parseTournaments(const link::Json& records);
    // New tournaments: appended to the lists of their kind, then both sorted again.
    void addRows(const link::Json& records);
    // A changed tournament: replaced in place; it joins or leaves the small list by its state,
    // and the details tab's buttons follow the state.
    void invalidateRow(const link::Json& record);
    // A removed tournament: the first row with the id leaves each list.
    void removeTournament(int tournamentId);

    // Wrapped rows of a list, in the order given.
    std::vector<link::Json> parseTournamentRows(const link::Json& records) const;
    std::vector<link::Json> parseTournamentRowsSmall(const link::Json& records) const;
};

}  // namespace domlobby
