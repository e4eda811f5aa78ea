#pragma once

#include "games/backgammon_game/view/waitlist/skins/SkinOfAnswer.h"

namespace bg {

// Declines the offer of its row and takes that row away.
class SkinOfNo : public SkinOfAnswer {
public:
    SkinOfNo() : SkinOfAnswer(QStringLiteral("VisualOfGridNoButton"), false) {}

protected:
    void removeRow() override;
};

}  // namespace bg
