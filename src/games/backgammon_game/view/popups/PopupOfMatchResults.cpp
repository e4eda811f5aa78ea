/*
 * Draws the result of a finished match and handles the player's choice of what comes next.
 * setData() does all the drawing: it drops the earlier parts, plays the win or loss sound, fills
 * the text fields of the info art, sizes the frame around them and finally connects the buttons.
 * It can be called again for the next match. playAgain() and close() share m_answered, so one
 * click on either silences both until setData() clears the flag.
 */
#include "games/backgammon_game/view/popups/PopupOfMatchResults.h"

#include <algorithm>
#include <exception>

#include "games/backgammon_game/view/popups/PopupError.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/enums/Status.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/view/TableExit.h"
#include "games/backgammon_game/view/TableTexts.h"
#include "games/backgammon_game/view/popups/OfferAnswer.h"
#include "games/backgammon_game/view/popups/PopupLabel.h"
#include "kit/ViewOfPopupBackground.h"
#include "kit/ViewOfPopupButton.h"
#include "link/utils/SChannel.h"
#include "link/utils/Sounds.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bg {

namespace {
constexpr double kFrameXScale = 1.52;
constexpr double kFrameYScale = 1.51;
constexpr double kTitleY = 10;
// Added to the width of the button's skin, so a skin 120 wide gives a button of 175. Close is then
// resized to the same width.
constexpr double kPlayAgainWidening = 55;
constexpr double kButtonGap = 10;
constexpr double kBottomMargin = 15;
constexpr double kCreationLineX = 5;
constexpr double kInfoScale = 1.3;
constexpr double kInfoMargin = 20;
constexpr double kInfoGap = 10;
constexpr QRgb kCaptionColour = 0xF1F1F1;
constexpr QRgb kValueColour = 0xB9BBBD;

// These must match the names of the fields in the info art; a name the art lacks is skipped
// silently. A field missing from both lists would not be cleared or coloured by setData().
const char* const kCaptions[] = {"labelStatus", "labelUser1", "labelUser2", "labelNewRank"};
const char* const kValues[] = {"labelWonPlayerName",  "labelWonAmount",        "labelRankPlayerName",
                               "labelPlayerRank",     "labelRankOpponentName", "labelOpponentRank"};
}  // namespace

// Nothing is built here, so the part getters return null until the first setData().
PopupOfMatchResults::PopupOfMatchResults() = default;
PopupOfMatchResults::~PopupOfMatchResults() = default;

// Also returns null before the first setData(), when there is no info block yet.
platform::TextField* PopupOfMatchResults::infoField(const QString& name) const {
    return m_info ? m_info->getChildByName<platform::TextField>(name) : nullptr;
}

// An amount of NOT_SHOWN selects the tournament captions. Each rank is tested against NOT_SHOWN
// separately, so either one can be left blank. Layout comes after all texts and scaling because it
// relies on measured sizes.
void PopupOfMatchResults::setData(const QString& winner, double amount, const QString& player,
                                  const QString& opponent, int playerRank, int opponentRank, bool canPlayAgain) {
    try {
        // Nothing of the earlier drawing stays or answers.
        for (const auto& part : {std::static_pointer_cast<platform::DisplayObject>(m_playAgain),
                                 std::static_pointer_cast<platform::DisplayObject>(m_close)})
            if (part) part->removeEventListeners(this);
        removeChildren();
        // The popup is reused, so without this reset the buttons of the next match would return at
        // once after a click in the previous one.
        m_answered = false;

        // Only a winner name equal to the user's own gives the win sound. Any other name gives the
        // loss sound, also for someone who only watched.
        link::SoundEffect const& sound = winner == Config::instance().userName
                                             ? link::Sounds::instance(link::ModuleId::BackgammonGame).wonSound()
                                             : link::Sounds::instance(link::ModuleId::BackgammonGame).lostSound();
        link::SChannel::instance(link::ModuleId::BackgammonGame).playSound(sound);

        m_frame = std::make_shared<kit::ViewOfPopupBackground>();
        m_frame->scalePopupBack(kFrameXScale, kFrameYScale);
        addChild(m_frame);

        m_title = makePopupLabel(QStringLiteral("words.matchResults"), 20, 20);
        m_title->setHeight(m_title->textHeight() + 5);
        m_title->setY(kTitleY);
        addChild(m_title);

        m_playAgain = std::make_shared<kit::ViewOfPopupButton>(
            tableTexts(), platform::art().create(QStringLiteral("VisualOfButtonYellow")),
            QStringLiteral("words.playAgain"));
        m_playAgain->resizeWidth(m_playAgain->skin()->width() + kPlayAgainWidening);
        m_close = std::make_shared<kit::ViewOfPopupButton>(
            tableTexts(), platform::art().create(QStringLiteral("VisualOfButtonGray")),
            QStringLiteral("words.close"));
        m_close->resizeWidth(m_playAgain->width());
        addChild(m_playAgain);
        addChild(m_close);

        m_info = platform::art().create(QStringLiteral("VisualOfMatchResultsInfo"));
        // The table's art is drawn for a smaller popup: larger, its text reads on a phone.
        m_info->setScale(kInfoScale);
        // Clears the field before anything is filled in. Those not filled later stay blank: the
        // amount and new-rank caption in a tournament, the two player captions otherwise.
        auto prepare = [this](const char* name, QRgb colour) {
            platform::TextField* field = infoField(QString::fromLatin1(name));
            if (!field) return;
            field->setText(QString());
            tableTexts().registerObject(field, 15, kTextProperty, kResources, QString());
            field->setSelectable(false);
            field->setTextColor(colour);
        };
        for (const char* name : kCaptions) prepare(name, kCaptionColour);
        for (const char* name : kValues) prepare(name, kValueColour);
        m_creationLine = makePopupLabel(QStringLiteral("words.tableCreationStarted"), 16, 16);

        const bool tournament = amount == NOT_SHOWN;
        // Puts a translatable caption in a field and registers it again, this time with its key
        // and own size. Returns the field for further editing, or null when the art lacks it.
        auto caption = [this](const char* name, const char* key, double size) -> platform::TextField* {
            platform::TextField* field = infoField(QString::fromLatin1(name));
            if (!field) return nullptr;
            field->setText(QString::fromLatin1(key));
            tableTexts().registerObject(field, size, kTextProperty, kResources, QString::fromLatin1(key));
            return field;
        };
        caption("labelStatus", "words.won", 14);
        if (tournament) {
            caption("labelUser1", "words.player1", 13);
            caption("labelUser2", "words.player2", 13);
        } else if (platform::TextField* newRank = caption("labelNewRank", "words.newRank", 14)) {
            // The text is read back after registration and broken at its first space only, so "New
            // player rank" becomes "New" above "player rank". A caption without a space stays on
            // one line.
            QString text = newRank->text();
            const qsizetype space = text.indexOf(QLatin1Char(' '));
            if (space >= 0) text[space] = QLatin1Char('\n');
            newRank->setMultiline(true);
            newRank->setText(text);
        }
        // Values are written as plain text with no translation key, since they are names and
        // numbers.
        auto value = [this](const char* name, const QString& text) {
            if (platform::TextField* field = infoField(QString::fromLatin1(name))) field->setText(text);
        };
        value("labelWonPlayerName", winner);
        // Two decimals are always written, so 12.5 shows as 12.50.
        if (amount != NOT_SHOWN) value("labelWonAmount", QString::number(amount, 'f', 2));
        value("labelRankPlayerName", player);
        if (playerRank != NOT_SHOWN) value("labelPlayerRank", QString::number(playerRank));
        value("labelRankOpponentName", opponent);
        if (opponentRank != NOT_SHOWN) value("labelOpponentRank", QString::number(opponentRank));

        // The frame holds the table between the title and the buttons.
        const double top = m_title->y() + m_title->height();
        // With the title ending at y = 40, an info block of 400 by 200 and buttons 40 high, the
        // frame needs 440 by 40 + 10 + 200 + 10 + 40 + 15 = 315.
        const double neededWidth = m_info->width() + 2 * kInfoMargin;
        const double neededHeight =
            top + kInfoGap + m_info->height() + kInfoGap + m_playAgain->height() + kBottomMargin;
        // Taking the larger value on each axis lets the frame grow in one direction without
        // shrinking in the other. A frame of 500 by 280 becomes 500 by 315.
        if (m_frame->width() < neededWidth || m_frame->height() < neededHeight)
            m_frame->resizePopupBack(std::max(m_frame->width(), neededWidth),
                                     std::max(m_frame->height(), neededHeight));
        const double frameWidth = m_frame->width();
        const double frameHeight = m_frame->height();
        // The title gets its width only now, because the frame may just have been widened.
        m_title->setWidth(frameWidth);
        // Two buttons of 175 with the gap make 360. In a frame 500 wide they start at x = 70 and x
        // = 255.
        const double pairWidth = m_playAgain->width() + kButtonGap + m_close->width();
        const double buttonsY = frameHeight - kBottomMargin - m_playAgain->height();
        m_playAgain->setPosition((frameWidth - pairWidth) / 2, buttonsY);
        m_close->setPosition(m_playAgain->x() + m_playAgain->width() + kButtonGap, buttonsY);

        m_creationLine->setWidth(m_creationLine->textWidth() + 5);
        m_creationLine->setHeight(m_creationLine->textHeight() + 5);
        m_creationLine->setVisible(false);
        m_creationLine->setPosition(kCreationLineX, buttonsY + (m_playAgain->height() - m_creationLine->height()) / 2);
        addChild(m_creationLine);

        // Centres the block between title and buttons. In the 315 high frame buttonsY is 260, so y
        // is 40 + (260 - 40 - 200) / 2 = 50, which leaves 10 on both sides.
        m_info->setPosition((frameWidth - m_info->width()) / 2, top + (buttonsY - top - m_info->height()) / 2);
        addChild(m_info);

        // Hidden after the layout, so Close keeps its place on the right instead of moving to the
        // centre. The visible() test below then leaves this button without a listener.
        if (!canPlayAgain) m_playAgain->setVisible(false);
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfMatchResults 128");
    }
    try {
        if (m_playAgain && m_playAgain->visible())
            m_playAgain->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { playAgain(); });
        // The null checks matter when the first drawing threw before the buttons were made.
        if (m_close) m_close->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { close(); });
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfMatchResults 146");
    }
}

// Does nothing before the first setData(). Every new drawing starts with this line hidden again.
void PopupOfMatchResults::tableCreationStarted() {
    if (m_creationLine) m_creationLine->setVisible(true);
}

// The flag is set before anything is sent, so a second click, or one on Close, has no effect. The
// create-table form is asked for first and the server is told afterwards.
void PopupOfMatchResults::playAgain() {
    if (m_answered) return;
    m_answered = true;
    try {
        platform::Facade::getInstance().sendNotification(notes::POPUP_CREATE_TABLE);
        ServerCommunication::instance().request(OpCodes::START_TABLE_CREATION, link::Json::object());
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfMatchResults 198");
    }
}

// The refusal of another match is sent before the table is left. After Play again has been pressed
// this returns at once, so that choice cannot be followed by a refusal.
void PopupOfMatchResults::close() {
    if (m_answered) return;
    m_answered = true;
    try {
        // A guest watching the table was never offered a match.
        if (Config::instance().status != Status::GUEST_JOIN)
            ServerCommunication::instance().request(OpCodes::PLAY_AGAIN, boolAnswer(false));
        TableExit::leave();
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfMatchResults 183");
    }
}

}  // namespace bg
