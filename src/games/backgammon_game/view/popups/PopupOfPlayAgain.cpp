/*
 * Asks whether to play another match and sends the answer to the server. The constructor stacks
 * the two buttons up from the bottom of a narrowed frame, puts the message at the divider and then
 * connects the clicks. Both clicks draw on the same one-time guard, so the first answer rules out
 * the other. Accepting switches to a waiting popup, while declining leaves the table.
 */
#include "games/backgammon_game/view/popups/PopupOfPlayAgain.h"

#include <exception>

#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/view/TableExit.h"
#include "games/backgammon_game/view/popups/AnswerOnce.h"
#include "games/backgammon_game/view/popups/OfferAnswer.h"
#include "games/backgammon_game/view/popups/PopupButton.h"
#include "games/backgammon_game/view/popups/PopupError.h"
#include "games/backgammon_game/view/popups/PopupLabel.h"
#include "games/backgammon_game/view/popups/PopupText.h"
#include "kit/ViewOfPopupBackground.h"
#include "kit/ViewOfPopupButton.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"

namespace bg {

namespace {
constexpr double kFrameXScale = 0.9;
constexpr double kButtonGap = 20;
constexpr double kBottomMargin = 20;
}  // namespace

PopupOfPlayAgain::PopupOfPlayAgain(const QString& message) {
    try {
        m_frame = std::make_shared<kit::ViewOfPopupBackground>();
        // The scaling comes before the frame is measured, so everything below is centred on the
        // narrowed width.
        m_frame->scalePopupBack(kFrameXScale, 1);
        addChild(m_frame);
        const double frameWidth = m_frame->width();
        const double frameHeight = m_frame->height();

        // One above the other, on the accepting and the declining art.
        m_accept = makeYellowButton(QStringLiteral("words.accept"));
        m_decline = makeGrayButton(QStringLiteral("words.decline"));
        // The pair is placed as one block: in a frame 300 high with buttons 40 high it takes 100,
        // Accept lies at 180 and Decline at 240, ending 20 above the bottom.
        const double pairHeight = m_accept->height() + kButtonGap + m_decline->height();
        m_accept->setPosition((frameWidth - m_accept->width()) / 2, frameHeight - kBottomMargin - pairHeight);
        m_decline->setPosition((frameWidth - m_decline->width()) / 2,
                               m_accept->y() + m_accept->height() + kButtonGap);
        addChild(m_accept);
        addChild(m_decline);

        m_message = makePopupLabel(QString(), 18, 17, true, true);
        m_message->setText(resolvePopupText(message));
        m_message->setWidth(frameWidth - 20);
        // Each line gets 5 extra units: three lines with a text height of 60 make the label 75
        // high. The width is set first, so both figures are read at the final width.
        m_message->setHeight(m_message->textHeight() + 5 * m_message->numLines());
        m_message->setPosition((frameWidth - m_message->width()) / 2, m_frame->divider()->y());
        addChild(m_message);
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfPlayAgain 120");
    }
    try {
        m_accept->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { accept(); });
        m_decline->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { decline(); });
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfPlayAgain 138");
    }
}

PopupOfPlayAgain::~PopupOfPlayAgain() = default;

// The guard is taken before anything is sent, so a second click returns at once. The waiting
// notice goes out ahead of the request, and an exception from either is reported here.
void PopupOfPlayAgain::accept() {
    if (!m_once.take()) return;
    try {
        platform::Facade::getInstance().sendNotification(notes::POPUP_WAITING);
        ServerCommunication::instance().request(OpCodes::PLAY_AGAIN, boolAnswer(true));
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfPlayAgain 171");
    }
}

// The refusal is handed to the server connection before the table is left; if that request throws,
// the leaving is skipped and the error reported.
void PopupOfPlayAgain::decline() {
    if (!m_once.take()) return;
    try {
        ServerCommunication::instance().request(OpCodes::PLAY_AGAIN, boolAnswer(false));
        TableExit::leave();
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfPlayAgain 156");
    }
}

}  // namespace bg
