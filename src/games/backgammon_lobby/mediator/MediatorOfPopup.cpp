#include "games/backgammon_lobby/mediator/MediatorOfPopup.h"

#include "games/backgammon_lobby/enums/Notifications.h"
#include "games/backgammon_lobby/view/popups/PopupOfErrorMessages.h"
#include "games/backgammon_lobby/view/popups/PopupOfWaiting.h"
#include "games/backgammon_lobby/view/popups/PopupWindow.h"
#include "kit/PopupWindow.h"
#include "platform/bus/Notification.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace bglobby {

MediatorOfPopup::MediatorOfPopup(platform::DisplayObjectContainer* root)
    : platform::Mediator(NAME, static_cast<platform::DisplayObject*>(root)), m_root(root) {}

QStringList MediatorOfPopup::listNotificationInterests() const {
    return {Notifications::ACTION_OPEN_SIMPLE_POPUP, Notifications::ACTION_OPEN_WAITING_POPUP,
            Notifications::ACTION_CLOSE_POPUP};
}

void MediatorOfPopup::handleNotification(const platform::Notification& notification) {
    kit::PopupWindow& overlay = PopupWindow::instance();
    const QString& name = notification.name();
    if (name == Notifications::ACTION_CLOSE_POPUP) {
        overlay.closePopup();
        return;
    }
    const QString* text = notification.bodyAs<QString>();
    const QString message = text ? *text : QString();
    std::shared_ptr<platform::DisplayObject> popup;
    if (name == Notifications::ACTION_OPEN_SIMPLE_POPUP)
        popup = std::make_shared<PopupOfErrorMessages>(message);
    else
        popup = std::make_shared<PopupOfWaiting>(message);
    overlay.openPopup(popup, m_root);
    if (platform::Stage* stage = m_root->stage()) overlay.setSize(stage->stageWidth(), stage->stageHeight());
}

}  // namespace bglobby
