/*
 * Builds the double-offer popup in the constructor and turns a click into one request to the
 * server. The layout works from measured sizes: the title is centred above the frame's divider,
 * the buttons are placed from the bottom edge, and the message takes the space between, with the
 * frame growing if that space is too small. Accept and Decline both go through answer(), while the
 * 2X button goes through doubleBack(). The two share m_once, so whichever takes it first is the
 * one that sends.
 */
#include "games/backgammon_game/view/popups/PopupOfDoubleOffer.h"

#include <exception>

#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/view/popups/AnswerOnce.h"
#include "games/backgammon_game/view/popups/OfferAnswer.h"
#include "games/backgammon_game/view/popups/PopupButton.h"
#include "games/backgammon_game/view/popups/PopupError.h"
#include "games/backgammon_game/view/popups/PopupFrame.h"
#include "games/backgammon_game/view/popups/PopupLabel.h"
#include "kit/ViewOfPopupButton.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"

namespace bg {

namespace {
constexpr double kButtonGap = 15;
constexpr double kDoubleGap = 10;
constexpr double kBottomMargin = 15;
constexpr double kMessageGap = 25;
// The message area starts at this fixed y, not at the divider that the title is centred on. Frame
// art with a divider elsewhere needs this number changed too.
constexpr double kBodyTop = 51;
}  // namespace

PopupOfDoubleOffer::PopupOfDoubleOffer(bool canDoubleBack) {
    try {
        m_frame = makePopupFrame();
        addChild(m_frame);
        const double frameWidth = m_frame->width();
        double frameHeight = m_frame->height();

        m_title = makePopupLabel(QStringLiteral("words.message"), 28, 28);
        m_title->setWidth(frameWidth);
        m_title->setHeight(m_title->textHeight() + 5);
        m_title->setY((m_frame->divider()->y() - m_title->height()) / 2);
        addChild(m_title);

        m_buttons = std::make_shared<platform::Sprite>();
        m_accept = makeYellowButton(QStringLiteral("words.accept"));
        m_decline = makeGrayButton(QStringLiteral("words.decline"));
        // Made even when doubling back is not allowed, because the loop and the visible() test
        // below dereference it. In that case it is hidden and never becomes a child of m_buttons.
        m_double = makeYellowButton(QStringLiteral("2X"));
        m_decline->setX(m_accept->width() + kButtonGap);
        m_buttons->addChild(m_accept);
        m_buttons->addChild(m_decline);
        if (canDoubleBack) {
            // The 2X button sits centred under the other two. With both 120 wide the pair is 120 +
            // 15 + 120 = 255, so a 2X button 80 wide gets x = 87.5.
            const double pairWidth = m_decline->x() + m_decline->width();
            m_double->setPosition((pairWidth - m_double->width()) / 2, m_accept->height() + kDoubleGap);
            m_buttons->addChild(m_double);
        } else {
            m_double->setVisible(false);
        }
        for (kit::ViewOfPopupButton* button : {m_accept.get(), m_decline.get(), m_double.get()}) {
            button->setButtonMode(true);
            button->setMouseChildren(false);
        }
        addChild(m_buttons);
        // m_buttons is measured only after its children are in, since a second row changes its
        // height and therefore its y.
        m_buttons->setPosition((frameWidth - m_buttons->width()) / 2,
                               frameHeight - kBottomMargin - m_buttons->height());

        m_message = makePopupLabel(QStringLiteral("words.doubleMessage"), 30, 30, false, true);
        m_message->setWidth(frameWidth - 20);
        // The width is set first because wrapping decides the text height and line count. Each
        // line adds 5 of slack, so three lines get 15.
        m_message->setHeight(m_message->textHeight() + 5 * m_message->numLines());
        // A message of more lines than the frame has room for (a long translation) makes the
        // frame taller, so that it neither covers the title nor runs under the buttons.
        const double needed =
            kBodyTop + kMessageGap + m_message->height() + kMessageGap + m_buttons->height() + kBottomMargin;
        // With a message 100 high and buttons 90 high, needed is 51 + 25 + 100 + 25 + 90 + 15 =
        // 306. A frame 250 high grows to 306 and the buttons move to y = 201.
        if (frameHeight < needed) {
            m_frame->resizeHeight(needed);
            frameHeight = needed;
            m_buttons->setY(frameHeight - kBottomMargin - m_buttons->height());
        }
        // Continuing those numbers, y is 51 + (306 - 51 - 90 - 25 - 100) / 2 = 71. That leaves 20
        // above the message and 30 between it and the buttons.
        m_message->setPosition(
            (frameWidth - m_message->width()) / 2,
            kBodyTop + (frameHeight - kBodyTop - m_buttons->height() - kMessageGap - m_message->height()) / 2);
        addChild(m_message);
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfDoubleOffer 136");
    }
    try {
        m_accept->addEventListener(platform::eventTypes::click, this,
                                   [this](platform::Event&) { answer(true, "PopupOfDoubleOffer 183"); });
        m_decline->addEventListener(platform::eventTypes::click, this,
                                    [this](platform::Event&) { answer(false, "PopupOfDoubleOffer 169"); });
        // Without the right to double back the button is hidden and hears nothing.
        if (m_double->visible())
            m_double->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { doubleBack(); });
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfDoubleOffer 154");
    }
}

PopupOfDoubleOffer::~PopupOfDoubleOffer() = default;

// Serves both Accept and Decline; place only labels the error report. The request goes out before
// the popup is told to close, so a request that throws skips the close notification.
void PopupOfDoubleOffer::answer(bool accepted, const char* place) {
    if (!m_once.take()) return;
    try {
        ServerCommunication::instance().request(OpCodes::DOUBLE_CONFIRMATION,
                                                fieldAnswer("Accept", accepted));
        platform::Facade::getInstance().sendNotification(notes::CLOSE_POPUP);
    } catch (const std::exception& error) {
        reportPopupError(error, place);
    }
}

// Answers the offer with a DOUBLE request of its own instead of a DOUBLE_CONFIRMATION, then asks
// for the waiting popup where answer() asks for a close.
void PopupOfDoubleOffer::doubleBack() {
    if (!m_once.take()) return;
    try {
        ServerCommunication::instance().request(OpCodes::DOUBLE, fieldAnswer("IsContrDouble", true));
        platform::Facade::getInstance().sendNotification(notes::POPUP_WAITING);
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfDoubleOffer 197");
    }
}

}  // namespace bg
