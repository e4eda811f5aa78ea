/*
 * Draws one tournament record on a card and opens the card on a double tap. The constructor
 * creates the art at once, notes the value fields' sizes and then binds the record; updateObject
 * binds again with a new one. Plain values are written and fitted directly, while localised
 * captions go through the settings' text store, which fits them again after each text it puts in.
 * Pending tap checks and text bindings both refer to the card, so dispose and the destructor each
 * end them.
 */
#include "games/bura/lobbyview/TournamentsGridItem.h"

#include <cmath>

#include "games/bura/game/model/WireValues.h"
#include "kit/TextFit.h"
#include "kit/lobbyview/Hundredths.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tweens.h"

namespace bura {

using W = WireValues;

namespace {
// These are the fields bindData fills through the text store, and releaseTexts walks this list: a
// caption added there has to be added here, or its binding is not released.
const char* const kLocalised[] = {"gameLabel", "gameValue", "buyInLabel", "prizeLabel", "stats"};
// These are the fields bindData writes directly; one left out here has no recorded size and is not
// fitted.
const char* const kValues[] = {"tName", "tDate", "buyInValue", "prizeValue", "players"};
// A text longer than its field (a long translation, a long name) is drawn smaller down to this
// share of its size, then cut.
constexpr double kSmallestShare = 0.5;

QString amount(const link::Json& value) {
    const double number = W::toNumber(value);
    return kit::Hundredths::text(std::isfinite(number) ? number : 0);
}
}  // namespace

TournamentsGridItem::TournamentsGridItem(const kit::LobbyKitSettings& settings, const link::Json& record,
                                         Click onClick)
    : kit::BaseGridItem(record, std::move(onClick), platform::art().create(ART)), m_settings(settings) {
    if (auto* art = dynamic_cast<platform::DisplayObjectContainer*>(view())) art->setMouseChildren(false);
    // The sizes have to be read before the first bindData, since fitting may shrink a field's
    // text.
    for (const char* name : kValues)
        if (platform::TextField* f = field(QString::fromLatin1(name)))
            m_valueSizes.emplace_back(f, f->defaultTextFormat().size.value_or(kTextSize));
    addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { clicked(); });
    bindData();
}

TournamentsGridItem::~TournamentsGridItem() {
    // A delayed tap check captures this card, so it must not outlive it.
    platform::tweens().killAllOf(this);
    releaseTexts();
}

QString TournamentsGridItem::stateKey(int state) {
    switch (state) {
        case 1: return QStringLiteral("tournamentState.Announced");
        case 2: return QStringLiteral("tournamentState.RegOpened");
        case 3: return QStringLiteral("tournamentState.RegFinished");
        case 4: return QStringLiteral("tournamentState.active");
        case 5: return QStringLiteral("tournamentState.Finished");
        case 6: return QStringLiteral("tournamentState.Canceled");
        case 7: return QStringLiteral("tournamentState.Failed");
        default: return {};
    }
}

platform::TextField* TournamentsGridItem::field(const QString& name) const {
    auto* art = dynamic_cast<platform::DisplayObjectContainer*>(view());
    return art ? art->getChildByName<platform::TextField>(name) : nullptr;
}

void TournamentsGridItem::bindData() {
    const link::Json& row = bindObj();
    m_id = W::toText(W::member(row, "TournamentId"));
    auto set = [this](const char* name, const QString& text) {
        platform::TextField* f = field(QString::fromLatin1(name));
        if (!f) return;
        f->setText(text);
        // Fitting starts from the size the art gave, so a short name that follows a long one
        // returns to full size.
        for (const auto& [valueField, size] : m_valueSizes)
            if (valueField == f) fitToField(*f, size);
    };
    auto show = [this](const char* name, const QString& key) {
        platform::TextField* f = field(QString::fromLatin1(name));
        // Fitted again after each text the store puts in (a language set later).
        m_settings.texts.showThen(f, key, kTextSize, [f] {
            if (f) fitToField(*f, kTextSize);
        });
    };
    set("tName", W::toText(W::member(row, "Name")));
    // Type 1 shows the registration start up to its first space, which drops a time written after
    // the day; other types show the start date whole.
    if (W::toInt(W::member(row, "Type")) == 1) {
        const QString registration = W::toText(W::member(row, "RegistrationStartDate"));
        set("tDate", registration.section(QLatin1Char(' '), 0, 0));
    } else {
        set("tDate", W::toText(W::member(row, "StartDate")));
    }
    show("gameLabel", QStringLiteral("lobbyGrid.tGame"));
    // Only 2 selects the five-card text; any other value falls to three cards.
    show("gameValue", W::toInt(W::member(row, "GameType")) == 2 ? QStringLiteral("gameSetting.5cards")
                                                                 : QStringLiteral("gameSetting.3cards"));
    show("buyInLabel", QStringLiteral("lobbyGrid.buyIn"));
    set("buyInValue", amount(W::member(row, "BuyIn")) + QStringLiteral(" + ") + amount(W::member(row, "Fee")));
    show("prizeLabel", QStringLiteral("lobbyGrid.prize"));
    set("prizeValue", W::toText(W::member(row, "Price")));
    set("players", W::toText(W::member(row, "CurrentPlayerCount")) + QLatin1Char('/') +
                       W::toText(W::member(row, "MaxPlayerCount")));
    const int state = W::toInt(W::member(row, "State"));
    show("stats", stateKey(state));
    // Open registration (state 2) has its own colour, and the remaining states share the other.
    if (platform::TextField* stats = field(QStringLiteral("stats"))) stats->setTextColor(state == 2 ? kRegOpen : kOtherState);
}

void TournamentsGridItem::fitToField(platform::TextField& field, double fullSize) {
    kit::fitTextToWidth(field, field.width() - 2 * platform::TextField::kGutter, kSmallestShare, fullSize);
}

void TournamentsGridItem::updateObject(const link::Json& record) {
    setBindObj(record);
    bindData();
}

// Taps at 0 and 0.3 s: the check at 0.5 s counts two, opens the card and clears the count, so the
// check at 0.8 s finds none and does nothing. A single tap is cleared by its own check.
void TournamentsGridItem::clicked() {
    ++m_clicks;
    // Each tap schedules its own check; the first check that sees two taps opens the card.
    platform::tweens().delayedCall(
        kClickWindowSeconds,
        [this] {
            const bool open = m_clicks >= 2;
            // Cleared before the callback, so nothing is left to touch on the card once the
            // callback has run.
            m_clicks = 0;
            if (open && onClicked()) onClicked()(bindObj());
        },
        this);
}

void TournamentsGridItem::releaseTexts() {
    for (const char* name : kLocalised) m_settings.texts.release(field(QString::fromLatin1(name)));
}

void TournamentsGridItem::dispose() {
    platform::tweens().killAllOf(this);
    m_clicks = 0;
    releaseTexts();
    kit::BaseGridItem::dispose();
}

// Scales the card to the given width; the column positions play no part.
void TournamentsGridItem::resize(double width, const std::vector<double>& /*itemPositions*/) {
    platform::DisplayObject* art = view();
    if (!art || width <= 0) return;
    // Back to full size first, so that the width measured is the art's own: 600 wide for a row of
    // 300 gives a scale of 0.5.
    art->setScale(1);
    const double w = art->width();
    if (w > 0) art->setScale(width / w);
}

double TournamentsGridItem::rowHeight() const {
    // The gap is added after scaling, so it stays the same at each card size.
    return (view() ? view()->height() : 0) + kGap;
}

}  // namespace bura
