/*
 * Runs a labelled field with two arrows that either steps an amount or cycles through a list of
 * texts. The type given at construction picks the mode: arrows and typing lead to updateAmount,
 * which holds the amount in range and writes it with two decimals, while switch values go through
 * updateSwitchValue, which wraps the index and binds the text. Typed input is corrected only after
 * a pause, by a delayed call that the destructor cancels. The settings must outlive the field,
 * since the destructor releases both text bindings through them.
 */
#include "kit/lobbyview/LobbyTextField.h"

#include <cmath>
#include <optional>

#include "kit/TextFit.h"
#include "kit/lobbyview/Hundredths.h"
#include "link/resources/LocaleTextStore.h"
#include "platform/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

LobbyTextField::LobbyTextField(const LobbyKitSettings& settings, const QString& type, const QString& label,
                               std::function<void()> onClick)
    : m_settings(settings), m_type(type), m_onClick(std::move(onClick)) {
    m_art = platform::art().create(settings.textFieldArt);
    addChild(m_art);
    m_label = m_art->getChildByName<platform::TextField>(QStringLiteral("label"));
    m_field = m_art->getChildByName<platform::TextField>(QStringLiteral("field"));
    m_stroke = m_art->getChildByName(QStringLiteral("stroke"));
    m_up = m_art->getChildByName(QStringLiteral("arrow_Up"));
    m_down = m_art->getChildByName(QStringLiteral("arrow_Down"));
    if (m_label) {
        m_label->setSelectable(false);
        m_label->setMouseEnabled(false);
        // Each language's caption is fitted anew: a long translation must not run past the field
        // (stores that say "change" on the label; the others call back).
        m_label->addEventListener(link::LocaleTextStore::CHANGE, this, [this](platform::Event&) { fitLabel(); });
    }
    settings.texts.showThen(m_label, label, kLabelSize, [this] { fitLabel(); });
    if (m_field) {
        m_field->setMouseEnabled(false);
        m_field->setSelectable(false);
    }
    for (auto* arrow : {m_up, m_down}) {
        if (!arrow) continue;
        arrow->setScale(arrow->scaleX() * 2);
        if (auto* s = dynamic_cast<platform::Sprite*>(arrow)) s->setButtonMode(true);
        // Copied into the handler, so both arrows can share arrowClicked.
        const bool up = arrow == m_up;
        arrow->addEventListener(platform::eventTypes::click, this, [this, up](platform::Event&) { arrowClicked(up); });
    }
    if (m_type == NUMBERS && m_field) {
        m_field->setType(platform::TextField::Type::Input);
        m_field->setRestrict(QStringLiteral("0123456789."));
        m_field->setMaxChars(kMaxChars);
        // Each of these events restarts the same wait, so a burst of them ends in one correction.
        for (const QString& type : {platform::eventTypes::change, platform::eventTypes::keyUp,
                                    platform::eventTypes::focusOut}) {
            m_field->addEventListener(type, this, [this](platform::Event&) { scheduleTypingPass(); });
        }
        updateAmount(m_min);
    } else {
        updateSwitchValue();
    }
}

LobbyTextField::~LobbyTextField() {
    // The pending call captures this field and must not run after it.
    if (m_typingPass) platform::tweens().kill(m_typingPass);
    m_settings.texts.release(m_label);
    m_settings.texts.release(m_field);
}

void LobbyTextField::setColors(QRgb labelColor, QRgb fieldColor, QRgb strokeColor) {
    if (m_label) m_label->setTextColor(labelColor);
    if (m_field) m_field->setTextColor(fieldColor);
    if (m_stroke) m_stroke->setColorTransform(platform::ColorTransform::tint(strokeColor, 1));
}

void LobbyTextField::setSwitchValues(const QStringList& list) {
    m_values = list;
    m_index = 0;
    updateSwitchValue();
}

void LobbyTextField::setNumberValues(double min, double max, bool updateField) {
    m_min = min;
    m_max = max;
    // Without updateField the shown amount stays as it is, even outside the new range, until the
    // next updateAmount.
    if (updateField) updateAmount(m_min);
}

void LobbyTextField::updateAmount(double amount) {
    double held = amount;
    // Comparisons with NaN are false, so it needs its own test to end at the minimum.
    if (std::isnan(held) || held < m_min) held = m_min;
    if (held > m_max) held = m_max;
    if (m_field) m_field->setText(Hundredths::text(held));
}

void LobbyTextField::updateSwitchValue() {
    if (m_values.isEmpty()) {
        m_index = 0;
        if (m_field) m_field->setText(QString());
        return;
    }
    // One step past the last value returns to the first, and one step before the first goes to the
    // last.
    if (m_index >= m_values.size()) m_index = 0;
    if (m_index < 0) m_index = static_cast<int>(m_values.size()) - 1;
    m_settings.texts.show(m_field, m_values.at(m_index), kSwitchSize);
}

QString LobbyTextField::field() const {
    return m_field ? m_field->text() : QString();
}

void LobbyTextField::arrowClicked(bool up) {
    if (m_type == NUMBERS) {
        bool ok = false;
        const double value = field().toDouble(&ok);
        const std::optional<qint64> v = Hundredths::of(ok ? value : m_min);
        const std::optional<qint64> step = Hundredths::of(m_min);
        // The test also keeps zero out of the division below: a minimum of 0.004 rounds to a step
        // of 0. An amount too large for hundredths comes here too and is held to the maximum.
        if (!v || !step || *step <= 0) {
            // Without a positive step there is nothing to count in.
            updateAmount(ok ? value : m_min);
        } else {
            // The largest multiple of the step not above the value, then one step up or down.
            qint64 steps = *v / *step;
            // Integer division cuts towards zero, so -60 / 25 gives -2; the decrement makes it -3,
            // the multiple below.
            if (*v < 0 && *v % *step != 0) --steps;
            // With a minimum of 0.25 and 0.60 in the field, 60 / 25 gives 2 steps: up leads to 75,
            // shown as 0.75, and down to 25, shown as 0.25.
            const qint64 next = (steps + (up ? 1 : -1)) * *step;
            updateAmount(static_cast<double>(next) / 100);
        }
    } else {
        m_index += up ? 1 : -1;
        updateSwitchValue();
    }
    // Runs after the field has its new text, so the callback can read it; typing does not call it.
    if (m_onClick) m_onClick();
}

void LobbyTextField::scheduleTypingPass() {
    // Restarting the wait lets a half-typed amount stand: with a minimum of 5, the 1 of 12 is not
    // replaced before the 2 arrives.
    if (m_typingPass) platform::tweens().kill(m_typingPass);
    m_typingPass = platform::tweens().delayedCall(kTypingPassSeconds, [this] {
        // The call has begun, so its id is dropped before anything can try to cancel it.
        m_typingPass = 0;
        bool ok = false;
        const double value = field().toDouble(&ok);
        if (!ok) platform::trace("lobby", QStringLiteral("amount \"%1\" is not a number; the minimum stands").arg(field()));
        updateAmount(ok ? value : m_min);
    }, this);
}

void LobbyTextField::fitLabel() {
    // The label may reach from its own left edge to the field's full width; before the first
    // resize there is no width to fit to.
    if (m_label && m_width > 0) fitTextToWidth(*m_label, m_width - m_label->x(), kSmallestLabelShare, kLabelSize);
}

void LobbyTextField::resize(double width) {
    m_width = width;
    fitLabel();
    if (m_stroke) m_stroke->setWidth(width);
    // At width 300 the field is 230 wide and the arrows stand at 240; below 70 the width is held
    // at 0.
    if (m_field) m_field->setWidth(std::max(0.0, width - 70));
    for (auto* arrow : {m_up, m_down}) {
        if (arrow) arrow->setX(width - 60);
    }
}

}  // namespace kit
