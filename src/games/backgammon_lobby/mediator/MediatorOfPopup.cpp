/*
 * Turns popup notifications into calls on one shared overlay. An open builds a popup, records it
 * together with its ticket, then hands it to the overlay and sizes the overlay to the stage. A
 * close either shuts whatever is shown or, when it carries a ticket, first checks that record.
 */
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
        // A ticketed close is for one popup: another that took its place stays.
        if (const auto* ticket = notification.bodyAs<PopupTicket>()) {
            const auto shown = m_shown.lock();
            // The close goes ahead only if the ticket matches and the recorded popup is still
            // alive, is the overlay's current one, is shown and is not already closing. For
            // example, after popup 7 is replaced by popup 8, a late close for 7 finds 8 recorded
            // and returns.
            if (ticket->ticket != m_shownTicket || !shown || overlay.popup() != shown.get() || !overlay.isShown() ||
                overlay.isClosing())
                return;
        }
        overlay.closePopup();
        return;
    }
    QString message;
    // A popup opened with plain text, or with no usable body, is recorded under ticket 0.
    quint64 ticket = 0;
    if (const auto* text = notification.bodyAs<QString>()) {
        message = *text;
    } else if (const auto* ticketed = notification.bodyAs<TicketedPopup>()) {
        message = ticketed->key;
        ticket = ticketed->ticket;
    }
    std::shared_ptr<platform::DisplayObject> popup;
    if (name == Notifications::ACTION_OPEN_SIMPLE_POPUP)
        popup = std::make_shared<PopupOfErrorMessages>(message);
    else
        popup = std::make_shared<PopupOfWaiting>(message);
    // The weak reference lets a close recognise the popup without keeping it alive.
    m_shown = popup;
    m_shownTicket = ticket;
    overlay.openPopup(popup, m_root);
    // The root may be off the stage, and then there is no size to give.
    if (platform::Stage* stage = m_root->stage()) overlay.setSize(stage->stageWidth(), stage->stageHeight());
}

}  // namespace bglobby
