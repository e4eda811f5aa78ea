/*
 * Lets the player edit a rematch table and send it as an offer. The update call fills the fields
 * from the table, then runs scoreChanged and gameChanged, which also run when their switches are
 * clicked. The first holds the bet to its limits and the second shows or hides royal bura.
 * Pressing the button reads the fields back through offer() and sends the result on the bus.
 * Switches hold positions, not values, so update and offer must map them the same way.
 */
#include "games/bura/view/forms/ReCreateGame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "games/bura/com/Access.h"
#include "games/bura/game/model/GameProxy.h"
#include "games/bura/game/model/WireValues.h"
#include "games/bura/game/notify.h"
#include "games/bura/view/TimerObject.h"
#include "games/bura/view/forms/FormLayout.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyTextField.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"

namespace bura {

namespace {
using W = WireValues;
using kit::LobbyTextField;

// The order is the switch's order: shownScore turns a position back into a score through this
// list.
const QStringList kScores = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("7"),
                             QStringLiteral("11")};

std::shared_ptr<LobbyTextField> makeField(const kit::LobbyKitSettings& settings, const QString& type,
                                          const QString& caption, std::function<void()> onClick = {}) {
    auto field = std::make_shared<LobbyTextField>(settings, type, caption, std::move(onClick));
    // Sized in unscaled units: 550 * 0.49 = 269.5 on the form, so two fields fit side by side in
    // its 560.
    field->resize(ReCreateGame::kFieldWidth);
    field->setScale(ReCreateGame::kFieldScale);
    return field;
}

std::shared_ptr<LobbyTextField> makeSwitch(const kit::LobbyKitSettings& settings, const QString& caption,
                                           const QStringList& values, std::function<void()> onClick = {}) {
    auto field = makeField(settings, LobbyTextField::SWITCH, caption, std::move(onClick));
    field->setSwitchValues(values);
    return field;
}
}  // namespace

ReCreateGame::ReCreateGame(const kit::LobbyKitSettings& settings, std::function<void()> done)
    : m_done(std::move(done)),
      m_bet(makeField(settings, LobbyTextField::NUMBERS, QStringLiteral("mBox.bet"))),
      m_score(makeSwitch(settings, QStringLiteral("mBox.score"), kScores, [this] { scoreChanged(); })),
      m_threeOfKind(makeSwitch(settings, QStringLiteral("gameSetting.threeOfKind"),
                               {QStringLiteral("gameSetting.turn"), QStringLiteral("gameSetting.noTurn")})),
      m_game(makeSwitch(settings, QStringLiteral("mBox.game"),
                        {QStringLiteral("gameSetting.3cards"), QStringLiteral("gameSetting.5cards")},
                        [this] { gameChanged(); })),
      m_time(makeSwitch(settings, QStringLiteral("mBox.time"),
                        {QStringLiteral("gameSetting.15sec"), QStringLiteral("gameSetting.30sec")})),
      m_royalBura(makeSwitch(settings, QStringLiteral("gameSetting.royalBura"),
                             {QStringLiteral("mBox.yes"), QStringLiteral("mBox.no")})),
      m_timer(std::make_shared<TimerObject>()),
      m_offer(std::make_shared<kit::CreateTableButton>(settings, QStringLiteral("mBox.offer"))) {
    // 560 - 269.5 = 290.5, which leaves 21 between the columns.
    const double rightX = FormLayout::kWidth - kFieldWidth * kFieldScale;
    const std::shared_ptr<LobbyTextField> rows[3][2] = {
        {m_bet, m_score}, {m_threeOfKind, m_game}, {m_time, m_royalBura}};
    double y = 0;
    for (const auto& row : rows) {
        row[0]->setPosition(0, y);
        row[1]->setPosition(rightX, y);
        addChild(row[0]);
        addChild(row[1]);
        // Every row steps by the bet field's height, whatever its own fields measure.
        y += m_bet->height() + kRowGap;
    }
    addChild(m_timer);
    m_timer->setPosition((FormLayout::kWidth - TimerObject::fullWidth) / 2, y + kRowGap);
    // The button's place comes from the timer's bounds, so the timer must be added and positioned
    // first.
    y = m_timer->getBounds(this).bottom() + 2 * kRowGap;
    addChild(m_offer);
    // At its art's width, its caption centred on the face.
    m_offer->resize(0, m_offer->face() ? m_offer->face()->width() + 20 : 0, 0);
    m_offer->setScale(kFieldScale);
    // Centred after scaling, because the width read here has to be the scaled one.
    m_offer->setPosition((FormLayout::kWidth - m_offer->width()) / 2, y);
    m_offer->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { sendOffer(); });
    // Brings the royal bura field in line with the game switch's starting position.
    gameChanged();
}

ReCreateGame::~ReCreateGame() = default;

void ReCreateGame::update(const link::Json& table) {
    const int time = W::toInt(W::member(table, "Time"));
    m_timer->startTimer(time);
    const double read = W::toNumber(W::member(table, "Stake"));
    const double stake = std::isfinite(read) ? read : 0.0;
    // The range is first narrowed to the stake itself, so the limits of an earlier table do not
    // stand while the amount is set; scoreChanged below puts in the real limits.
    m_bet->setNumberValues(stake, stake, false);
    m_bet->updateAmount(stake);
    // Stored before scoreChanged asks the same proxy for its limits.
    if (const auto game = Access::gameproxy()) game->createTableLimits = W::member(table, "RuleViews");
    // Type 1 is the first position and any other type the second; offer() sends them back as 1 and
    // 2.
    m_game->setIndex(W::toInt(W::member(table, "GameTypeId")) == 1 ? 0 : 1);
    m_threeOfKind->setIndex(W::toBool(W::member(table, "ThreeOfAKind")) ? 1 : 0);
    // Only 30 picks the second position; any other time shows as 15 seconds.
    m_time->setIndex(time == 30 ? 1 : 0);
    const int score = W::toInt(W::member(table, "Score"));
    const qsizetype at = kScores.indexOf(QString::number(score));
    // A score outside the list leaves the switch where it was.
    if (at >= 0) m_score->setIndex(static_cast<int>(at));
    for (LobbyTextField* field : {m_game.get(), m_threeOfKind.get(), m_time.get(), m_score.get()})
        field->updateSwitchValue();
    // Both depend on the positions just set, so they run last.
    scoreChanged();
    gameChanged();
}

// The upper limit is the smaller of the score's maximum and the balance: limits of 1 to 50 with a
// balance of 20 give 1 to 20. Without a proxy the default limits apply.
void ReCreateGame::scoreChanged() {
    StakeLimits limits;
    double balance = std::numeric_limits<double>::quiet_NaN();
    if (const auto game = Access::gameproxy()) {
        limits = game->getLimitsByScore(shownScore());
        balance = game->ballance;
    }
    // A balance not yet known bounds nothing.
    const double upper = std::isfinite(balance) ? std::min(limits.maximum, balance) : limits.maximum;
    bool ok = false;
    // Read before the range changes, so the test below judges the bet as the player left it.
    const double shown = m_bet->field().toDouble(&ok);
    m_bet->setNumberValues(limits.minimum, upper, false);
    // An unreadable bet or one at or below the minimum becomes the minimum; a higher one is not
    // rewritten here.
    if (!ok || shown <= limits.minimum) m_bet->updateAmount(limits.minimum);
}

int ReCreateGame::shownScore() const {
    // Position 2 gives 5; a position outside the list falls back to the first score, 1.
    return kScores.value(m_score->index(), kScores.first()).toInt();
}

void ReCreateGame::gameChanged() {
    // Royal bura is offered for the three-card game only. The other fields do not move when it
    // hides.
    m_royalBura->setVisible(m_game->index() == 0);
}

link::Json ReCreateGame::offer() const {
    link::Json body = link::Json::object();
    bool ok = false;
    const double bet = m_bet->field().toDouble(&ok);
    body["minBet"] = ok ? bet : 0.0;
    body["scores"] = shownScore();
    body["gameType"] = m_game->index() == 0 ? 1 : 2;
    // The two flags run opposite ways: the first position means 0 here, but for royalBura it is
    // "yes" and means 1.
    body["threeOfAKind"] = m_threeOfKind->index() == 0 ? 0 : 1;
    body["time"] = m_time->index() == 0 ? 15 : 30;
    body["royalBura"] = m_royalBura->index() == 0 ? 1 : 0;
    return body;
}

void ReCreateGame::sendOffer() {
    // The body is taken before m_done runs, since that callback may change or close the form;
    // after it only this local copy is used.
    const link::Json body = offer();
    if (m_done) m_done();
    platform::Facade::getInstance().sendNotification(notify::RENEW_TABLE, body);
}

}  // namespace bura
