#pragma once

#include <vector>

#include "kit/lobby/TournamentRowSettings.h"
#include "link/codec/Json.h"

namespace kit {

// Keeps a lobby's tournament lists, each sorted by start date text (largest first), and tells
// its screens what changed, as the lobby's settings say. A changed tournament is redrawn in its
// place without re-sorting. Without the module's model every change is skipped with a trace line.
class ControllerOfTournaments {
public:
    explicit ControllerOfTournaments(TournamentRowSettings settings);
    ControllerOfTournaments(const ControllerOfTournaments&) = delete;
    ControllerOfTournaments& operator=(const ControllerOfTournaments&) = delete;

    // A tournament list: replaces the held lists.
    void parseTournaments(const link::Json& records);
    // New tournaments: they join the lists of their kind, which are sorted again.
    void addRows(const link::Json& records);
    // A changed tournament; an id not held changes no list.
    void invalidateRow(const link::Json& record);
    // A removed tournament: the first held row with the id leaves each list.
    void removeTournament(int tournamentId);

    // The held rows a list gives, in the order given. Null reads as no records; anything but a
    // list, and elements that are no records, are traced and left out.
    std::vector<link::Json> parseTournamentRows(const link::Json& records) const;
    std::vector<link::Json> parseTournamentRowsSmall(const link::Json& records) const;
    std::vector<link::Json> parseSaGRows(const link::Json& records) const;

    const TournamentRowSettings& settings() const { return m_settings; }

private:
    using Rows = TournamentRowSettings::Rows;

    std::vector<link::Json> records(const link::Json& list) const;
    bool isSitAndGo(const link::Json& record) const;
    QString stateOf(const link::Json& record) const;
    bool modelPresent(const char* what) const;
    void sortByStartDate(Rows& rows) const;
    void sortSitAndGo(Rows& rows) const;
    void announceState(int id, const QString& state) const;
    void changeEveryHeld(const link::Json& row, int id, const QString& state);
    void changeFirstHeld(const link::Json& row, int id, const QString& state);

    TournamentRowSettings m_settings;
};

}  // namespace kit
