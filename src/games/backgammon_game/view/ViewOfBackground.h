#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
}

namespace bg {

// The full-screen background behind the table: one artwork, stretched to the stage. The colour
// choices change nothing; the view always shows its one artwork.
class ViewOfBackground : public platform::Sprite {
public:
    static constexpr int GREY = 0;
    static constexpr int RED = 1;
    static constexpr int GREEN = 2;
    static constexpr int BLUE = 3;

    ViewOfBackground();
    ~ViewOfBackground() override;

    void changeBackgroundTo(int /*color*/) {}
    void changeOtherAlphasToZeroExcept(int /*color*/) {}

private:
    std::shared_ptr<platform::MovieClip> m_art;
};

}  // namespace bg
