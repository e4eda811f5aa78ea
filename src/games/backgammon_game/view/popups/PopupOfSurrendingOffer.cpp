/*
 * Shows how many points the opponent offers for surrendering and returns the player's yes or no.
 * The constructor works from the bottom up: the buttons side by side first, then the message above
 * them. Both clicks lead to one answer method, which sends the reply and then closes the popup. A
 * guard shared by the buttons lets a single answer through.
 */
#include "games/backgammon_game/view/popups/PopupOfSurrendingOffer.h"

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
#include "games/backgammon_game/view/popups/PopupText.h"
#include "kit/ViewOfPopupButton.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"

namespace bg {

namespace {
constexpr double kButtonGap = 55;
constexpr double kBottomMargin = 20;
constexpr double kMessageGap = 45;
}  // namespace

PopupOfSurrendingOffer::PopupOfSurrendingOffer(int points) {
    try {
        m_frame = makePopupFrame();
        addChild(m_frame);
        const double frameWidth = m_frame->width();
        const double frameHeight = m_frame->height();

        m_accept = makeYellowButton(QStringLiteral("words.accept"));
        m_decline = makeGrayButton(QStringLiteral("words.decline"));
        // The pair is centred as a whole: two buttons 150 wide take 355 with the gap, so in a
        // frame 500 wide Accept starts at 72.5 and Decline at 277.5.
        const double pairWidth = m_accept->width() + kButtonGap + m_decline->width();
        // Accept's height alone sets the shared top edge, so both buttons begin on the same line.
        const double buttonsY = frameHeight - kBottomMargin - m_accept->height();
        m_accept->setPosition((frameWidth - pairWidth) / 2, buttonsY);
        m_decline->setPosition(m_accept->x() + m_accept->width() + kButtonGap, buttonsY);
        addChild(m_accept);
        addChild(m_decline);

        // The texts are read once: the points stand in the message.
        m_message = makePopupLabel(QString(), 20, 30, true, true);
        platform::TextFormat spacing;
        spacing.leading = 20;
        m_message->setDefaultTextFormat(spacing);
        // The count goes on a line of its own after the message, as in "2" followed by a space and
        // the word for points; the same word is used for every number.
        m_message->setText(resolvePopupText(QStringLiteral("words.surrenderOfferMessage")) + QLatin1Char('\n') +
                           QString::number(points) + QLatin1Char(' ') +
                           resolvePopupText(QStringLiteral("words.point")));
        m_message->setWidth(frameWidth - 20);
        m_message->setHeight(m_message->textHeight() + 5 * m_message->numLines());
        // The label hangs from the buttons, so a longer text grows upwards: with the buttons at
        // 240 and a label 95 high, y is 240 - 45 - 95 = 100.
        m_message->setPosition((frameWidth - m_message->width()) / 2,
                               buttonsY - kMessageGap - m_message->height());
        addChild(m_message);
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfSurrenderingOffer 112");
    }
    try {
        // Each handler passes its own place string, so an error report tells which of the two
        // buttons was pressed.
        m_accept->addEventListener(platform::eventTypes::click, this,
                                   [this](platform::Event&) { answer(true, "PopupOfSurrenderingOffer 162"); });
        m_decline->addEventListener(platform::eventTypes::click, this,
                                    [this](platform::Event&) { answer(false, "PopupOfSurrenderingOffer 146"); });
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfSurrenderingOffer 130");
    }
}

PopupOfSurrendingOffer::~PopupOfSurrendingOffer() = default;

// Further calls end at the guard, whichever button they come from. CLOSE_POPUP follows the
// request, so it is sent only when the request did not throw; otherwise the error is reported
// under the given place.
void PopupOfSurrendingOffer::answer(bool accepted, const char* place) {
    if (!m_once.take()) return;
    try {
        ServerCommunication::instance().request(OpCodes::SURRENDER_CONFIRMATION,
                                                fieldAnswer("Accept", accepted));
        platform::Facade::getInstance().sendNotification(notes::CLOSE_POPUP);
    } catch (const std::exception& error) {
        reportPopupError(error, place);
    }
}

}  // namespace bg
