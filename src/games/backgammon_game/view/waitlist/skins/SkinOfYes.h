#pragma once

#include "games/backgammon_game/view/waitlist/skins/SkinOfAnswer.h"

namespace bg {

// Accepts the offer of its row's player and takes the row away.
class SkinOfYes : public SkinOfAnswer {
public:
    SkinOfYes() : SkinOfAnswer(QStringLiteral("VisualOfGridYesButton"), true) {}

protected:
    void removeRow() override;
};

}  // namespace bg
