#pragma once

#include <QString>

#include "games/bura/game/view/IScreen.h"

namespace bura {

// What the table's logic asks of the lobby screen.
class ILobbyView : public virtual IScreen {
public:
    // The balance tab's label, already written with two decimals.
    virtual void updateBallanceTab(const QString& text) = 0;
    // Back to the lobby page.
    virtual void showLobby() {}
};

}  // namespace bura
