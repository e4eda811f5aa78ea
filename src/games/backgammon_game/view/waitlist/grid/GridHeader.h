#pragma once

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bg {

// The wait list's column captions on the header art.
class GridHeader : public platform::Sprite {
public:
    GridHeader();
    ~GridHeader() override;
    const std::vector<std::shared_ptr<platform::TextField>>& captions() const { return m_captions; }

private:
    std::shared_ptr<platform::MovieClip> m_art;
    std::vector<std::shared_ptr<platform::TextField>> m_captions;
};

}  // namespace bg
