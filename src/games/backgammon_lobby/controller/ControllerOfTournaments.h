#pragma once

#include <vector>

#include "link/codec/Json.h"

namespace bglobby {

// Keeps the tournament list in ModelOfLobby::tournamentRowsBig, sorted by "StartDate" text,
// largest first, and tells the tournament grid and the details tab what changed. A changed
// tournament is redrawn in its place without re-sorting. Holds no state; without a registered
// ModelOfLobby every change is skipped with a trace line.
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

    // A tournament list ("Tournaments"): replaces the held list.
    void parseTable(const link::Json& records);
    // A new-tournament event: appended, then the whole list is sorted again.
    void addRows(const link::Json& records);
    // A tournament-changed event: every held row with the record's id is replaced; an
    // "RegistrationFinished" or "Active" state closes the details tab's registration, "Active"
    // and "Finished" show and hide its refresh button. An id not held changes nothing.
    void invalidateRow(const link::Json& record);
    // A tournament-removed event: the first held row with the id goes.
    void removeTournament(int tournamentId);

    // The records marked (`id` = "TournamentId" as a whole number, 0 without one). Anything but
    // a list, and elements that are no records, give nothing (traced).
    std::vector<link::Json> parseTournamentRows(const link::Json& records) const;

private:
    static void markTournament(link::Json& record);
    static void sortByStartDate(std::vector<link::Json>& rows);
};

}  // namespace bglobby
