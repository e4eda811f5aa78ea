/*
 * Holds one record with its art, and lets a subclass put off building until the row is needed.
 * buildLater clears the built flag, and the first ensureBuilt after it runs build; a row that
 * skips buildLater counts as built from the start.
 */
#include "kit/lobbyview/BaseGridItem.h"

namespace kit {

BaseGridItem::BaseGridItem(link::Json record, Click onClick, std::shared_ptr<platform::DisplayObject> art)
    : m_view(std::move(art)), m_bindObj(std::move(record)), m_onClicked(std::move(onClick)) {
    if (!m_view) m_view = std::make_shared<platform::Sprite>();
    addChild(m_view);
}

BaseGridItem::~BaseGridItem() = default;

void BaseGridItem::buildLater() {
    m_lazy = true;
    m_built = false;
}

void BaseGridItem::ensureBuilt() const {
    if (m_built) return;
    // Set before build runs, so that a part reader called from within build returns at once
    // instead of starting it again.
    m_built = true;
    // The parts are the row's own; reading one may build them.
    const_cast<BaseGridItem*>(this)->build();
}

void BaseGridItem::setArt(std::shared_ptr<platform::DisplayObject> art) {
    if (!art) return;
    if (m_view && m_view->parent() == this) removeChild(m_view.get());
    m_view = std::move(art);
    // Index 0 keeps the art beneath the children the row already has.
    addChildAt(m_view, 0);
}

void BaseGridItem::dispose() {
    // A disposed row builds nothing more.
    m_built = true;
    m_bindObj = link::Json();
    m_onClicked = {};
    if (auto* art = m_view ? m_view->asContainer() : nullptr) art->removeChildren();
    if (m_view && m_view->parent() == this) removeChild(m_view.get());
}

void BaseGridItem::resize(double width, const std::vector<double>& /*itemPositions*/) {
    if (!m_view) return;
    // Measuring at scale 1 keeps repeated resizes from compounding.
    m_view->setScale(1);
    const double w = m_view->width();
    if (w > 0 && width > 0) m_view->setScale(width / w);
}

}  // namespace kit
