/*
 * Edits a number by buttons or typing, with the field's text as the live value and m_committed as
 * the text to fall back on. Buttons go through step and increase, which refuse a result outside
 * the bounds. Typing is filtered by onTyped after each change, while bounds wait until
 * clampOnLeave, so a half-typed number is not disturbed. setRestrictions chooses between whole
 * numbers and money, and format, the filter and the step size all follow that mode.
 */
#include "kit/ViewOfUpAndDownBox.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
constexpr double kMoneyStep = 0.5;
constexpr double kIntegerStep = 1;
constexpr int kKeypadDecimal = 110;
constexpr int kBackspace = 8;
constexpr int kDelete = 46;

// Strips all but ASCII digits and, if asked, dots: "1a2.5" becomes "12.5" with dots and "125"
// without. The check below 128 is needed because isDigit also accepts the digits of other scripts.
QString keepOnly(const QString& text, bool withDot) {
    QString out;
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128) out += c;
        else if (withDot && c == QLatin1Char('.')) out += c;
    return out;
}

// The text as a number; nullopt when it reads as none. An empty text reads 0.
std::optional<double> numberOf(const QString& text) {
    if (text.isEmpty()) return 0.0;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}
}  // namespace

ViewOfUpAndDownBox::ViewOfUpAndDownBox(UpAndDownBoxSettings settings) : m_settings(std::move(settings)) {
    m_art = platform::art().create(m_settings.symbol);
    addChild(m_art);
    m_label = m_art->getChildByName<platform::TextField>(QStringLiteral("label"));
    m_back = m_art->getChildByName(QStringLiteral("back"));
    m_up = m_art->getChildByName(QStringLiteral("upButton"));
    m_down = m_art->getChildByName(QStringLiteral("downButton"));
    if (m_back) m_back->setScale9Grid(m_settings.backGrid);
    for (platform::DisplayObject* button : {m_up, m_down}) {
        // Button mode belongs to Sprite, so a part of another kind keeps its plain cursor but
        // still takes clicks.
        if (auto* sprite = dynamic_cast<platform::Sprite*>(button)) {
            sprite->setButtonMode(true);
            sprite->setMouseChildren(false);
        }
    }
    if (m_up)
        m_up->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { step(+1); });
    if (m_down)
        m_down->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { step(-1); });
    if (m_label) {
        m_label->setType(platform::TextField::Type::Input);
        platform::TextFormat bold;
        bold.bold = true;
        m_label->setDefaultTextFormat(bold);
        m_label->setText(m_committed);
        m_label->addEventListener(platform::eventTypes::keyDown, this,
                                  [this](platform::Event& event) { onKeyDown(event); });
        m_label->addEventListener(platform::eventTypes::change, this, [this](platform::Event&) { onTyped(); });
        m_label->addEventListener(platform::eventTypes::focusOut, this,
                                  [this](platform::Event&) { clampOnLeave(); });
    }
}

ViewOfUpAndDownBox::~ViewOfUpAndDownBox() = default;

QString ViewOfUpAndDownBox::text() const {
    return m_label ? m_label->text() : QString();
}

void ViewOfUpAndDownBox::show(const QString& text) {
    if (m_label) m_label->setText(text);
}

// Money 2.5 reads "2.50" and whole 7 reads "7". The 1e15 limit keeps the cast to qint64 in range;
// larger or fractional values are written with up to 15 significant digits.
QString ViewOfUpAndDownBox::format(double value) const {
    if (m_money) return QString::number(value, 'f', 2);
    if (std::floor(value) == value && std::fabs(value) < 1e15) return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

void ViewOfUpAndDownBox::setRestrictions(bool dotCanBeUsed, double lowerBound, double higherBound) {
    m_money = dotCanBeUsed;
    m_lower = lowerBound;
    m_upper = higherBound;
    // Runs last because it needs the new mode and bounds: going to money with "1" shown and 1
    // allowed commits "1.00".
    clampOnLeave();
}

void ViewOfUpAndDownBox::setInitialValue(double value) {
    m_committed = format(value);
    show(m_committed);
}

void ViewOfUpAndDownBox::increase(double d) {
    // In whole-number mode a fraction is cut before stepping, so 7.9 goes up to 8.
    const double base = m_money ? value() : std::trunc(value());
    const double next = base + d;
    // A step past a bound is refused, not shortened: 99.75 plus 0.5 with an upper bound of 100
    // stays at 99.75.
    if (next >= m_lower && next <= m_upper) show(format(next));
}

void ViewOfUpAndDownBox::step(double direction) {
    increase(direction * (m_money ? kMoneyStep : kIntegerStep));
}

double ViewOfUpAndDownBox::value() const {
    if (const auto v = numberOf(text())) return *v;
    // A lone "." ends up here and reads as the last committed number, or 0 if that is unreadable
    // too.
    return numberOf(m_committed).value_or(0);
}

void ViewOfUpAndDownBox::clampOnLeave() {
    double v = value();
    if (v < m_lower) v = m_lower;
    if (v > m_upper) v = m_upper;
    if (m_money) {
        m_committed = format(v);
        // Shown even when no bound was crossed, so that "3" becomes "3.00" on leaving.
        show(m_committed);
    } else if (v != value() || text().isEmpty()) {
        // With bounds 1 to 100, "150" becomes "100" and an empty field, read as 0, becomes "1". A
        // text already in range is left as typed.
        show(format(v));
    }
}

void ViewOfUpAndDownBox::onKeyDown(platform::Event& event) {
    if (!m_money) return;
    const auto* key = dynamic_cast<platform::KeyboardEvent*>(&event);
    if (!key) return;
    // The key has not acted yet: the text is the one before it.
    if (key->keyCode() == kKeypadDecimal && m_committed.contains(QLatin1Char('.'))) {
        // With the flag off, onTyped checks the number of dots instead of accepting them.
        m_dotAllowed = false;
    } else if ((key->keyCode() == kBackspace || key->keyCode() == kDelete) && !text().contains(QLatin1Char('.'))) {
        m_dotAllowed = true;
    }
}

void ViewOfUpAndDownBox::onTyped() {
    QString typed = text();
    if (!m_money) {
        show(keepOnly(typed, false));
        return;
    }
    if (m_dotAllowed) {
        typed = keepOnly(typed, true);
        if (typed.contains(QLatin1Char('.'))) m_dotAllowed = false;
    } else if (typed.count(QLatin1Char('.')) > 1 || typed == QStringLiteral(".")) {
        // A second dot or a dot alone brings back the committed text, so uncommitted typing is
        // lost with it.
        typed = m_committed;
    } else {
        typed = keepOnly(typed, true);
    }
    const qsizetype dot = typed.indexOf(QLatin1Char('.'));
    // One key adds one character, so dropping the last one is enough: "1.234" has three decimals
    // and becomes "1.23".
    if (dot >= 0 && typed.size() - dot - 1 > 2) typed.chop(1);
    // An acceptable text is not written back, which leaves the field alone on ordinary keys.
    if (typed != text()) show(typed);
}

void ViewOfUpAndDownBox::resizeWidth(double w) {
    if (m_back) m_back->setWidth(w);
    const double upWidth = m_up ? m_up->width() : 0;
    // With w 300, the label at 20 and a button 40 wide, the field gets 240; a box too narrow gets
    // 0, not a negative width.
    if (m_label) m_label->setWidth(std::max(0.0, w - m_label->x() - upWidth));
    // Half the button's width puts its right edge at w when the art is drawn around its own
    // centre.
    if (m_up) m_up->setX(w - m_up->width() / 2);
    if (m_down) m_down->setX(w - m_down->width() / 2);
}

void ViewOfUpAndDownBox::setLocked(bool locked) {
    setMouseEnabled(!locked);
    // Needed beside the line above, since the field and both buttons take pointer input
    // themselves.
    setMouseChildren(!locked);
    for (platform::DisplayObject* button : {m_up, m_down})
        if (auto* sprite = dynamic_cast<platform::Sprite*>(button)) sprite->setButtonMode(!locked);
}

void ViewOfUpAndDownBox::clear() {
    // The cast gives the three pointers one type, which the braced list needs.
    for (platform::DisplayObject* part : {m_up, m_down, static_cast<platform::DisplayObject*>(m_label)})
        if (part) part->removeEventListeners(this);
    m_committed.clear();
}

}  // namespace kit
