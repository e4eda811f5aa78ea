#include "launcher/views/AppsLobbyView.h"

#include <algorithm>
#include <cmath>

#include "launcher/loader/app_objects/AppObject.h"
#include "launcher/views/IconPlaceholder.h"
#include "platform/display/Bitmap.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/tween/Durations.h"
#include "platform/tween/Tweens.h"

namespace launcher {

AppsLobbyView::AppsLobbyView()
    : m_icons(std::make_shared<platform::Sprite>()), m_mask(std::make_shared<platform::Shape>()) {
    setRotation(-90);
    addChild(m_icons);
    m_icons->setMask(m_mask);
    m_icons->addEventListener(platform::eventTypes::mouseDown, this,
                              [this](platform::Event& event) { onPointerDown(event); });
    m_icons->addEventListener(platform::eventTypes::mouseMove, this,
                              [this](platform::Event& event) { onPointerMove(event); });
    // A press ends on its own object wherever the button goes up.
    for (const QString& end : {platform::eventTypes::mouseUp, platform::eventTypes::releaseOutside})
        m_icons->addEventListener(end, this, [this](platform::Event&) { m_dragging = false; });
}

AppsLobbyView::~AppsLobbyView() {
    platform::tweens().killAllOf(this);
}

void AppsLobbyView::setGameIcons(const std::vector<AppObject*>& entries, TapCallback onTap) {
    m_onTap = std::move(onTap);
    if (m_icons->numChildren() > 0) m_icons->removeChildren();
    // An entry without an icon gets a placeholder of the first icon's size.
    QSizeF iconSize = IconPlaceholder::defaultSize;
    for (AppObject* entry : entries) {
        if (entry->image().image().isNull()) continue;
        iconSize = entry->image().image().size();
        break;
    }
    double y = 0;
    for (AppObject* entry : entries) {
        auto holder = std::make_shared<platform::Sprite>();
        holder->setButtonMode(true);
        holder->setMouseChildren(false);
        const QImage& icon = entry->image().image();
        if (icon.isNull())
            holder->addChild(std::make_shared<IconPlaceholder>(entry->appName(), iconSize));
        else
            holder->addChild(std::make_shared<platform::Bitmap>(icon, true));
        holder->setY(y);
        y += holder->height();
        const QString name = entry->appName();
        holder->addEventListener(platform::eventTypes::click, this, [this, name](platform::Event&) {
            if (m_onTap) m_onTap(name);
        });
        m_icons->addChild(holder);
    }
    layout();
}

void AppsLobbyView::resize(double topOffset, double width, double height) {
    if (topOffset != 0) m_topOffset = topOffset;
    if (width >= 0) m_width = width;
    if (height >= 0) m_height = height;
    layout();
}

void AppsLobbyView::layout() {
    if (m_width <= 0 || m_height <= 0) return;
    const double width = std::max(m_width, minimumSide);
    const double height = std::max(m_height, minimumSide);
    setPosition(m_topOffset, width);
    m_mask->graphics().clear();
    m_mask->graphics().beginFill(0x000000);
    m_mask->graphics().drawRect(0, 0, width, height);
    m_mask->graphics().endFill();
    m_icons->setScale(1);
    const double iconsWidth = m_icons->width();
    if (iconsWidth > 0) m_icons->setScale(width / iconsWidth);
}

double AppsLobbyView::pointerAlongPanel(const platform::Event& event) const {
    const auto* pointer = dynamic_cast<const platform::MouseEvent*>(&event);
    if (!pointer) return m_lastPointer;
    return globalToLocal(QPointF(pointer->stageX(), pointer->stageY())).y();
}

void AppsLobbyView::onPointerDown(const platform::Event& event) {
    m_lastPointer = pointerAlongPanel(event);
    m_dragPosition = m_icons->y();
    m_dragging = true;
}

void AppsLobbyView::onPointerMove(const platform::Event& event) {
    if (!m_dragging) return;
    const double pointer = pointerAlongPanel(event);
    m_dragPosition += 2 * (pointer - m_lastPointer);
    m_lastPointer = pointer;
    const double panelHeight = std::max(m_height, minimumSide);
    const double lowest = std::min(0.0, -(m_icons->height() - panelHeight));
    glideTo(static_cast<int>(std::clamp(m_dragPosition, lowest, 0.0)));
}

void AppsLobbyView::glideTo(int position) {
    m_shownPosition = position;
    platform::TweenVars glide;
    glide.y = position;
    glide.ease = QEasingCurve(QEasingCurve::OutCubic);
    glide.owner = this;
    // A new tween of y replaces the running glide.
    platform::tweens().to(m_icons.get(), platform::durations::iconPanelGlide, std::move(glide));
}

}  // namespace launcher
