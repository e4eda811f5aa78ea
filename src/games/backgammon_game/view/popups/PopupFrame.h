#pragma once

#include <memory>

#include "kit/ViewOfPopupBackground.h"

namespace bg {

// Every popup of the table draws on the frame at one and a half times its size.
inline constexpr double kPopupFrameScale = 1.5;

inline std::shared_ptr<kit::ViewOfPopupBackground> makePopupFrame() {
    auto frame = std::make_shared<kit::ViewOfPopupBackground>();
    frame->scalePopupBack(kPopupFrameScale, kPopupFrameScale);
    return frame;
}

}  // namespace bg
