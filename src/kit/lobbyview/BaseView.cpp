/*
 * Switches a lobby screen on and off by attaching it to its container and detaching it again. Each
 * time the view itself is added, onAdded notes the parent together with a token of its life;
 * setActive uses that note to find the way back after a detach. The content's offset follows from
 * the active flag and the stored width, so both setActive and resize place it.
 */
#include "kit/lobbyview/BaseView.h"

#include "platform/display/EventTypes.h"
#include "platform/tween/Tweens.h"

namespace kit {

BaseView::BaseView(QRgb background) : m_background(background) {
    addChild(m_holder);
    m_holder->addChild(m_content);
    m_content->addChild(m_backgroundShape);
    m_content->setCacheAsBitmap(true);
    // "added" bubbles from descendants too; only this view's own addition counts.
    addEventListener(platform::eventTypes::added, this, [this](platform::Event& event) {
        if (event.target() == this) onAdded();
    });
    addEventListener(platform::eventTypes::removed, this, [this](platform::Event& event) {
        if (event.target() == this) onRemoved();
    });
    // There is no parent yet, so this only sets the flag and puts the content at 0.
    setActive(true, false);
}

BaseView::~BaseView() {
    platform::tweens().killTweensOf(m_content.get());
}

platform::DisplayObjectContainer* BaseView::rememberedParent() const {
    // The raw pointer may outlive the container; the expired token tells that, and the view then
    // counts as having no home.
    return m_parentLife.expired() ? nullptr : m_parent;
}

void BaseView::onAdded() {
    m_parent = parent();
    m_parentLife = m_parent ? m_parent->lifeToken() : std::weak_ptr<const void>();
}

void BaseView::setActive(bool active, bool /*animate*/, bool removeOverlayedChildren,
                         const std::function<void()>& onCompleteFunc) {
    m_active = active;
    platform::DisplayObjectContainer* home = rememberedParent();
    if (m_active && home) home->addChild(this);
    stopMove();
    placeContent();
    if (!m_active) {
        if (parent()) parent()->removeChild(this);
    } else if (removeOverlayedChildren && parent()) {
        platform::DisplayObjectContainer* owner = parent();
        // Counting down keeps the indices still to be visited valid while children are removed.
        for (int i = owner->numChildren() - 1; i >= 0; --i) {
            if (owner->getChildAt(i) != this) owner->removeChildAt(i);
        }
    }
    if (onCompleteFunc) onCompleteFunc();
}

void BaseView::stopMove() {
    platform::tweens().killTweensOf(m_content.get());
}

void BaseView::placeContent() {
    // An inactive view 800 wide has its content at 800; widened to 1000, it moves to 1000.
    m_content->setX(m_active ? 0 : m_width);
}

void BaseView::resize(double yPos, double width, double height) {
    if (yPos != 0) m_y = yPos;
    if (width >= 0) m_width = width;
    if (height >= 0) m_height = height;
    setY(m_y);
    placeContent();
    auto& g = m_backgroundShape->graphics();
    g.clear();
    g.beginFill(m_background);
    g.drawRect(0, 0, m_width, m_height);
    g.endFill();
}

}  // namespace kit
