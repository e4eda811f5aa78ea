/*
 * Lets the player confirm a surrender and, in a series, choose its price in points. The
 * constructor reads the cube and the score from the game model, builds the text, the spinner and
 * the buttons, and only then fixes the frame's height and the positions that depend on it. Offer
 * sends the spinner's value to the server and moves on to the waiting popup; Cancel just closes.
 * Both share one flag, so the first click decides.
 */
#include "games/backgammon_game/view/popups/PopupOfSurrendingSettings.h"

#include <cmath>
#include <exception>

#include "games/backgammon_game/view/popups/PopupError.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/view/popups/PopupFrame.h"
#include "games/backgammon_game/view/popups/PopupLabel.h"
#include "kit/ViewOfPopupBackground.h"
#include "kit/ViewOfPopupButton.h"
#include "kit/ViewOfUpAndDownBox.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"

namespace bg {

namespace {
constexpr double kOfferWidening = 50;
constexpr double kButtonGap = 10;
constexpr double kBottomMargin = 20;
constexpr double kRowGap = 20;
constexpr double kSpinnerWidth = 250;
constexpr double kPointsGap = 5;
constexpr double kGroupGap = 40;
// The message keeps clear of the frame's rim.
constexpr double kSideMargin = 40;

void notify(const QString& name) {
    platform::Facade::getInstance().sendNotification(name);
}
}  // namespace

PopupOfSurrendingSettings::PopupOfSurrendingSettings() {
    try {
        const auto game = ServerCommunication::gameModel();
        // Without a game model both values fall back to 1, which gives the single-game form of the
        // popup.
        const int cube = game ? game->doublingCube() : 1;
        const int score = game ? game->score() : 1;

        m_frame = makePopupFrame();
        addChild(m_frame);
        const double frameWidth = m_frame->width();
        double frameHeight = m_frame->height();
        const bool single = score == 1;

        m_title = makePopupLabel(QStringLiteral("words.surrender"), 28, 28);
        m_title->setWidth(frameWidth);
        m_title->setHeight(m_title->textHeight() + 5);
        m_title->setY((m_frame->divider()->y() - m_title->height()) / 2);
        addChild(m_title);

        m_offer = std::make_shared<kit::ViewOfPopupButton>(
            tableTexts(), platform::art().create(QStringLiteral("VisualOfButtonYellow")),
            QStringLiteral("words.offer"));
        // Offer is widened from its skin's width and Cancel then copies the result, so the order
        // matters: the two buttons must match for the centring of the pair.
        m_offer->resizeWidth(m_offer->skin()->width() + kOfferWidening);
        m_cancel = std::make_shared<kit::ViewOfPopupButton>(
            tableTexts(), platform::art().create(QStringLiteral("VisualOfButtonGray")),
            QStringLiteral("words.cancel"));
        m_cancel->resizeWidth(m_offer->width());
        const double pairWidth = m_offer->width() + kButtonGap + m_cancel->width();
        addChild(m_offer);
        addChild(m_cancel);

        m_group = std::make_shared<platform::Sprite>();
        // A single game is surrendered for one point: there is nothing to choose, only to confirm.
        m_message = makePopupLabel(single ? QStringLiteral("words.surrenderSingleMessage")
                                          : QStringLiteral("words.surrenderSettingsMessage"),
                                   30, 30, false, true);
        m_message->setWidth(frameWidth - 2 * kSideMargin);
        m_message->setHeight(m_message->textHeight() + 5 * m_message->numLines());
        m_group->addChild(m_message);

        m_points = makePopupLabel(QStringLiteral("words.point"), 30, 30);
        // The question mark is added before the label is measured, so the width and the height
        // below include it.
        m_points->setText(m_points->text() + QLatin1Char('?'));
        m_points->setWidth(m_points->textWidth() + 5);
        m_points->setHeight(m_points->textHeight() + 7);
        m_spinner = std::make_shared<kit::ViewOfUpAndDownBox>();
        m_spinner->resizeWidth(kSpinnerWidth);
        // The spinner is set up even when it will be hidden, because offer() reads the points from
        // it in both forms; here it can hold nothing but 1.
        if (single) {
            m_spinner->setRestrictions(false, 1, 1);
            m_spinner->setInitialValue(1);
        } else {
            m_spinner->setRestrictions(false, cube, MAX_POINTS);
            m_spinner->setInitialValue(cube);
        }
        // Spinner and word are centred under the message as one row: a message 420 wide and a word
        // 105 wide give a row of 360, the spinner at 30 and the word at 285.
        const double rowWidth = kSpinnerWidth + kPointsGap + m_points->width();
        const double rowY = m_message->y() + m_message->height() + kRowGap;
        m_spinner->setX((m_message->width() - rowWidth) / 2);
        m_points->setPosition(m_spinner->x() + kSpinnerWidth + kPointsGap, rowY);
        // Centres the spinner on the word's height; a spinner taller than the word therefore
        // starts above rowY.
        m_spinner->setY(rowY + (m_points->height() - m_spinner->height()) / 2);
        m_group->addChild(m_spinner);
        m_group->addChild(m_points);
        if (single) {
            m_spinner->setVisible(false);
            m_points->setVisible(false);
        }
        addChild(m_group);
        const QRectF groupBounds = m_group->getBounds(m_group.get());
        // In a single game only the message counts, so the hidden row claims no space in the
        // layout. In a series the bottom of the group's bounds takes in the row as well.
        const double groupHeight = single ? m_message->height() : groupBounds.bottom();
        // A long translation makes the frame taller rather than running into the title band.
        const double bodyTop = m_frame->divider()->y();
        // With the divider at 60, a group 200 high and buttons 50 high this is 60 + 20 + 200 + 40
        // + 50 + 20 = 390, so a frame of 350 grows to 390 and one of 400 stays.
        const double needed = bodyTop + kRowGap + groupHeight + kGroupGap + m_offer->height() + kBottomMargin;
        if (frameHeight < needed) {
            m_frame->resizeHeight(needed);
            // The local copy must follow the resize, since the buttons are placed from it.
            frameHeight = needed;
        }
        const double buttonsY = frameHeight - kBottomMargin - m_offer->height();
        m_offer->setPosition((frameWidth - pairWidth) / 2, buttonsY);
        m_cancel->setPosition(m_offer->x() + m_offer->width() + kButtonGap, buttonsY);
        const double room = buttonsY - bodyTop;
        // The x offset equals the margin taken off both sides of the message's width, which
        // centres it. Vertically the group is centred between divider and buttons: in the 390
        // frame the buttons lie at 320, the room is 260 and y is 60 + (260 - 200) / 2 = 90.
        m_group->setPosition(kSideMargin, bodyTop + (room - groupHeight) / 2);
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfSurrenderingSettings 143");
    }
    try {
        m_offer->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { offer(); });
        m_cancel->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { cancel(); });
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfSurrenderingSettings 161");
    }
}

PopupOfSurrendingSettings::~PopupOfSurrendingSettings() = default;

// The flag is set before any work, so a repeated click cannot offer twice. The spinner's value is
// cut to a whole number, 8.9 becoming 8. The waiting popup and the disabling of surrender come
// after the request, so neither happens if it throws.
void PopupOfSurrendingSettings::offer() {
    if (m_answered) return;
    m_answered = true;
    try {
        if (const auto game = ServerCommunication::gameModel()) game->setIsPopupOpened(true);
        ServerCommunication::instance().surrender(static_cast<int>(std::trunc(m_spinner->value())));
        notify(notes::POPUP_WAITING);
        notify(notes::DISABLE_SURRENDER);
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfSurrenderingSettings 186");
    }
}

// Uses up the same flag as offer(), so no offer can follow a cancel; the server is told nothing.
void PopupOfSurrendingSettings::cancel() {
    if (m_answered) return;
    m_answered = true;
    try {
        notify(notes::CLOSE_POPUP);
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfSurrenderingSettings 173");
    }
}

}  // namespace bg
