/*
 * Stacks a face, an optional hover face, a transparent hit area and a label, and reacts to the
 * pointer through listeners on the button itself. Roll over and roll out both go to showHover(),
 * which swaps faces or tweens the face; a click sends the stored notification. The face's size is
 * read once in the constructor, and the hit area, label width and vertical centring all rest on
 * it.
 */
#include "link/widgets/ButtonSimple.h"

#include "link/resources/GameResourcesManager.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tweens.h"

namespace link {

namespace {
const QString kBundle = QStringLiteral("resources");
// The text field draws its text 2 units inside its box on every side.
constexpr double kGutter = 2;
constexpr double kHoverSeconds = 0.3;
constexpr double kRestAlpha = 0.8;
}  // namespace

ButtonSimple::ButtonSimple(std::shared_ptr<platform::DisplayObject> face, GameResourcesManager& store)
    : m_store(store), m_face(std::move(face)) {
    // Without a face both sizes stay 0, so the hit area and the label's width are 0 as well.
    if (m_face) {
        m_faceWidth = m_face->width();
        m_faceHeight = m_face->height();
        addChild(m_face);
    }

    m_hitArea = std::make_shared<platform::Sprite>();
    m_hitArea->graphics().beginFill(0x000000, 0);
    m_hitArea->graphics().drawRect(0, 0, m_faceWidth, m_faceHeight);
    m_hitArea->graphics().endFill();
    addChild(m_hitArea);

    m_label = std::make_shared<platform::TextField>();
    m_label->setSelectable(false);
    m_label->setMouseEnabled(false);
    m_label->setWidth(m_faceWidth);
    platform::TextFormat format;
    format.align = platform::TextAlign::Center;
    format.size = kLabelSize;
    m_label->setDefaultTextFormat(format);
    addChild(m_label);
    m_store.registerObject(m_label.get());

    addEventListener(platform::eventTypes::rollOver, this, [this](platform::Event&) { showHover(true); });
    addEventListener(platform::eventTypes::rollOut, this, [this](platform::Event&) { showHover(false); });
    addEventListener(platform::eventTypes::click, this, [this](platform::Event&) {
        if (m_useClick && !m_notification.isEmpty()) platform::Facade::getInstance().sendNotification(m_notification);
    });
}

ButtonSimple::~ButtonSimple() {
    // A hover tween may still be running on the face, and the face can outlive the button if
    // someone else shares it.
    if (m_face) platform::tweens().killTweensOf(m_face.get());
}

void ButtonSimple::setUseHover(bool on) {
    m_useHover = on;
    // The face is dimmed only when alpha is what will signal the hover; a hover face or a rest
    // colour takes over that role.
    if (on && m_face && !m_hover && !m_restColor) m_face->setAlpha(kRestAlpha);
}

void ButtonSimple::hoverColor(QRgb rest, QRgb hover) {
    m_restColor = rest;
    m_hoverColor = hover;
    // Undoes the dimming of an earlier setUseHover(true), since the tint now shows the state.
    if (m_face && m_useHover && !m_hover) m_face->setAlpha(1);
}

void ButtonSimple::setText(const QString& key) {
    if (!m_store.getString(kBundle, key).isEmpty())
        m_store.reRegisterObject(m_label.get(), kRegisteredSize, QStringLiteral("text"), kBundle, key);
    else
        m_label->setText(key);
    // The format comes before the measuring because the text height depends on it, and the
    // position depends on the height. With a face 60 high and text 30 high, the label becomes 34
    // high and sits at y 13.
    m_label->setTextFormat(m_textFormat);
    m_label->setHeight(m_label->textHeight() + 2 * kGutter);
    m_label->setY((m_faceHeight - m_label->height()) / 2);
}

void ButtonSimple::setHoverVisual(std::shared_ptr<platform::DisplayObject> visual) {
    if (m_hover) removeChild(m_hover.get());
    m_hover = std::move(visual);
    if (!m_hover) return;
    m_hover->setVisible(false);
    // Just above the face, below the hit area and the label.
    addChildAt(m_hover, m_face ? getChildIndex(m_face.get()) + 1 : 0);
}

void ButtonSimple::showHover(bool over) {
    if (!m_useHover) return;
    if (m_hover) {
        // The two faces are never shown together, and no tween is started in this case.
        m_hover->setVisible(over);
        if (m_face) m_face->setVisible(!over);
        return;
    }
    if (!m_face) return;
    platform::TweenVars vars;
    // The colours are optionals, so black (0) still counts as a colour that was set.
    const std::optional<QRgb>& colour = over ? m_hoverColor : m_restColor;
    if (colour)
        vars.tint = *colour;
    else
        vars.alpha = over ? 1.0 : kRestAlpha;
    platform::tweens().to(m_face.get(), kHoverSeconds, vars);
}

}  // namespace link
