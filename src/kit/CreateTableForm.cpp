/*
 * Builds the controls of a create-table form and keeps stake, limit and series length consistent.
 * One spinner, m_limit, serves two meanings: a money limit in single mode and a number of games in
 * series mode. Each mode switch therefore stores the outgoing value, changes the spinner's bounds
 * and caption, and brings back the value remembered for the new mode. Events from the spinners run
 * the checks, and collect() clamps once more before it returns the values to send.
 */
#include "kit/CreateTableForm.h"

#include <cmath>

#include "kit/RadioController.h"
#include "kit/TimeTypes.h"
#include "kit/ViewOfTerms.h"
#include "kit/ViewOfUpAndDownBox.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/display/EventTypes.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
// An unknown bound (no match has ended yet) reads as 0.
double known(double value) {
    return std::isfinite(value) ? value : 0;
}
}  // namespace

CreateTableForm::CreateTableForm(CreateTableFormSettings settings) : m_settings(std::move(settings)) {
    // Dereferenced without a test, so the settings must carry a text store that outlives the form.
    link::GameResourcesManager& texts = *m_settings.texts;
    const RadioSkin1Settings bar = m_settings.bar;
    // Makes a fresh skin on each call; bar is captured by value, so the factory does not depend on
    // this constructor's locals.
    auto bars = [&texts, bar] { return std::make_shared<RadioSkin1>(texts, bar); };
    auto makeGroup = [&](std::vector<RadioRecord> records, int selected) {
        auto group = std::make_shared<RadioController>();
        group->setAlignment(RadioAlignment::HORIZONTAL);
        group->setHorizontalGaph(1);
        group->setData(records, bars);
        group->setSelected(selected);
        addChild(group);
        return group;
    };
    m_kind = makeGroup({{QStringLiteral("words.single"), 0}, {QStringLiteral("words.series"), 1}}, 0);
    m_variant = makeGroup({{QStringLiteral("words.georgian"), 0, 3},
                           {QStringLiteral("words.international"), 1, 3},
                           {QStringLiteral("words.long"), 2, 3}},
                          0);
    // The two callbacks are asked only here; later changes to the money bounds come through
    // setMoneyBounds().
    m_lower = known(m_settings.startingBet ? m_settings.startingBet() : 0);
    m_upper = known(m_settings.maxLimit ? m_settings.maxLimit() : 0);
    m_stakeCaption = makeCaption(QStringLiteral("words.stake"));
    m_stake = std::make_shared<ViewOfUpAndDownBox>();
    m_stake->setRestrictions(true, m_lower, m_upper);
    m_stake->setInitialValue(m_lower);
    addChild(m_stake);
    m_limitCaption = makeCaption(QStringLiteral("words.limit"));
    m_limit = std::make_shared<ViewOfUpAndDownBox>();
    m_limit->setRestrictions(true, m_lower, m_upper);
    m_limit->setInitialValue(m_lower);
    addChild(m_limit);
    // The group selects by position, while requests carry a code, so the default is converted here
    // and converted back in collect().
    m_time = makeGroup({{QStringLiteral("words.blitz"), 0, 3},
                        {QStringLiteral("words.normal"), 1, 3},
                        {QStringLiteral("words.slow"), 2, 3}},
                       TimeTypes::positionOfCode(TimeTypes::NORMAL));

    // Fills the four members through their addresses; the letters are the same ones term() looks
    // them up by.
    for (auto* slot : {&m_double, &m_beaver, &m_jacoby, &m_crawford}) {
        const char letter = slot == &m_double ? 'd' : slot == &m_beaver ? 'b' : slot == &m_jacoby ? 'j' : 'c';
        *slot = std::make_shared<ViewOfTerms>(QString(QLatin1Char(letter)), texts, m_settings.terms);
        (*slot)->setScale(m_settings.termScale);
        addChild(*slot);
    }
    m_crawford->setVisible(false);
    // A toggle's enabled state is its on/off value, which collect() turns into rules, so these two
    // start switched off.
    m_jacoby->setEnabled(false);
    m_crawford->setEnabled(false);

    // The order matters. switchToSingle() shows the remembered limit, so that is set first; it
    // also stores the spinner's current value as the series length, which at this point is a money
    // amount, so the length is put back to 2 afterwards. With a lower bound of 50, the first
    // change to a series would otherwise try to restore a length of 50.
    m_rememberedLimit = m_lower;
    switchToSingle();
    m_rememberedSeries = MIN_SERIES;

    // The listeners go on last, so setting up the controls above does not run the mode switch or
    // the checks.
    m_kind->addEventListener(platform::eventTypes::change, this, [this](platform::Event&) {
        if (m_kind->selected() == 0) switchToSingle();
        else switchToSeries();
    });
    m_limit->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { limitCheck(); });
    m_limit->addEventListener(platform::eventTypes::focusOut, this, [this](platform::Event&) { limitCheck(); });
    m_stake->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { stakeCheck(); });
}

CreateTableForm::~CreateTableForm() = default;

std::shared_ptr<platform::TextField> CreateTableForm::makeCaption(const QString& key) {
    auto caption = std::make_shared<platform::TextField>();
    caption->setSelectable(false);
    caption->setMouseEnabled(false);
    platform::TextFormat white;
    white.color = 0xFFFFFF;
    caption->setDefaultTextFormat(white);
    setCaption(*caption, key);
    addChild(caption);
    return caption;
}

void CreateTableForm::setCaption(platform::TextField& caption, const QString& key) {
    caption.setText(key);
    m_settings.texts->registerObject(&caption, m_settings.captionFontSize, QStringLiteral("text"),
                                     QStringLiteral("resources"), key);
    // Measured after registration, so that the box follows the text and size the store has applied
    // rather than the bare key.
    caption.setWidth(caption.textWidth() + 85);
    caption.setHeight(caption.textHeight() + 5);
}

ViewOfTerms* CreateTableForm::term(char letter) const {
    switch (letter) {
        case 'd': return m_double.get();
        case 'b': return m_beaver.get();
        case 'j': return m_jacoby.get();
        case 'c': return m_crawford.get();
        default: return nullptr;
    }
}

double CreateTableForm::seriesBoundOf(double stake) const {
    // A missing callback counts as 0, and any bound that is not above 0 gives way to the fallback
    // of 3.
    const double bound = m_settings.seriesBound ? m_settings.seriesBound(stake) : 0;
    return bound > 0 ? bound : FALLBACK_SERIES_BOUND;
}

// Only stores the bounds. The stake spinner takes them at the next check or change to a series,
// the limit spinner at the next switchToSingle().
void CreateTableForm::setMoneyBounds(double lower, double upper) {
    m_lower = lower;
    m_upper = upper;
}

void CreateTableForm::resetStakeBounds() {
    m_stake->setRestrictions(true, m_lower, m_upper);
}

void CreateTableForm::switchToSingle() {
    m_crawford->setVisible(false);
    m_beaver->setVisible(true);
    m_jacoby->setVisible(true);
    m_single = true;
    // Read before the new restrictions, which may alter the value. This expects the spinner to
    // hold a series length, so the call belongs to a change from series mode.
    m_rememberedSeries = m_limit->value();
    m_limit->setRestrictions(true, m_lower, m_upper);
    if (m_rememberedLimit < m_stake->value()) m_stake->setInitialValue(m_rememberedLimit);
    else m_limit->setInitialValue(m_rememberedLimit);
    setCaption(*m_limitCaption, QStringLiteral("words.limit"));
}

void CreateTableForm::switchToSeries() {
    m_crawford->setVisible(true);
    m_beaver->setVisible(false);
    m_jacoby->setVisible(false);
    m_single = false;
    // The money limit is saved before the spinner is given bounds in games; after line-by-line
    // changes below, its value is a length.
    m_rememberedLimit = m_limit->value();
    resetStakeBounds();
    m_limit->setRestrictions(false, MIN_SERIES, seriesBoundOf(m_stake->value()));
    m_limit->setInitialValue(m_rememberedSeries);
    setCaption(*m_limitCaption, QStringLiteral("words.series"));
}

// Here the limit leads: in single mode a stake above it is pulled down, so stake 100 with limit 80
// becomes 80 and 80. In a series the spinner holds a length, so only the bounds are refreshed,
// since the longest length depends on the stake.
void CreateTableForm::limitCheck() {
    if (m_single) {
        if (m_stake->value() > m_limit->value()) m_stake->setInitialValue(m_limit->value());
        resetStakeBounds();
        m_rememberedLimit = m_limit->value();
    } else {
        m_limit->setRestrictions(false, MIN_SERIES, seriesBoundOf(m_stake->value()));
        resetStakeBounds();
    }
}

// The counterpart of limitCheck(), with the stake leading: stake 80 with limit 50 raises the limit
// by 30 and leaves the stake alone.
void CreateTableForm::stakeCheck() {
    if (m_single) {
        if (m_limit->value() < m_stake->value()) m_limit->increase(m_stake->value() - m_limit->value());
        resetStakeBounds();
    } else {
        resetStakeBounds();
        m_limit->setRestrictions(false, MIN_SERIES, seriesBoundOf(m_stake->value()));
    }
}

// Not const, because the clamps write to the limit spinner, so the form goes on showing what was
// returned. Only the toggles of the current mode are read; a hidden one that is still on adds
// nothing.
CreateTableForm::Values CreateTableForm::collect() {
    Values values;
    // Positions count from 0 and game types from 1, so the first variant gives 1.
    values.gameType = m_variant->selected() + 1;
    values.timeTypeId = TimeTypes::codeOfPosition(m_time->selected());
    if (m_single) {
        if (m_stake->value() > m_limit->value()) m_limit->setInitialValue(m_stake->value());
        values.tableTypeId = 1;
        values.score = 1;
        // Each rule that is on adds its letter and a bar: double and beaver together give "D|B|",
        // none gives an empty string.
        if (m_double->enabled()) values.rules += QStringLiteral("D|");
        if (m_beaver->enabled()) values.rules += QStringLiteral("B|");
        if (m_jacoby->enabled()) values.rules += QStringLiteral("J|");
    } else {
        const double bound = seriesBoundOf(m_stake->value());
        // With a bound of 3 and a chosen length of 7, the spinner goes to 3 and the score becomes
        // 3.
        if (bound < m_limit->value()) m_limit->setInitialValue(bound);
        values.tableTypeId = 2;
        // Read after the clamp, so the length sent is one the stake allows.
        values.score = static_cast<int>(std::trunc(m_limit->value()));
        if (m_double->enabled()) values.rules += QStringLiteral("D|");
        if (m_crawford->enabled()) values.rules += QStringLiteral("C|");
    }
    values.stake = m_stake->value();
    // In a series this is the length again, since the same spinner holds it.
    values.limit = m_limit->value();
    return values;
}

void CreateTableForm::lock(bool all) {
    m_kind->setLocked(true);
    m_variant->setLocked(true);
    if (!all) return;
    m_time->setLocked(true);
    m_stake->setLocked(true);
    m_limit->setLocked(true);
    for (ViewOfTerms* toggle : {m_double.get(), m_beaver.get(), m_jacoby.get(), m_crawford.get()})
        toggle->setLocked(true);
}

// Listeners go first, so that clearing the controls cannot call back into the form. The captions
// were registered with the store by pointer and are withdrawn while they still exist.
void CreateTableForm::clear() {
    m_kind->removeEventListener(platform::eventTypes::change, this);
    m_limit->removeEventListener(platform::eventTypes::click, this);
    m_limit->removeEventListener(platform::eventTypes::focusOut, this);
    m_stake->removeEventListener(platform::eventTypes::click, this);
    for (RadioController* group : {m_kind.get(), m_variant.get(), m_time.get()}) group->clear();
    m_stake->clear();
    m_limit->clear();
    for (ViewOfTerms* toggle : {m_double.get(), m_beaver.get(), m_jacoby.get(), m_crawford.get()}) toggle->clear();
    m_settings.texts->unregisterObject(m_stakeCaption.get());
    m_settings.texts->unregisterObject(m_limitCaption.get());
}

}  // namespace kit
