#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace kit {
class ViewOfPopupBackground;
}
namespace platform {
class Stage;
}

namespace bg {

class Grid;

// The owner's wait list popup: a frame holding the grid of join offers, five rows high.
class ViewOfWaitList : public platform::Sprite {
public:
    explicit ViewOfWaitList(platform::Stage* stage);
    ~ViewOfWaitList() override;
    Grid* grid() const { return m_grid.get(); }

private:
    std::shared_ptr<kit::ViewOfPopupBackground> m_frame;
    std::shared_ptr<Grid> m_grid;
};

}  // namespace bg
