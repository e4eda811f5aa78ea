/*
 * Fills the side panel's artwork with captions and values and passes names, scores and timers on
 * to the two user bars. Fields are looked up by name in the artwork once at construction, and a
 * missing one is skipped from then on. Captions and the three-of-a-kind value are registered with
 * the resources manager under text keys, while the other values are plain text written directly.
 */
#include "games/bura/view/TablePanel.h"

#include <cmath>

#include "games/bura/view/PanelButtons.h"
#include "games/bura/view/UserBar.h"
#include "link/resources/ResourcesManager.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bura {

namespace {

const QString kBundle = QStringLiteral("resources");
const QString kProperty = QStringLiteral("text");

link::ResourcesManager& texts() {
    return link::ResourcesManager::instance();
}

// Two decimals, so 2.5 reads "2.50"; infinity and NaN read "0.00".
QString money(double value) {
    return QString::number(std::isfinite(value) ? value : 0.0, 'f', 2);
}

// Pairs of a field's name in the artwork and its text key. The constructor registers by this list
// and the destructor unregisters by it, so a caption added here is covered by both.
const char* const kCaptions[][2] = {{"balanceLabel", "table.ballance"},
                                    {"gameLabel", "mBox.game"},
                                    {"betLabel", "mBox.bet"},
                                    {"gameIdLabel", "tournamentPopUp.table"},
                                    {"maliutkaLabel", "gameSetting.threeOfKind"}};

}  // namespace

TablePanel::TablePanel()
    : m_art(platform::art().create(SYMBOL)),
      m_rival(std::make_shared<UserBar>(true)),
      m_player(std::make_shared<UserBar>(false)),
      m_buttons(std::make_shared<PanelButtons>()) {
    m_art->setMouseChildren(false);
    addChild(m_art);
    m_rival->setPosition(barX, rivalBarY);
    m_player->setPosition(barX, playerBarY);
    m_buttons->setPosition(buttonsX, buttonsY);
    addChild(m_rival);
    addChild(m_player);
    addChild(m_buttons);
    for (const auto& caption : kCaptions) {
        platform::TextField* label = field(QString::fromLatin1(caption[0]));
        if (!label) continue;
        const QString key = QString::fromLatin1(caption[1]);
        label->setText(key);
        texts().registerObject(label, captionSize, kProperty, kBundle, key);
    }
    m_balance = field(QStringLiteral("balanceValue"));
    m_game = field(QStringLiteral("gameValue"));
    m_bet = field(QStringLiteral("betValue"));
    m_gameId = field(QStringLiteral("gameIdValue"));
    m_maliutka = field(QStringLiteral("maliutkaValue"));
}

// The manager was given raw pointers to fields that belong to the artwork, so they are taken back
// here, while the artwork still exists.
TablePanel::~TablePanel() {
    for (const auto& caption : kCaptions)
        if (platform::TextField* label = field(QString::fromLatin1(caption[0])))
            texts().unregisterObject(label);
    if (m_maliutka) texts().unregisterObject(m_maliutka);
}

platform::TextField* TablePanel::field(const QString& name) const {
    return m_art->getChildByName<platform::TextField>(name);
}

void TablePanel::setValue(platform::TextField* field, const QString& text) {
    if (field) field->setText(text);
}

void TablePanel::updateBallance(double value) {
    setValue(m_balance, money(value));
}

void TablePanel::updateBet(double value) {
    setValue(m_bet, money(value));
}

void TablePanel::updateGameScore(int value) {
    setValue(m_game, QString::number(value));
}

void TablePanel::updateGameID(const QString& id) {
    setValue(m_gameId, id);
}

// Takes a text key, not a finished text. Registering again replaces the key of an earlier call, so
// this may be called repeatedly.
void TablePanel::updateThreeOfAKind(const QString& key) {
    if (!m_maliutka) return;
    m_maliutka->setText(key);
    texts().reRegisterObject(m_maliutka, captionSize, kProperty, kBundle, key);
}

// Player 1 is the bar at playerBarY and player 2 the rival's; the score and timer calls keep the
// same pairing.
void TablePanel::setPlayer1Name(const QString& name) {
    m_player->updateUserName(name);
}

void TablePanel::setPlayer2Name(const QString& name) {
    m_rival->updateUserName(name);
}

void TablePanel::setPlayer1Score(int score) {
    m_player->updateScore(score);
}

void TablePanel::setPlayer2Score(int score) {
    m_rival->updateScore(score);
}

void TablePanel::startPlayer1Timer(double length, double wholeTime) {
    m_player->startTimer(length, wholeTime);
}

void TablePanel::startPlayer2Timer(double length, double wholeTime) {
    m_rival->startTimer(length, wholeTime);
}

void TablePanel::stopPlayer1Timer() {
    m_player->stopTimer();
}

void TablePanel::stopPlayer2Timer() {
    m_rival->stopTimer();
}

void TablePanel::stopTimers() {
    stopPlayer1Timer();
    stopPlayer2Timer();
}

void TablePanel::reset() {
    stopTimers();
    setPlayer1Name({});
    setPlayer2Name({});
    setPlayer1Score(0);
    setPlayer2Score(0);
    // The three-of-a-kind value is left out of this list because it is registered under a key: it
    // has to be unregistered before it is emptied, or the manager could fill it again.
    for (platform::TextField* value : {m_balance, m_game, m_bet, m_gameId}) setValue(value, {});
    if (m_maliutka) {
        texts().unregisterObject(m_maliutka);
        m_maliutka->setText({});
    }
    m_buttons->hideButtons();
}

void TablePanel::resize(double width, double height) {
    if (height <= 0) return;
    // The height alone sets the scale, and the width only places the panel against the right edge.
    // At half the design height the scale is 0.5 and x is the width less half of designWidth.
    const double scale = height / designHeight;
    setScaleX(scale);
    setScaleY(scale);
    setX(width - designWidth * scale);
    setY(0);
}

}  // namespace bura
