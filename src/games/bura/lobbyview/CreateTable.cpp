/*
 * Lays out six fields in a fixed 1040 by 800 design space, scales that space to the screen's width
 * and turns the fields' state into one JSON record. Changing the score fetches new stake limits
 * from the game proxy, and changing the game shows or hides the royal bura switch. A tap on the
 * button reads the fields, runs the callback given at construction, then sends the record through
 * the facade.
 */
#include "games/bura/lobbyview/CreateTable.h"

#include <algorithm>
#include <cmath>

#include "games/bura/com/Access.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/notify.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyTextField.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Shape.h"

namespace bura {

namespace {
constexpr QRgb kCaption = 0x8A8A8A;
constexpr QRgb kValue = 0xFFFFFF;
constexpr double kColumnGap = 40;
constexpr double kRowGap = 20;
constexpr double kTop = 23;
// Design units kept clear at each side of the form, so that neither column meets the screen's edge.
constexpr double kSide = 30;
}  // namespace

CreateTable::CreateTable(const kit::LobbyKitSettings& settings, std::function<void()> onDoneCreating)
    : m_settings(settings), m_onDone(std::move(onDoneCreating)) {
    container()->addChild(m_design);
    // A fully transparent rectangle gives the design its full extent, whatever the fields cover.
    m_design->graphics().beginFill(0x000000, 0);
    m_design->graphics().drawRect(0, 0, kDesignWidth, kDesignHeight);
    m_design->graphics().endFill();
    auto divider = std::make_shared<platform::Shape>();
    divider->graphics().beginFill(0x494949);
    divider->graphics().drawRect(0, 0, kDesignWidth, 3);
    divider->graphics().endFill();
    m_design->addChild(divider);

    using F = kit::LobbyTextField;
    m_bet = std::make_shared<F>(settings, F::NUMBERS, QStringLiteral("mBox.bet"));
    // This callback reaches into m_bet, and m_game's into m_royalBura, so the six fields are made
    // before a switch is given its values.
    m_score = std::make_shared<F>(settings, F::SWITCH, QStringLiteral("mBox.score"), [this] { scoreChanged(); });
    m_threeOfKind = std::make_shared<F>(settings, F::SWITCH, QStringLiteral("gameSetting.threeOfKind"));
    m_game = std::make_shared<F>(settings, F::SWITCH, QStringLiteral("mBox.game"), [this] { gameChanged(); });
    m_time = std::make_shared<F>(settings, F::SWITCH, QStringLiteral("mBox.time"));
    m_royalBura = std::make_shared<F>(settings, F::SWITCH, QStringLiteral("gameSetting.royalBura"));
    m_score->setSwitchValues({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("7"),
                              QStringLiteral("11")});
    m_threeOfKind->setSwitchValues({QStringLiteral("gameSetting.turn"), QStringLiteral("gameSetting.noTurn")});
    m_game->setSwitchValues({QStringLiteral("gameSetting.3cards"), QStringLiteral("gameSetting.5cards")});
    m_time->setSwitchValues({QStringLiteral("gameSetting.15sec"), QStringLiteral("gameSetting.30sec")});
    m_royalBura->setSwitchValues({QStringLiteral("mBox.yes"), QStringLiteral("mBox.no")});
    const double columnWidth = (kDesignWidth - kColumnGap) / 2;
    int place = 0;
    // The list's order is the layout: even places go left, odd ones right. Place 3, m_game, lands
    // in row 1 at x = 500 + 40 = 540. A field is resized before its height is read for the row
    // step.
    for (const auto& field : {m_bet, m_score, m_threeOfKind, m_game, m_time, m_royalBura}) {
        field->setColors(kCaption, kValue);
        field->resize(columnWidth);
        m_design->addChild(field);
        const int row = place / 2;
        field->setPosition(place % 2 == 0 ? 0 : columnWidth + kColumnGap, kTop + row * (field->height() + kRowGap));
        ++place;
    }

    m_createBtn = std::make_shared<kit::CreateTableButton>(settings, QStringLiteral("lobbyPanel.newGame"));
    m_design->addChild(m_createBtn);
    m_createBtn->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { create(); });
    resize(0, kDesignWidth, kDesignHeight);
}

CreateTable::~CreateTable() = default;

// Without a proxy the balance is NaN, and a balance that is not finite leaves the maximum as it
// is. A balance of 50 turns a maximum of 100 into 50 but leaves a maximum of 20 alone.
double CreateTable::balanceCap(double maximum) {
    const auto game = Access::gameproxy();
    const double balance = game ? game->ballance : std::nan("");
    return std::isfinite(balance) ? std::min(balance, maximum) : maximum;
}

void CreateTable::updateLimits(double minBet, double maxBet) {
    // A maximum below the minimum (a short balance) leaves the stake at the maximum.
    m_bet->setNumberValues(minBet, balanceCap(maxBet), true);
}

// The last argument puts the stake back to the minimum. With a new minimum of 10, a shown 5 or
// unreadable text becomes 10, while a shown 50 is kept.
void CreateTable::scoreChanged() {
    const auto game = Access::gameproxy();
    const StakeLimits limits = game ? game->getLimitsByScore(m_score->field().toInt()) : StakeLimits{};
    bool ok = false;
    const double shown = m_bet->field().toDouble(&ok);
    // A stake above the new minimum stays as shown until the next arrow tap brings it into range.
    m_bet->setNumberValues(limits.minimum, balanceCap(limits.maximum), !ok || shown <= limits.minimum);
}

// Index 0 is the three-card game. Hiding the switch does not reset it, and request() reads its
// index in both cases.
void CreateTable::gameChanged() {
    m_royalBura->setVisible(m_game->index() == 0);
}

link::Json CreateTable::request() const {
    bool ok = false;
    const double stake = m_bet->field().toDouble(&ok);
    link::Json r = link::Json::object();
    // A stake that reads as no number goes as typed; the request builder refuses it.
    r["minBet"] = ok ? link::Json(stake) : link::Json(m_bet->field().toStdString());
    r["scores"] = m_score->field().toInt();
    // The second choice, five cards, goes as 2 and the first as 1.
    r["gameType"] = m_game->index() == 1 ? 2 : 1;
    r["threeOfAKind"] = m_threeOfKind->index() == 1 ? 1 : 0;
    r["time"] = m_time->index() == 1 ? 30 : 15;
    // The first choice here is yes, so index 0 gives 1, the reverse of threeOfAKind above, where
    // index 1 does.
    r["royalBura"] = m_royalBura->index() == 0 ? 1 : 0;
    return r;
}

void CreateTable::create() {
    // The record is taken before the callback runs, so a callback that changes the form cannot
    // alter what is sent.
    const link::Json record = request();
    if (m_onDone) m_onDone();
    platform::Facade::getInstance().sendNotification(notify::NEW_TABLE, record);
}

void CreateTable::resize(double yPos, double width, double height) {
    kit::BaseView::resize(yPos, width, height);
    if (width <= 0 || height <= 0) return;
    // The width alone sets the scale: 550 wide gives 550 / 1100 = 0.5 and a left margin of 15. A
    // change of height just moves the button.
    const double scale = width / (kDesignWidth + 2 * kSide);
    m_design->setScale(scale);
    m_design->setX(kSide * scale);
    // The button lives inside the scaled design, so the screen height is divided by the scale. At
    // 0.5, a height of 400 is 800 design units and the button's lower edge stands at 790. It is
    // resized first because its position uses its new height.
    m_createBtn->resize(0, kDesignWidth + 20, height / scale);
    m_createBtn->setPosition(0, height / scale - m_createBtn->height() - 10);
}

}  // namespace bura
