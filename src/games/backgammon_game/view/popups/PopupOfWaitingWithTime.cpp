/*
 * Shows a message with a time box that counts down, then leaves the table or closes itself at
 * zero. Use create() rather than the constructor: it remembers the popup as the current one and
 * starts the countdown, which the constructor only connects to its callbacks. From then on the
 * countdown drives show() for the time and colour and atZero() for the end. Decisions about the
 * surroundings come in through the hooks.
 */
#include "games/backgammon_game/view/popups/PopupOfWaitingWithTime.h"

#include <exception>

#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/view/popups/PopupFrame.h"
#include "games/backgammon_game/view/popups/PopupText.h"
#include "kit/ViewOfTimeBox.h"
#include "platform/bus/Facade.h"
#include "platform/display/TextField.h"

namespace bg {

namespace {
constexpr double kTimeBoxWidth = 250;
constexpr double kTimeBoxGap = 80;
constexpr int kColourDelayMs = 1000;

// Holds the one shared slot behind create(), instance() and forgetInstance(). It owns the popup,
// which therefore outlives its removal from the screen until the slot is overwritten or reset.
std::shared_ptr<PopupOfWaitingWithTime>& lastInstance() {
    static std::shared_ptr<PopupOfWaitingWithTime> last;
    return last;
}
}  // namespace

std::shared_ptr<PopupOfWaitingWithTime> PopupOfWaitingWithTime::create(int timeAmount, int maxTimeAmount,
                                                                       const QString& message,
                                                                       bool currentDisconnected,
                                                                       Hooks hooks) {
    DiagnosticsSink::reportMessage(QStringLiteral("PopupOfWaitingWithTime instance has created"));
    auto popup = std::make_shared<PopupOfWaitingWithTime>(timeAmount, maxTimeAmount, message,
                                                          currentDisconnected, std::move(hooks));
    // Only the last countdown is kept: an earlier one goes with its popup once replaced.
    lastInstance() = popup;
    // Started last, when the callbacks are connected, the box is drawn and instance() already
    // returns this popup.
    popup->m_countdown.start(timeAmount, maxTimeAmount);
    return popup;
}

// Gives a pointer without ownership: null before the first create() and after forgetInstance(),
// and not to be kept across either call.
PopupOfWaitingWithTime* PopupOfWaitingWithTime::instance() {
    return lastInstance().get();
}

// The countdown is stopped before the slot is emptied, because another owner may keep the popup
// alive and it would go on ticking. Calling this with an empty slot is harmless.
void PopupOfWaitingWithTime::forgetInstance() {
    if (lastInstance()) lastInstance()->stopTimer();
    lastInstance().reset();
}

// The two times are not used here; create() hands them to the countdown. The callbacks are
// connected before draw(), and nothing ticks until the start.
PopupOfWaitingWithTime::PopupOfWaitingWithTime(int timeAmount, int maxTimeAmount, QString message,
                                               bool currentDisconnected, Hooks hooks)
    : m_message(std::move(message)), m_currentDisconnected(currentDisconnected), m_hooks(std::move(hooks)) {
    (void)timeAmount;
    (void)maxTimeAmount;
    m_countdown.setOnShow([this](int seconds, double ratio) { show(seconds, ratio); });
    m_countdown.setOnZero([this] { atZero(); });
    draw();
}

PopupOfWaitingWithTime::~PopupOfWaitingWithTime() = default;

void PopupOfWaitingWithTime::draw() {
    try {
        m_frame = makePopupFrame();
        addChild(m_frame);
        const double frameWidth = m_frame->width();
        const double frameHeight = m_frame->height();
        m_group = std::make_shared<platform::Sprite>();
        addChild(m_group);

        m_label = std::make_shared<platform::TextField>();
        m_label->setSelectable(false);
        m_label->setMouseEnabled(false);
        m_label->setMultiline(true);
        tableTexts().registerObject(m_label.get(), 30, kTextProperty, kResources, QString());
        platform::TextFormat format;
        format.size = 30;
        format.bold = true;
        format.align = platform::TextAlign::Center;
        format.color = 0xFFFFFF;
        platform::TextFormat merged = m_label->defaultTextFormat();
        merged.merge(format);
        m_label->setDefaultTextFormat(merged);
        m_label->setText(withLineBreaks(resolvePopupText(m_message)));
        m_label->setWidth(frameWidth - 20);
        m_label->setHeight(m_label->textHeight() + 5);
        m_group->addChild(m_label);

        m_timeBox = std::make_shared<kit::ViewOfTimeBox>(kit::ViewOfTimeBox::GREEN, Config::instance().main);
        m_timeBox->initWidth(kTimeBoxWidth);
        // Centres the box under the label by its nominal width: a label 480 wide leaves (480 -
        // 250) / 2 = 115 on the left.
        m_timeBox->setPosition(m_label->x() + (m_label->width() - kTimeBoxWidth) / 2,
                               m_label->y() + m_label->height() + kTimeBoxGap);
        m_group->addChild(m_timeBox);

        // The group is centred both ways by its real bounds, so an offset of its content from the
        // origin is taken out: 240 high in a frame of 400 with its top at 0 gives y = 80.
        const QRectF group = m_group->getBounds(m_group.get());
        m_group->setPosition((frameWidth - group.width()) / 2 - group.left(),
                             (frameHeight - group.height()) / 2 - group.top());
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()),
                                     QStringLiteral("PopupOfWaitingWithTime 138"));
    }
}

void PopupOfWaitingWithTime::show(int seconds, double ratio) {
    // There is no box if drawing failed earlier, and the tick is then ignored.
    if (!m_timeBox) return;
    m_timeBox->updateTime(ratio, seconds, false);
    kit::ViewOfTimeBox* box = m_timeBox.get();
    // A full ratio marks a fresh run: both requests are cleared and the box turns green at once,
    // so the same popup can count down again.
    if (ratio == 1) {
        m_redRequested = false;
        m_orangeRequested = false;
        box->swapColorTo(kit::ViewOfTimeBox::GREEN);
    } else if (ratio <= 0.25 && !m_redRequested) {
        // Red is tested before orange because a ratio of 0.25 or less meets both conditions. In a
        // run from 60 seconds, orange is requested at 30 and red at 15, each carried out a second
        // later; the flags keep later ticks from asking again.
        m_redRequested = true;
        m_colourSwap.callLater(kColourDelayMs, [box] { box->swapColorTo(kit::ViewOfTimeBox::RED); });
    } else if (ratio <= 0.5 && !m_orangeRequested) {
        m_orangeRequested = true;
        m_colourSwap.callLater(kColourDelayMs, [box] { box->swapColorTo(kit::ViewOfTimeBox::ORANGE); });
    }
}

// When m_currentDisconnected is set, zero leads only to the delayed leave and the popup is not
// closed here. Otherwise it closes only if the hook says this popup is still the one shown, since
// CLOSE_POPUP names no popup and could hit another. A hook that was not supplied is skipped.
void PopupOfWaitingWithTime::atZero() {
    if (m_currentDisconnected) {
        if (m_hooks.leaveTableLater) m_hooks.leaveTableLater(LEAVE_DELAY_MS);
        return;
    }
    if (m_hooks.isShown && m_hooks.isShown(*this)) {
        platform::Facade::getInstance().sendNotification(notes::CLOSE_POPUP);
    }
}

// Ends the ticking without running atZero(), so stopping neither leaves the table nor closes the
// popup.
void PopupOfWaitingWithTime::stopTimer() {
    m_countdown.stop();
}

}  // namespace bg
