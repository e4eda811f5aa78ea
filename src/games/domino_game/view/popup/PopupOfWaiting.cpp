/*
 * Shows a framed waiting message with an animation under it, both in one group that is centred in
 * the frame as a whole. The constructor works in a fixed order: the text decides the message's
 * height, that height places the animation, and the finished group's bounds place the group.
 */
#include "games/domino_game/view/popup/PopupOfWaiting.h"

#include <exception>

#include "games/domino_game/view/TableTexts.h"
#include "kit/ViewOfPopupBackground.h"
#include "link/diagnostics/FlashLogSender.h"
#include "platform/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace dom {

PopupOfWaiting::PopupOfWaiting(const QString& key)
    : m_frame(std::make_shared<kit::ViewOfPopupBackground>()),
      m_group(std::make_shared<platform::Sprite>()),
      m_message(std::make_shared<platform::TextField>()) {
    // A popup that fails half-built keeps what it has; the server hears of it once.
    try {
        m_frame->resizePopupBack(500, 250);
        addChild(m_frame);
        platform::TextFormat format;
        format.size = 25;
        format.align = platform::TextAlign::Center;
        format.color = 0xFFFFFF;
        m_message->setSelectable(false);
        m_message->setMouseEnabled(false);
        m_message->setMultiline(true);
        m_message->setWordWrap(true);
        m_message->setWidth(480);
        m_message->setDefaultTextFormat(format);
        tableTexts().registerObject(m_message.get(), 26, kTextProperty, kResources, key);
        const QString text = tableTexts().getString(kResources, key);
        m_message->setText(QString(text).replace(QLatin1Char('|'), QLatin1Char('\n')));
        m_message->setHeight(m_message->textHeight() + 5);
        m_group->addChild(m_message);
        // If anything throws up to here, m_animation stays null and animation() returns null.
        m_animation = platform::art().create(ANIMATION_SYMBOL);
        m_animation->setPosition(m_message->width() / 2, m_message->height() + 50);
        m_group->addChild(m_animation);
        addChild(m_group);
        // The bounds are taken in the group's own space, and their origin is subtracted because
        // content may start left of or above 0. With x = -20 and width 480 the group goes to 10 +
        // 20 = 30, so its visible edge lies at 10.
        const QRectF bounds = m_group->getBounds(m_group.get());
        m_group->setPosition((500 - bounds.width()) / 2 - bounds.x(), (250 - bounds.height()) / 2 - bounds.y());
    } catch (const std::exception& error) {
        platform::trace("dom", QStringLiteral("PopupOfWaiting 87: ") + QString::fromUtf8(error.what()));
        link::FlashLogSender::instance(link::ModuleId::DominoGame)
            .sendErrorMessage(QString::fromUtf8(error.what()), QString(), QStringLiteral("PopupOfWaiting 87"));
    }
}

PopupOfWaiting::~PopupOfWaiting() {
    // m_message is created in the initialiser list, before the try block, so the pointer is valid
    // even for a half-built popup.
    tableTexts().unregisterObject(m_message.get());
}

}  // namespace dom
