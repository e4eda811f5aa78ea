#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace launcher {

// The busy indicator: the preloader artwork, whose one child turns at every display frame
// while the indicator is on the stage. Build with std::make_shared.
class Preloader : public platform::Sprite {
public:
    Preloader();
    ~Preloader() override;

    platform::DisplayObject* turningPart() const;

private:
    std::shared_ptr<platform::Sprite> m_art;
};

}  // namespace launcher
