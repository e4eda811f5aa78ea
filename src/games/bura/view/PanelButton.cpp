/*
 * Turns a button code into artwork and text. faceOf maps the code to a text key and a look;
 * updateType hides the parts of the previous code, shows those of the new look and registers the
 * caption with the resources manager. The artwork holds the parts for the different looks, so one
 * button can take new codes again and again. Clicks are not handled here, only the active state
 * that the owner checks.
 */
#include "games/bura/view/PanelButton.h"

#include "kit/TextFit.h"
#include "link/resources/ResourcesManager.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tweens.h"

namespace bura {

namespace {

const QString kBundle = QStringLiteral("resources");
const QString kProperty = QStringLiteral("text");

enum class Look { Green, Orange, Grey, Double, Accept, Surrender };

struct Face {
    const char* key;
    Look look;
};

// Decides which codes have a caption: EMPTY, 14 or 18, for example, give nullopt, and updateType
// then hides the button. The five doubling codes share one key and differ by the mark on the icon.
std::optional<Face> faceOf(int code) {
    switch (code) {
        case PanelButton::LOBBY:
            return Face{"buttons.lobby", Look::Orange};
        case PanelButton::CLOSE:
            return Face{"buttons.close", Look::Grey};
        case PanelButton::DOUBLE:
        case PanelButton::TRIPLE:
        case PanelButton::QUADROPLE:
        case PanelButton::QUINTUPLE:
        case PanelButton::SEXTUPLE:
            return Face{"buttons.davi", Look::Double};
        case PanelButton::BURA:
            return Face{"buttons.bura", Look::Green};
        case PanelButton::THREE_OF_A_KIND:
            return Face{"buttons.maliutka", Look::Green};
        case PanelButton::MOVE:
            return Face{"buttons.move", Look::Accept};
        case PanelButton::PASS:
            return Face{"buttons.pass", Look::Surrender};
        case PanelButton::SCORE:
            return Face{"buttons.scoreBtn", Look::Grey};
        case PanelButton::ROYAL_BURA:
            return Face{"buttons.royalBuraBtn", Look::Green};
        case PanelButton::CONTINUE:
            return Face{"buttons.continue", Look::Grey};
        case PanelButton::YES:
            return Face{"buttons.yesBtn", Look::Grey};
        case PanelButton::NO:
            return Face{"buttons.noBtn", Look::Grey};
        default:
            return std::nullopt;
    }
}

}  // namespace

QString PanelButton::labelKey(int code) {
    const std::optional<Face> face = faceOf(code);
    return face ? QString::fromLatin1(face->key) : QString();
}

PanelButton::PanelButton() : m_art(platform::art().create(SYMBOL)) {
    m_art->setMouseChildren(false);
    addChild(m_art);
    setButtonMode(true);
    // The button itself is then the target of a click, not a part of its artwork.
    setMouseChildren(false);
    m_label = m_art->getChildByName<platform::TextField>(QStringLiteral("label"));
    m_icon = m_art->getChildByName<platform::Sprite>(QStringLiteral("Icon"));
    // Parts are looked up by name, and later uses test the pointers for null. The plain caption
    // and the icon's caption are both named label; the parent tells them apart.
    if (m_icon) {
        m_iconLabel = m_icon->getChildByName<platform::TextField>(QStringLiteral("label"));
        m_doubleMark = m_icon->getChildByName<platform::TextField>(QStringLiteral("icon_Double"));
    }
}

PanelButton::~PanelButton() {
    platform::tweens().killTweensOf(this);
    link::ResourcesManager& texts = link::ResourcesManager::instance();
    // Both fields may be registered by now, since a reused button can have had plain and icon
    // looks. The registered callback holds the raw field pointer, so the registration must not
    // outlive the field.
    if (m_label) texts.unregisterObject(m_label);
    if (m_iconLabel) texts.unregisterObject(m_iconLabel);
}

platform::TextField* PanelButton::caption() const {
    return m_iconLook ? m_iconLabel : m_label;
}

void PanelButton::showPart(platform::DisplayObject* parent, const char* name, bool shown) {
    auto* container = parent ? parent->asContainer() : nullptr;
    if (!container) return;
    if (platform::DisplayObject* part = container->getChildByName(QString::fromLatin1(name)))
        part->setVisible(shown);
}

void PanelButton::setActive(bool active) {
    // Counts for clicks at once; only the opacity follows over fadeTime.
    m_active = active;
    platform::TweenVars fade;
    fade.alpha = active ? 1.0 : disabledAlpha;
    platform::tweens().to(this, fadeTime, fade);
}

void PanelButton::updateType(int code) {
    m_type = code;
    // Move and pass stay disabled until a later setActive, such as the one in
    // PanelButtons::updateButtonsByCases.
    setActive(code != MOVE && code != PASS);
    // The spelling differs between the parents: the button's green back is bg_Green, the icon's is
    // bg_green.
    for (const char* back : {"bg_Green", "bg_orange", "bg_grey"}) showPart(m_art.get(), back, false);
    for (const char* part :
         {"bg_red", "bg_orange", "bg_green", "bg_grey", "icon_Double", "icon_Surrender", "icon_Accept"})
        showPart(m_icon, part, false);
    if (m_icon) m_icon->setVisible(false);
    if (m_label) m_label->setVisible(false);

    const std::optional<Face> face = faceOf(code);
    if (!face) {
        // A caller that wants the button shown must call setVisible(true) before updateType, or it
        // would undo this.
        setVisible(false);
        return;
    }
    m_iconLook = face->look == Look::Double || face->look == Look::Accept || face->look == Look::Surrender;
    switch (face->look) {
        case Look::Green:
            showPart(m_art.get(), "bg_Green", true);
            break;
        case Look::Orange:
            showPart(m_art.get(), "bg_orange", true);
            break;
        case Look::Grey:
            showPart(m_art.get(), "bg_grey", true);
            break;
        case Look::Double:
        case Look::Accept:
        case Look::Surrender:
            showPart(m_art.get(), "bg_grey", true);
            if (m_icon) m_icon->setVisible(true);
            break;
    }
    if (face->look == Look::Double) {
        showPart(m_icon, "bg_orange", true);
        showPart(m_icon, "icon_Double", true);
        // The doubling codes equal their factor, so code 3 shows X3.
        if (m_doubleMark) m_doubleMark->setText(QStringLiteral("X%1").arg(code));
    } else if (face->look == Look::Accept) {
        showPart(m_icon, "bg_green", true);
        showPart(m_icon, "icon_Accept", true);
    } else if (face->look == Look::Surrender) {
        showPart(m_icon, "bg_red", true);
        showPart(m_icon, "icon_Surrender", true);
    }
    platform::TextField* field = caption();
    if (!field) return;
    field->setVisible(true);
    // The key first, so that a key without a text in the language shows as the key.
    const QString key = QString::fromLatin1(face->key);
    field->setText(key);
    // A long caption is drawn smaller to stay on the button, again after each language change.
    auto fit = [field] { kit::fitTextToWidth(*field, captionRoom, 0.5, labelSize); };
    link::ResourcesManager::instance().reRegisterObject(field, labelSize, kProperty, kBundle, key, fit);
    // Fitting measures the text, so it comes after the registration.
    fit();
}

}  // namespace bura
