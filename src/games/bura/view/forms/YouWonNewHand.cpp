/*
 * Stacks the result text, a countdown and the yes/no buttons into one form that can be used for
 * match after match. The constructor builds and places the parts; each update() then binds the
 * label to the text for the result and restarts the countdown. A button click goes through
 * answer(), which stops the countdown and sends the matching notification.
 */
#include "games/bura/view/forms/YouWonNewHand.h"

#include "games/bura/game/notify.h"
#include "games/bura/view/TimerObject.h"
#include "games/bura/view/forms/FormLayout.h"
#include "games/bura/view/forms/YesNoButtons.h"
#include "kit/TextFit.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bura {

YouWonNewHand::YouWonNewHand(const kit::LobbyKitSettings& settings)
    : m_settings(settings),
      m_art(platform::art().create(QStringLiteral("wonLost"))),
      m_timer(std::make_shared<TimerObject>()),
      m_buttons(std::make_shared<YesNoButtons>(settings, [this] { answer(notify::FINISH_FORM_YES); },
                                               [this] { answer(notify::FINISH_FORM_NO); })) {
    m_art->setMouseChildren(false);
    m_label = m_art->getChildByName<platform::TextField>(QStringLiteral("label"));
    if (m_label) {
        m_label->setAutoSize(platform::TextField::AutoSize::Center);
        m_label->setSelectable(false);
    }
    addChild(m_art);
    addChild(m_timer);
    addChild(m_buttons);
    FormLayout::stack({m_art.get(), m_timer.get(), m_buttons.get()}, FormLayout::kWidth);
}

// The callback bound in update() captures this, so the label is released before the form goes.
YouWonNewHand::~YouWonNewHand() {
    m_settings.texts.release(m_label);
}

void YouWonNewHand::update(int won, int time) {
    const QString key = won == 1   ? QStringLiteral("mBox.playAgainWin")
                        : won == 5 ? QStringLiteral("mBox.playAgainDraw")
                                   : QStringLiteral("mBox.playAgainLost");
    m_settings.texts.showThen(m_label, key, kTextSize, [this] {
        if (m_label) kit::fitTextToWidth(*m_label, FormLayout::kWidth, 0.5, kTextSize);
    });
    m_timer->startTimer(time, time);
}

void YouWonNewHand::answer(const QString& notification) {
    // Stopped before the notification goes out: if a receiver calls update() in reply, the
    // countdown it starts must not be stopped here.
    m_timer->stopTimer(true);
    platform::Facade::getInstance().sendNotification(notification);
}

}  // namespace bura
