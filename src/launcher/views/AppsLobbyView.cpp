/*
 * Stacks the entries' icons into a column of tiles, scales the column to the panel and scrolls it
 * by dragging. setGameIcons lays the tiles out in unscaled icon units, and iconsScale converts
 * between those units and the panel's. setGameIcons, resize and glideTo all lead to updateDecoded,
 * which decides whose pixels are held. Nothing is laid out or decoded until both width and height
 * are positive, so icons and size may be set in either order.
 */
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
    // The glide's onComplete captures this, so it must not outlive the panel.
    platform::tweens().killAllOf(this);
}

void AppsLobbyView::setGameIcons(const std::vector<AppObject*>& entries, TapCallback onTap) {
    m_onTap = std::move(onTap);
    if (m_icons->numChildren() > 0) m_icons->removeChildren();
    // Tiles keep plain pointers to holders owned by m_icons, so both lists are emptied together.
    m_tiles.clear();
    // An entry without an icon gets a placeholder of the first icon's size.
    m_placeholderSize = IconPlaceholder::defaultSize;
    for (AppObject* entry : entries) {
        if (!entry->image().available()) continue;
        m_placeholderSize = entry->image().size();
        break;
    }
    double y = 0;
    m_iconsWidth = 0;
    m_tiles.reserve(entries.size());
    for (AppObject* entry : entries) {
        auto holder = std::make_shared<platform::Sprite>();
        holder->setButtonMode(true);
        holder->setMouseChildren(false);
        holder->setY(y);
        // The handler keeps its own copy of the name, so a tap does not read the entry.
        const QString name = entry->appName();
        holder->addEventListener(platform::eventTypes::click, this, [this, name](platform::Event&) {
            if (m_onTap) m_onTap(name);
        });
        m_icons->addChild(holder);
        Tile tile;
        tile.entry = entry;
        tile.holder = holder.get();
        tile.top = y;
        if (entry->image().available()) {
            tile.size = entry->image().size();
            // Keeps the tile's size in the layout while its pixels are not decoded.
            auto sizer = std::make_shared<platform::Shape>();
            sizer->graphics().beginFill(0x000000);
            sizer->graphics().drawRect(0, 0, tile.size.width(), tile.size.height());
            sizer->graphics().endFill();
            sizer->setVisible(false);
            holder->addChild(sizer);
            tile.bitmap = std::make_shared<platform::Bitmap>(QImage(), true);
            holder->addChild(tile.bitmap);
        } else {
            // Also fills in tile.size, which the stacking below needs.
            showPlaceholder(tile);
        }
        y += tile.size.height();
        m_iconsWidth = std::max(m_iconsWidth, tile.size.width());
        m_tiles.push_back(std::move(tile));
    }
    m_iconsLength = y;
    layout();
}

// Used while building and again when a decode fails. A size already set is kept, so the tops of
// the tiles below stay right. Without a bitmap the tile is passed over by updateDecoded, so a
// failed decode is not tried again.
void AppsLobbyView::showPlaceholder(Tile& tile) {
    if (tile.holder->numChildren() > 0) tile.holder->removeChildren();
    tile.bitmap.reset();
    tile.decoded = false;
    if (tile.size.isEmpty()) tile.size = m_placeholderSize;
    tile.holder->addChild(std::make_shared<IconPlaceholder>(tile.entry->appName(), tile.size));
}

bool AppsLobbyView::iconDecoded(int index) const {
    return index >= 0 && index < static_cast<int>(m_tiles.size()) && m_tiles[index].decoded;
}

// The widest icon fills the panel's width: 960 wide in a panel of 480 gives 0.5. With no icons the
// result is 1, which avoids dividing by zero.
double AppsLobbyView::iconsScale() const {
    return m_iconsWidth > 0 ? std::max(m_width, minimumSide) / m_iconsWidth : 1;
}

void AppsLobbyView::updateDecoded(double from, double to) {
    if (m_tiles.empty() || m_width <= 0 || m_height <= 0) return;
    // The shown part in the icons' own frame, for both ends of a glide.
    const double scale = iconsScale();
    const double length = std::max(m_height, minimumSide) / scale;
    // The icons' y is zero or negative, so negating it gives the shown top. With height 600, scale
    // 0.5 and a glide from 0 to -300, length is 1200 and the shown part runs from 0 to 1800; tiles
    // touching -1200 to 3000 are decoded.
    const double shownTop = -std::max(from, to) / scale;
    const double shownBottom = -std::min(from, to) / scale + length;
    for (Tile& tile : m_tiles) {
        if (!tile.bitmap) continue;
        const double bottom = tile.top + tile.size.height();
        const bool near =
            bottom >= shownTop - decodeMargin * length && tile.top <= shownBottom + decodeMargin * length;
        // A tile between the two margins keeps its state, so dragging back and forth does not
        // decode it repeatedly.
        const bool far =
            bottom < shownTop - releaseMargin * length || tile.top > shownBottom + releaseMargin * length;
        if (near && !tile.decoded) {
            QImage image = m_decoder ? m_decoder(tile.entry->image()) : tile.entry->image().decodeImage();
            if (image.isNull()) {
                showPlaceholder(tile);
                continue;
            }
            tile.bitmap->setBitmapData(std::move(image));
            tile.decoded = true;
        } else if (far && tile.decoded) {
            tile.bitmap->setBitmapData({});
            tile.decoded = false;
        }
    }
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
    // Turned by -90 degrees, the frame's x axis points up on the parent, so the origin goes down
    // by the full width to make the panel cover 0 to width.
    setPosition(m_topOffset, width);
    m_mask->graphics().clear();
    m_mask->graphics().beginFill(0x000000);
    m_mask->graphics().drawRect(0, 0, width, height);
    m_mask->graphics().endFill();
    m_icons->setScale(iconsScale());
    updateDecoded(m_icons->y(), m_shownPosition);
}

double AppsLobbyView::pointerAlongPanel(const platform::Event& event) const {
    const auto* pointer = dynamic_cast<const platform::MouseEvent*>(&event);
    // An event without a position counts as no movement.
    if (!pointer) return m_lastPointer;
    return globalToLocal(QPointF(pointer->stageX(), pointer->stageY())).y();
}

void AppsLobbyView::onPointerDown(const platform::Event& event) {
    m_lastPointer = pointerAlongPanel(event);
    // Counts from where the icons are now, which in mid-glide differs from m_shownPosition.
    m_dragPosition = m_icons->y();
    m_dragging = true;
}

void AppsLobbyView::onPointerMove(const platform::Event& event) {
    if (!m_dragging) return;
    const double pointer = pointerAlongPanel(event);
    // A pointer travel of 10 adds 20. The sum itself is not clamped, so travel past an end has to
    // be undone before the icons move again.
    m_dragPosition += 2 * (pointer - m_lastPointer);
    m_lastPointer = pointer;
    const double panelHeight = std::max(m_height, minimumSide);
    // Icons 2160 long at scale 0.5 in a panel of 600 give -480. Icons shorter than the panel give
    // 0, which keeps the lower bound from exceeding the upper one in clamp.
    const double lowest = std::min(0.0, -(m_iconsLength * iconsScale() - panelHeight));
    glideTo(static_cast<int>(std::clamp(m_dragPosition, lowest, 0.0)));
}

void AppsLobbyView::glideTo(int position) {
    m_shownPosition = position;
    // Decodes for both ends before the glide starts, so the icons at its target are ready when
    // they come into view.
    updateDecoded(m_icons->y(), position);
    platform::TweenVars glide;
    glide.y = position;
    glide.ease = QEasingCurve(QEasingCurve::OutCubic);
    glide.owner = this;
    // Icons left far behind by a long glide are let go once it ends.
    glide.onComplete = [this, position] { updateDecoded(position, position); };
    // A new tween of y replaces the running glide.
    platform::tweens().to(m_icons.get(), platform::durations::iconPanelGlide, std::move(glide));
}

}  // namespace launcher
