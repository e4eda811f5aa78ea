#pragma once

#include <QString>

#include <vector>

#include "games/bura/game/model/StakeLimits.h"
#include "games/bura/game/view/IScreen.h"
#include "link/codec/Json.h"

namespace bura {

// What the module's logic asks of the lobby screen. The grids' rows are kept by the lobby's
// model; the screen is told when a list changed and draws it.
class ILobbyView : public virtual IScreen {
public:
    // The balance tab's label, already written with two decimals.
    virtual void updateBallanceTab(const QString& text) = 0;
    // Back to the lobby page.
    virtual void showLobby() {}
    // The current currency's stake range and the create-table limits per score.
    virtual void updateLimits(StakeLimits, const link::Json& /*createTableLimits*/) {}
    // The open tables, in grid order.
    virtual void tablesChanged(const std::vector<link::Json>& /*rows*/) {}
    // A table list reply for the offset (0 a first page) held that many records; the grid asks
    // for more only after a first page or a full one.
    virtual void tablePageArrived(int /*offset*/, int /*records*/) {}
    // One open table redrawn, or added at the end / one table gone, by its id's text.
    virtual void tableChanged(const link::Json& /*row*/) {}
    virtual void tableRemoved(const QString& /*id*/) {}
    // The tournaments, in grid order.
    virtual void tournamentsChanged(const std::vector<link::Json>& /*rows*/) {}
    // The same for one tournament.
    virtual void tournamentChanged(const link::Json& /*row*/) {}
    virtual void tournamentRemoved(const QString& /*id*/) {}
    // Marks a tournament tab chosen, without sending anything.
    virtual void chooseTournamentTab(int /*tab*/) {}
};

}  // namespace bura
