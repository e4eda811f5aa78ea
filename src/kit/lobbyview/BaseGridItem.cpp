#include "kit/lobbyview/BaseGridItem.h"

namespace kit {

BaseGridItem::BaseGridItem(link::Json record, Click onClick, std::shared_ptr<platform::DisplayObject> art)
    : m_view(std::move(art)), m_bindObj(std::move(record)), m_onClicked(std::move(onClick)) {
    if (!m_view) m_view = std::make_shared<platform::Sprite>();
    addChild(m_view);
}

BaseGridItem::~BaseGridItem() = default;

void BaseGridItem::dispose() {
    m_bindObj = link::Json();
    m_onClicked = {};
    if (auto* art = m_view ? m_view->asContainer() : nullptr) art->removeChildren();
    if (m_view && m_view->parent() == this) removeChild(m_view.get());
}

void BaseGridItem::resize(double width, const std::vector<double>& /*itemPositions*/) {
    if (!m_view) return;
    m_view->setScale(1);
    const double w = m_view->width();
    if (w > 0 && width > 0) m_view->setScale(width / w);
}

}  // namespace kit
