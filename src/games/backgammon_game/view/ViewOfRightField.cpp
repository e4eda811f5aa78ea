/*
 * Builds the panel once in the constructor and afterwards changes its contents in place. The
 * constructor creates the parts and groups them into rows; layout then nests the rows in one
 * container, positions them by their measured sizes and centres the container over the background.
 * Later calls pass through to a user box, a label item or a button, while setDoublingRules
 * rebuilds the terms row. Name, rank, pips and time updates run inside guarded, which turns a
 * standard exception into a diagnostics report.
 */
#include "games/backgammon_game/view/ViewOfRightField.h"

#include <exception>

#include "games/backgammon_game/connection/DiagnosticsSink.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/view/InfoViewItem.h"
#include "games/backgammon_game/view/TableExit.h"
#include "games/backgammon_game/view/TableTexts.h"
#include "games/backgammon_game/view/ViewOfUserBox.h"
#include "kit/ControlButton.h"
#include "kit/LobbyButton.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bg {

namespace {

constexpr double kBoxMargin = 30;
constexpr double kButtonGap = 10;

std::shared_ptr<kit::ControlButton> makeButton(const char* key, const QString& kind,
                                               const QString& notification) {
    return std::make_shared<kit::ControlButton>(tableTexts(), QString::fromLatin1(key), kind, notification);
}

std::shared_ptr<InfoViewItem> makeLabel(const char* key) {
    InfoViewItem::Data data;
    data.labelText = QString::fromLatin1(key);
    return std::make_shared<InfoViewItem>(InfoViewItem::LABEL, data);
}

// Two decimals whatever the amount: 12.5 becomes 12.50.
QString money(double value) {
    return QString::number(value, 'f', 2);
}

}  // namespace

// Reports a std::exception under the place label instead of passing it on; anything else thrown
// still reaches the caller. What the step changed before throwing stays changed.
template <typename Step>
void ViewOfRightField::guarded(const char* place, Step step) {
    try {
        step();
    } catch (const std::exception& error) {
        DiagnosticsSink::reportError(QString::fromUtf8(error.what()), QString::fromLatin1(place));
    }
}

ViewOfRightField::ViewOfRightField(double height)
    : m_height(height),
      m_background(platform::art().create(QStringLiteral("VisualOfBackground"))),
      m_container(std::make_shared<platform::Sprite>()),
      m_ownBox(std::make_shared<ViewOfUserBox>(true)),
      m_opponentBox(std::make_shared<ViewOfUserBox>(false)),
      m_ownTray(platform::art().create(QStringLiteral("VisualOfBearPlace"))),
      m_opponentTray(platform::art().create(QStringLiteral("VisualOfBearPlace"))),
      m_infoRow(std::make_shared<platform::Sprite>()),
      m_balance(makeLabel("words.balance")),
      m_stake(makeLabel("words.stake")),
      m_limit(makeLabel("words.limit")),
      m_gameId(makeLabel("words.gameId")),
      m_termsRow(std::make_shared<platform::Sprite>()),
      m_buttons(std::make_shared<platform::Sprite>()),
      m_roll(makeButton("words.rollDice", kit::ControlButton::ROLL, notes::BUTTONS_ROLL_CLICKED)),
      m_accept(makeButton("words.accept", kit::ControlButton::ACCEPT, notes::BUTTONS_ACCEPT_CLICKED)),
      m_undo(makeButton("words.undo", kit::ControlButton::UNDO, notes::BUTTONS_UNDO_CLICKED)),
      m_double(makeButton("words.double", kit::ControlButton::DOUBLE, notes::BUTTONS_DOUBLE_CLICKED)),
      m_surrender(
          makeButton("words.surrender", kit::ControlButton::SURRENDER, notes::BUTTONS_SURRENDER_CLICKED)),
      m_lobby(kit::makeLobbyButton(tableTexts())) {
    m_lobby->addEventListener(platform::eventTypes::click, this,
                              [](platform::Event&) { TableExit::leave(); });
    for (auto item : {m_balance, m_stake, m_limit, m_gameId}) m_infoRow->addChild(item);
    for (auto button : {m_roll, m_accept, m_undo, m_double, m_surrender}) m_buttons->addChild(button);
    // Added outside the loop: a braced list needs one element type, and the lobby button is held
    // as a MovieClip, not a ControlButton.
    m_buttons->addChild(m_lobby);
    layout();
}

ViewOfRightField::~ViewOfRightField() = default;

// Runs once, at the end of the constructor. Each block must have its contents and inner positions
// before its height is read for the gaps, and the container is centred last because its width
// depends on its children.
void ViewOfRightField::layout() {
    const double H = m_height;
    m_background->setHeight(H);
    addChild(m_background);
    addChild(m_container);
    m_container->addChild(m_ownBox);
    m_container->addChild(m_opponentBox);
    m_container->addChild(m_opponentTray);
    m_container->addChild(m_ownTray);
    m_container->addChild(m_infoRow);
    m_container->addChild(m_termsRow);
    m_container->addChild(m_buttons);

    // Placeholder terms give the row a height to count in the gaps below. The row has to be hidden
    // after this call, as setDoublingRules itself makes it visible; the next call shows it again.
    setDoublingRules(QStringLiteral("D|B"), 1);
    m_termsRow->setVisible(false);

    m_opponentBox->setPosition(0, kBoxMargin);
    m_ownBox->setPosition(0, H - m_ownBox->height() - kBoxMargin);

    m_roll->setPosition(0, 0);
    const double opponentRight = m_opponentBox->x() + m_opponentBox->width();
    m_accept->setPosition(opponentRight - m_accept->width(), 0);
    const double row2 = m_roll->y() + m_roll->height() + kButtonGap;
    m_undo->setPosition(0, row2);
    m_double->setPosition(m_accept->x(), row2);
    const double row3 = row2 + m_undo->height() + kButtonGap;
    m_surrender->setPosition(0, row3);
    m_lobby->setPosition(m_double->x(), row3);

    const double itemWidth = m_balance->width();
    // s is the step from one item to the next, chosen so that four items span the own box: widths
    // of 600 and 120 give (600 - 480) / 3 + 120 = 160, hence x = 0, 160, 320 and 480.
    const double s = (m_ownBox->width() - 4 * itemWidth) / 3 + itemWidth;
    m_balance->setX(0);
    m_stake->setX(s);
    m_limit->setX(2 * s);
    m_gameId->setX(3 * s);

    m_double->setEnabled(false);
    m_surrender->setEnabled(false);

    const double opponentBottom = m_opponentBox->y() + m_opponentBox->height();
    const double items = m_opponentTray->height() + m_infoRow->height() + m_buttons->height() +
                         m_termsRow->height() + m_ownTray->height();
    // Five blocks between the two boxes leave six gaps. With the opponent's box ending at 200, the
    // own box at 800 and 480 of items, g = 120 / 6 = 20 and the first block starts at 220.
    const double g = (m_ownBox->y() - opponentBottom - items) / 6;
    double y = opponentBottom + g;
    // The casts give the list one element type, since trays and rows are of different classes. Its
    // order is the order on screen, top to bottom.
    for (platform::DisplayObject* item : {static_cast<platform::DisplayObject*>(m_opponentTray.get()),
                                          static_cast<platform::DisplayObject*>(m_infoRow.get()),
                                          static_cast<platform::DisplayObject*>(m_buttons.get()),
                                          static_cast<platform::DisplayObject*>(m_termsRow.get()),
                                          static_cast<platform::DisplayObject*>(m_ownTray.get())}) {
        item->setPosition(0, y);
        y += item->height() + g;
    }
    m_container->setX(m_background->x() + (m_background->width() - m_container->width()) / 2);
}

ViewOfUserBox& ViewOfRightField::box(bool current) const {
    return current ? *m_ownBox : *m_opponentBox;
}

void ViewOfRightField::setRollEnabled(bool on) {
    m_roll->setEnabled(on);
}
void ViewOfRightField::setAcceptEnabled(bool on) {
    m_accept->setEnabled(on);
}
void ViewOfRightField::setUndoEnabled(bool on) {
    m_undo->setEnabled(on);
}
void ViewOfRightField::setDoubleEnabled(bool on) {
    m_double->setEnabled(on);
}
void ViewOfRightField::setSurrenderEnabled(bool on) {
    m_surrender->setEnabled(on);
}

void ViewOfRightField::updateUserName(bool current, const QString& name) {
    // The box's own update methods guard themselves as well, so a std::exception inside them is
    // reported there under the box's label and does not get here.
    guarded("ViewOfUserBoxes 47", [&] { box(current).updateName(name); });
}

void ViewOfRightField::updateUserRank(bool current, int rank, const QString& rankColor) {
    guarded("ViewOfUserBoxes 73", [&] { box(current).updateRank(rank, rankColor); });
}

void ViewOfRightField::updateUserPips(bool current, int pips) {
    guarded("ViewOfUserBoxes 86", [&] { box(current).updatePips(pips); });
}

void ViewOfRightField::updateUserTime(bool current, bool actionTime, double ratio, int time, bool isReset) {
    guarded("ViewOfUserBoxes 99", [&] { box(current).updateTime(actionTime, ratio, time, isReset); });
}

void ViewOfRightField::updateScore(bool current, int value) {
    box(current).updateScore(value);
}

void ViewOfRightField::setBalance(double balance) {
    m_balance->updateLabelItem(money(balance));
}

void ViewOfRightField::setStake(double stake) {
    m_stake->updateLabelItem(money(stake));
}

// A score of 1 shows the limit as money; any other score puts the number under the series caption
// without forced decimals: 5 gives 5, not 5.00.
void ViewOfRightField::setLimit(double limit, int score) {
    if (score == 1) {
        m_limit->updateLabelItem(money(limit), QStringLiteral("words.limit"));
    } else {
        m_limit->updateLabelItem(QString::number(limit), QStringLiteral("words.series"));
    }
}

// Takes over the stake and limit items, changing their captions along with the values.
void ViewOfRightField::updateLevelPoint(const QString& level, const QString& points) {
    m_stake->updateLabelItem(level, QStringLiteral("words.level"));
    m_limit->updateLabelItem(points, QStringLiteral("words.points"));
}

void ViewOfRightField::setMatchId(double matchId) {
    // Written without exponent or decimals: the default format would turn 12345678 into
    // 1.23457e+07.
    m_gameId->updateLabelItem(QString::number(matchId, 'f', 0));
}

// Drops the old chips and builds a new item, since InfoViewItem draws its terms only in its
// constructor. The own box's width sets how far the chips spread.
void ViewOfRightField::setDoublingRules(const QString& rules, int score) {
    m_termsRow->removeChildren();
    InfoViewItem::Data data;
    data.rules = rules;
    data.score = score;
    data.width = m_ownBox->width();
    m_termsRow->addChild(std::make_shared<InfoViewItem>(InfoViewItem::TERMS, data));
    m_termsRow->setVisible(true);
}

void ViewOfRightField::highlightBearPlace() {
    platform::GlowFilter glow;
    glow.color = 0xFF6600;
    glow.alpha = 1;
    glow.blurX = 6;
    glow.blurY = 6;
    glow.strength = 2;
    glow.quality = 1;
    m_ownTray->setFilters({glow});
}

void ViewOfRightField::unhighlightBearPlace() {
    // An empty list removes every filter on the tray, not just the glow.
    m_ownTray->setFilters({});
}

// Sends the same notification as the accept button, with zeroMoves as its body, without checking
// whether that button is enabled.
void ViewOfRightField::clickAccept(bool zeroMoves) {
    platform::Facade::getInstance().sendNotification(notes::BUTTONS_ACCEPT_CLICKED, zeroMoves);
}

}  // namespace bg
