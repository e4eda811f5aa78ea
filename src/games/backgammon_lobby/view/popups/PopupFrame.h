#pragma once

#include <memory>

namespace kit {
class ViewOfPopupBackground;
}

namespace bglobby {

// The lobby's popup frame: the frame art at 1.25 times its size, with no title band.
class PopupFrame {
public:
    PopupFrame() = delete;
    static constexpr double SCALE = 1.25;
    static std::shared_ptr<kit::ViewOfPopupBackground> make();
};

}  // namespace bglobby
