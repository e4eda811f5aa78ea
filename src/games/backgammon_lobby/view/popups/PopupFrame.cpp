/*
 * Makes a new background on each call and scales the art inside it, leaving the returned object's
 * own scale alone for the popup that adds it.
 */
#include "games/backgammon_lobby/view/popups/PopupFrame.h"

#include "kit/ViewOfPopupBackground.h"
#include "platform/display/MovieClip.h"

namespace bglobby {

std::shared_ptr<kit::ViewOfPopupBackground> PopupFrame::make() {
    kit::PopupBackgroundSettings settings;
    settings.dividerY = 0;
    settings.scaleFromBaseSize = true;
    settings.minimumScaledSize = QSizeF(500, 300);
    auto frame = std::make_shared<kit::ViewOfPopupBackground>(settings);
    frame->frame()->setScale(SCALE);
    return frame;
}

}  // namespace bglobby
