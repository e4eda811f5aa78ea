/*
 * Wraps a ready-made message popup and lays a gray close button along its bottom edge. The
 * constructor builds both parts, lifts the message text to make room and hooks the click. What the
 * click does depends on the string stored at construction: WINDOW leaves the table, POPUP asks the
 * bus to close the popup.
 */
#include "games/backgammon_game/view/popups/PopupOfMessageWithCloseButton.h"

#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/view/TableExit.h"
#include "games/backgammon_game/view/TableTexts.h"
#include "games/backgammon_game/view/popups/PopupOfMessages.h"
#include "kit/ViewOfPopupButton.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"

namespace bg {

namespace {
constexpr double kBottomMargin = 15;
}

PopupOfMessageWithCloseButton::PopupOfMessageWithCloseButton(const QString& text,
                                                             const QString& objectToClose)
    : m_objectToClose(objectToClose),
      m_message(std::make_shared<PopupOfMessages>(text)),
      m_close(std::make_shared<kit::ViewOfPopupButton>(
          tableTexts(), platform::art().create(QStringLiteral("VisualOfButtonGray")),
          QStringLiteral("words.close"))) {
    addChild(m_message);
    addChild(m_close);
    const double buttonHeight = m_close->height();
    // The text rises by half of what the button takes beyond the margin: a button 45 high gives
    // (45 - 15) / 2 = 15.
    m_message->setMessageLabelY(m_message->messageLabelY() - (buttonHeight - kBottomMargin) / 2);
    m_close->setPosition((m_message->width() - m_close->width()) / 2,
                         m_message->height() - buttonHeight - kBottomMargin);
    m_close->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { onClose(); });
}

PopupOfMessageWithCloseButton::~PopupOfMessageWithCloseButton() = default;

// The two targets exclude each other: WINDOW sends no CLOSE_POPUP, and a string equal to neither
// constant makes the click do nothing.
void PopupOfMessageWithCloseButton::onClose() {
    if (m_objectToClose == WINDOW) {
        TableExit::leave();
    } else if (m_objectToClose == POPUP) {
        platform::Facade::getInstance().sendNotification(notes::CLOSE_POPUP);
    }
}

}  // namespace bg
