/*
 * Runs a button that sends one fixed notification when clicked while enabled. The constructor
 * binds the caption to the text store, picks the back and sign of its kind and ends disabled;
 * setEnabled() then switches pointer input, cover and coloured back together. Art parts are looked
 * up by name, and one the art lacks is passed over.
 */
#include "kit/ControlButton.h"

#include <QStringList>

#include "link/resources/GameResourcesManager.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace kit {

namespace {
const QString kBundle = QStringLiteral("resources");
const QStringList& kinds() {
    static const QStringList all{ControlButton::ROLL, ControlButton::ACCEPT, ControlButton::UNDO,
                                 ControlButton::DOUBLE, ControlButton::SURRENDER};
    return all;
}
}  // namespace

ControlButton::ControlButton(link::GameResourcesManager& texts, const QString& captionKey,
                             const QString& kind, const QString& notification)
    : m_kind(kind), m_notification(notification), m_art(platform::art().create(SYMBOL)) {
    addChild(m_art);
    setButtonMode(true);
    m_art->setButtonMode(true);
    if (platform::TextField* label = caption()) {
        label->setMouseEnabled(false);
        label->setSelectable(false);
        texts.registerObject(label, kCaptionSize, QStringLiteral("text"), kBundle, captionKey);
        const QString text = texts.getString(kBundle, captionKey);
        label->setText(text.isEmpty() ? captionKey : text);
    }
    m_art->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { onClick(); });
    // Must come before setEnabled(false), which leaves the signs alone: without this call they
    // would stay as the art has them.
    resetSymbol(m_kind);
    setEnabled(false);
}

ControlButton::~ControlButton() = default;

platform::TextField* ControlButton::caption() const {
    return m_art->getChildByName<platform::TextField>(QStringLiteral("label"));
}

void ControlButton::showPart(const QString& name, bool shown) {
    if (platform::DisplayObject* part = m_art->getChildByName(name)) part->setVisible(shown);
}

// Enabling redraws the stored kind, so a symbol that resetSymbol() set for another kind lasts only
// until the next setEnabled(true). Disabling hides the backs but leaves that sign in place.
void ControlButton::setEnabled(bool enabled) {
    m_enabled = enabled;
    m_art->setMouseEnabled(enabled);
    m_art->setButtonMode(enabled);
    setButtonMode(enabled);
    showPart(QStringLiteral("disabled"), !enabled);
    for (const QString& each : kinds()) {
        // Disabled: every back goes, the signs keep their visibility over the cover.
        showPart(each + QStringLiteral("Back"), enabled && each == m_kind);
        if (enabled) showPart(each + QStringLiteral("Sign"), each == m_kind);
    }
}

// A kind that is not in the list matches nothing and so hides every back and sign.
void ControlButton::resetSymbol(const QString& kind) {
    for (const QString& each : kinds()) {
        showPart(each + QStringLiteral("Back"), each == kind);
        showPart(each + QStringLiteral("Sign"), each == kind);
    }
}

void ControlButton::onClick() {
    if (!m_enabled) return;
    platform::Facade::getInstance().sendNotification(m_notification);
}

}  // namespace kit
