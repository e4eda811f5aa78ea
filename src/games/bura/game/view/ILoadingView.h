#pragma once

#include "games/bura/game/view/IScreen.h"

namespace bura {

// The loading screen: a portrait layout in the lobby, an upright one elsewhere.
class ILoadingView : public virtual IScreen {
public:
    virtual void setPortrait(bool portrait) = 0;
};

}  // namespace bura
