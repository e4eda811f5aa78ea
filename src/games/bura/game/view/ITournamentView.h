#pragma once

#include <vector>

#include "games/bura/game/view/IScreen.h"
#include "link/codec/Json.h"

namespace bura {

// What the module's logic asks of the tournament screen: the tournament infos, the registration
// reply's state and the players' and tables' lists, each as the server sent it.
class ITournamentView : public virtual IScreen {
public:
    virtual void updateView(const link::Json& /*info*/) {}
    virtual void setRegistrationState(int /*state*/) {}
    virtual void addTables(const std::vector<link::Json>& /*tables*/) {}
    virtual void addPlayers(const std::vector<link::Json>& /*players*/) {}
};

}  // namespace bura
