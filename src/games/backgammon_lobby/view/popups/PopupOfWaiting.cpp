/*
 * Builds the waiting popup once, in the constructor: the frame, then a group holding the label
 * with the animation below it, centred in the frame as one block. The order matters, since each
 * step measures what the one before it set up. The destructor takes the label out of the shared
 * text store and stops the animation.
 */
#include "games/backgammon_lobby/view/popups/PopupOfWaiting.h"

#include <exception>

#include "games/backgammon_lobby/connection/LobbyDiagnostics.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "games/backgammon_lobby/view/popups/PopupFrame.h"
#include "kit/ViewOfPopupBackground.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bglobby {

PopupOfWaiting::PopupOfWaiting(const QString& message) {
    try {
        m_frame = PopupFrame::make();
        addChild(m_frame);
        auto group = std::make_shared<platform::Sprite>();
        m_label = std::make_shared<platform::TextField>();
        platform::TextFormat format;
        format.size = FONT_SIZE - 1;
        format.bold = true;
        format.align = platform::TextAlign::Center;
        format.color = 0xFFFFFF;
        m_label->setDefaultTextFormat(format);
        m_label->setSelectable(false);
        m_label->setMouseEnabled(false);
        // The message goes in as plain text first and then serves as the key. Both come before the
        // measuring below, which needs the final text and font.
        m_label->setText(message);
        LobbyLook::texts().registerObject(m_label.get(), FONT_SIZE, QStringLiteral("text"),
                                          QStringLiteral("resources"), message);
        const double frameWidth = m_frame->width();
        m_label->setWidth(std::max(0.0, frameWidth - 20));
        m_label->setHeight(m_label->textHeight() + 5);
        group->addChild(m_label);
        m_animation = platform::art().create(QStringLiteral("waitingAnimation"));
        m_animation->setScale(0.8);
        // Half the animation's height is added because its position is taken as its centre. With a
        // label of 30 and an animation of 60, y is 30 + 20 + 30 = 80, so the art starts at 50,
        // which is 20 below the label.
        m_animation->setPosition(m_label->width() / 2, m_label->height() + 20 + m_animation->height() / 2);
        m_animation->play();
        group->addChild(m_animation);
        addChild(group);
        const QRectF bounds = group->getBounds(this);
        // The group's content need not start at its origin, so the left and top edges are taken
        // off. With a frame of 500, a width of 100 and a left edge of -10, x is 200 + 10 = 210 and
        // the content starts at 200.
        group->setPosition((frameWidth - bounds.width()) / 2 - bounds.left(),
                           (m_frame->height() - bounds.height()) / 2 - bounds.top());
    } catch (const std::exception& error) {
        LobbyDiagnostics::reportError(QStringLiteral("waiting popup: ") + QString::fromUtf8(error.what()));
    }
}

PopupOfWaiting::~PopupOfWaiting() {
    // Either member is null when the constructor failed before making it.
    if (m_label) LobbyLook::texts().unregisterObject(m_label.get());
    if (m_animation) m_animation->stop();
}

}  // namespace bglobby
