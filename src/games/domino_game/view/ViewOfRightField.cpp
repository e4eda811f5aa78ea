/*
 * Builds the side panel, spaces its parts once for the given height, and then only passes values
 * on. Calls about a player go through box(current), which picks the own box for true and the
 * opponent's for false; calls about the table or match turn the value into text and hand it to one
 * InfoViewItem. The constructor adds all children before layOut measures them, and nothing here
 * repeats the layout later. Clicks on the lobby button end in leave(), which prefers the callback
 * given at construction.
 */
#include "games/domino_game/view/ViewOfRightField.h"

#include <QLocale>

#include "games/domino_game/connection/ModuleEvents.h"
#include "games/domino_game/view/InfoViewItem.h"
#include "games/domino_game/view/TableTexts.h"
#include "games/domino_game/view/ViewOfUserBox.h"
#include "kit/ControlButton.h"
#include "kit/LobbyButton.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace dom {

namespace {

std::shared_ptr<InfoViewItem> item(const char* key) {
    return std::make_shared<InfoViewItem>(InfoViewItem::LABEL, InfoViewItem::Data{QString::fromLatin1(key)});
}

}  // namespace

// Fixed notation with two decimals: 12.5 gives "12.50" and 0 gives "0.00".
QString ViewOfRightField::money(double value) {
    return QString::number(value, 'f', 2);
}

// Uses as many decimals as the value needs and no exponent: 3 gives "3" and 2.5 gives "2.5".
QString ViewOfRightField::number(double value) {
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// The order inside m_upper and m_lower is fixed: balanceItem(), scoreItem() and the other item
// getters pick entries by index, so moving a key here sends values to the wrong caption.
ViewOfRightField::ViewOfRightField(double contHeight, std::function<void()> leave, const void* tweenOwner)
    : m_leave(std::move(leave)),
      m_background(platform::art().create(BACKGROUND_SYMBOL)),
      m_content(std::make_shared<platform::Sprite>()),
      m_opponent(std::make_shared<ViewOfUserBox>(false, tweenOwner)),
      m_own(std::make_shared<ViewOfUserBox>(true, tweenOwner)),
      m_upperRow(std::make_shared<platform::Sprite>()),
      m_buttonRow(std::make_shared<platform::Sprite>()),
      m_lowerRow(std::make_shared<platform::Sprite>()),
      m_upper{item("words.balance"), item("words.stake"), item("words.gameId")},
      m_lower{item("words.score"), item("words.game"), item("words.double"), item("words.dry")},
      m_double(std::make_shared<kit::ControlButton>(tableTexts(), QStringLiteral("words.double"),
                                                    kit::ControlButton::DOUBLE, DOUBLE_CLICKED)),
      m_lobby(kit::makeLobbyButton(tableTexts())) {
    // The background goes in first so that the content is drawn over it.
    addChild(m_background);
    addChild(m_content);
    for (const auto& each : m_upper) m_upperRow->addChild(each);
    for (const auto& each : m_lower) m_lowerRow->addChild(each);
    m_buttonRow->addChild(m_double);
    m_buttonRow->addChild(m_lobby);
    for (platform::DisplayObject* part : std::initializer_list<platform::DisplayObject*>{
             m_opponent.get(), m_own.get(), m_upperRow.get(), m_buttonRow.get(), m_lowerRow.get()})
        m_content->addChild(part);

    // With its children closed to the mouse, the button itself is the target of a click, even one
    // that lands on its label.
    m_lobby->setMouseChildren(false);
    m_lobby->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { this->leave(); });
    layOut(contHeight);
}

// The label leaves the shared texts object while the button still exists. The lookup may find
// nothing, in which case there is nothing to unregister.
ViewOfRightField::~ViewOfRightField() {
    if (auto* label = m_lobby->getChildByName<platform::TextField>(QStringLiteral("label")))
        tableTexts().unregisterObject(label);
}

void ViewOfRightField::leave() {
    if (m_leave)
        m_leave();
    else
        ModuleEvents::sender().backToLobby();
}

// Runs at the end of the constructor, because it reads the sizes of the finished boxes, rows and
// buttons. The steps build on each other: boxes first, then the items within the rows, then the
// rows, and last the centring of the whole.
void ViewOfRightField::layOut(double contHeight) {
    m_background->setHeight(contHeight);
    const double w = m_own->width();
    m_opponent->setPosition(0, kBoxMargin);
    m_own->setPosition(0, contHeight - m_own->height() - kBoxMargin);

    m_double->setPosition(0, 0);
    m_lobby->setPosition(m_opponent->width() - m_double->width(), 0);

    // The step from one item to the next is the item width plus an equal share of the spare width.
    // If w is 460 and an item is 100 wide, three items step by 180 (0, 180, 360) and four by 120
    // (0, 120, 240, 360); both rows end at 460, flush with the box.
    const double s = (w - 3 * InfoViewItem::kWidth) / 2 + InfoViewItem::kWidth;
    for (size_t i = 0; i < m_upper.size(); ++i) m_upper[i]->setX(i * s);
    const double t = (w - 4 * InfoViewItem::kWidth) / 3 + InfoViewItem::kWidth;
    for (size_t i = 0; i < m_lower.size(); ++i) m_lower[i]->setX(i * t);

    // The button starts disabled and stays so until setDoubleEnabled(true).
    m_double->setEnabled(false);

    // Three rows between two boxes leave four equal gaps. With the opponent's box ending at 180,
    // the own box starting at 520 and rows 60, 50 and 60 high, g is (340 - 170) / 4 = 42.5, and
    // the rows land at 222.5, 325 and 417.5.
    const double opponentBottom = m_opponent->y() + m_opponent->height();
    const double g = (m_own->y() - opponentBottom -
                      (m_upperRow->height() + m_buttonRow->height() + m_lowerRow->height())) /
                     4;
    m_upperRow->setY(opponentBottom + g);
    m_buttonRow->setY(m_upperRow->y() + m_upperRow->height() + g);
    m_lowerRow->setY(m_buttonRow->y() + m_buttonRow->height() + g);

    // Comes last, since the drawn width depends on the positions set above. Subtracting drawn.x()
    // allows for content that doesn't start at 0: with the background's centre at 150, a width of
    // 200 and a left edge of -10, x becomes 60 and the content spans 50 to 250.
    const QRectF drawn = m_content->getBounds(m_content.get());
    m_content->setX(m_background->getBounds(this).center().x() - drawn.width() / 2 - drawn.x());
}

void ViewOfRightField::setDoubleEnabled(bool enabled) {
    m_double->setEnabled(enabled);
}

void ViewOfRightField::updateUserName(bool current, const QString& name) {
    box(current)->updateName(name);
}

void ViewOfRightField::updatePoint(bool current, int value) {
    box(current)->updateHandScore(value);
}

void ViewOfRightField::updateScore(bool current, int value) {
    box(current)->updateScore(value);
}

void ViewOfRightField::startActionTime(bool current, int actionTime, int actionTimeMax) {
    box(current)->startActionTime(actionTime, actionTimeMax);
}

void ViewOfRightField::stopActionTime(bool current) {
    box(current)->stopActionTime();
}

void ViewOfRightField::startTimeBank(bool current, int timeBank, int timeBankMax) {
    box(current)->startTimeBank(timeBank, timeBankMax);
}

void ViewOfRightField::stopTimeBank(bool current) {
    box(current)->stopTimeBank();
}

void ViewOfRightField::updateUserTime(bool current, bool actionTime, double ratio, int time, bool isReset) {
    box(current)->updateTime(actionTime, ratio, time, isReset);
}

// Only exactly -1 clears the item; a balance of 0 is still shown, as "0.00".
void ViewOfRightField::setBalance(double balance) {
    balanceItem()->updateLabelItem(balance == -1 ? QString() : money(balance));
}

void ViewOfRightField::setStake(double stake) {
    stakeItem()->updateLabelItem(stake == -1 ? QString() : money(stake));
}

void ViewOfRightField::setScore(int score) {
    scoreItem()->updateLabelItem(score == -1 ? QString() : QString::number(score));
}

void ViewOfRightField::setMatchId(int matchId) {
    gameIdItem()->updateLabelItem(matchId == -1 ? QString() : QString::number(matchId));
}

void ViewOfRightField::setGameCount(double gameCount) {
    gameItem()->updateLabelItem(gameCount == -1 ? QString() : number(gameCount));
}

// Passes a text key, not a finished word. False shows the "no" text; a blank item takes
// resetDoubleDry().
void ViewOfRightField::setDouble(bool on) {
    doubleItem()->updateLabelItem(on ? QStringLiteral("words.yes") : QStringLiteral("words.no"));
}

void ViewOfRightField::setDry(bool on) {
    dryItem()->updateLabelItem(on ? QStringLiteral("words.yes") : QStringLiteral("words.no"));
}

void ViewOfRightField::resetDoubleDry() {
    doubleItem()->updateLabelItem(QString());
    dryItem()->updateLabelItem(QString());
}

}  // namespace dom
