#pragma once

#include "platform/display/Sprite.h"

namespace bglobby {

// A full-screen tab that the main screen slides in over the lobby: it sizes the tab to the
// portrait frame and, once the tab has slid out, clears it for good.
class LobbyTab : public platform::Sprite {
public:
    ~LobbyTab() override = default;

    virtual void resizeWidth(double w) = 0;
    // Laid out at the design width, then scaled as a whole by s.
    virtual void scaleWidth(double s, double width) = 0;
    virtual void resizeHeight(double h) = 0;
    virtual void clear() = 0;
};

}  // namespace bglobby
