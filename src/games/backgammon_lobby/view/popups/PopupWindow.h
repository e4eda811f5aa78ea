#pragma once

namespace kit {
class PopupWindow;
}

namespace bglobby {

// The lobby's one popup overlay: the kit's overlay with the lobby's settings (popups turned with
// the portrait screen, scaled by the stage height, clear of the launcher's bars).
class PopupWindow {
public:
    PopupWindow() = delete;
    static kit::PopupWindow& instance();
};

}  // namespace bglobby
