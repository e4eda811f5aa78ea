#pragma once

#include "games/backgammon_game/calculations/IBoardStringContext.h"

namespace bg {

// The module's context of the board and move string codec: the user's colour and the game type
// from the game model, watching from the settings' status, the replay side and the shown places
// from the board model. It reads them on the bus at every call, so it answers for the table as
// it stands when a string is decoded; before the models are registered it answers as for a
// white user without a shown board.
class BoardStringContext : public IBoardStringContext {
public:
    unsigned userColor() const override;
    unsigned gameType() const override;
    bool isWatching() const override;
    bool isCurrentForViewer() const override;
    int shownCount(int place) const override;
    unsigned shownTopColor(int place) const override;
};

}  // namespace bg
