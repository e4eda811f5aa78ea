/*
 * Keeps a row of stones on top of a frame and sizes that frame to the row. Stones are placed by
 * their index when appended, and the widths and centring come from RackGeometry in a separate
 * refit. Adding or removing stones does not refit by itself, so callers do that after changing the
 * row.
 */
#include "games/domino_game/view/StoneRack.h"

#include "games/domino_game/game/geometry/RackGeometry.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/MovieClip.h"

#include <algorithm>

namespace dom {

StoneRack::StoneRack(const QString& frameSymbol, const QString& stretchPart, std::optional<QRectF> centreGrid)
    : m_frame(platform::art().create(frameSymbol)), m_row(std::make_shared<platform::Sprite>()) {
    addChild(m_frame);
    addChild(m_row);
    // Points into the frame's art, which m_frame keeps alive; when it is null the whole frame is
    // resized instead.
    m_stretch = stretchPart.isEmpty() ? nullptr : m_frame->getChildByName(stretchPart);
    if (m_stretch && centreGrid) m_stretch->setScale9Grid(centreGrid);
}

StoneRack::~StoneRack() = default;

double StoneRack::frameWidth() const {
    return m_frame->width();
}

double StoneRack::frameHeight() const {
    return m_frame->height();
}

void StoneRack::placeRow(double x, double backHeight) {
    m_row->setPosition(x, RackGeometry::rowY(0, frameHeight(), backHeight));
}

void StoneRack::append(std::shared_ptr<platform::DisplayObject> stone, double gap) {
    if (!stone) return;
    const int index = count();
    const double w = stone->width();
    // Assumes stones of equal width: with width 60 and gap 3.5, the third stone has index 2 and
    // lands at x 127.
    stone->setPosition(index * (w + gap), 0);
    m_row->addChild(std::move(stone));
}

void StoneRack::removeLast() {
    if (count() > 0) m_row->removeChildAt(count() - 1);
}

// A stone that sits in another container, or in none, is left alone.
void StoneRack::remove(platform::DisplayObject* stone) {
    if (stone && stone->parent() == m_row.get()) m_row->removeChild(stone);
}

void StoneRack::clear() {
    // Last first, as the module always empties containers.
    while (count() > 0) m_row->removeChildAt(count() - 1);
}

int StoneRack::count() const {
    return m_row->numChildren();
}

platform::DisplayObject* StoneRack::at(int index) const {
    return m_row->getChildAt(index);
}

platform::DisplayObject* StoneRack::byName(const QString& name) const {
    return m_row->getChildByName(name);
}

void StoneRack::setFrameWidth(double w) {
    if (m_stretch) {
        // Only the stretching part widens; the rest of the art keeps its size.
        const double rest = frameWidth() - m_stretch->width();
        // If the frame is 680 wide and the stretching part 650, the rest is 30, so a wanted width
        // of 800 sets the part to 770. A width below the rest stops at 0 instead of going
        // negative.
        m_stretch->setWidth(std::max(0.0, w - rest));
    } else {
        m_frame->setWidth(w);
    }
}

// The fit depends on the current stone count. It changes widths and x positions, while the
// vertical placing stays as it was.
void StoneRack::refit(const RackGeometry& geometry, double stoneWidth, const QRectF& area) {
    const RackGeometry::Fit fit = geometry.refit(count(), stoneWidth, area);
    setFrameWidth(fit.frameWidth);
    m_row->setX(fit.rowX);
    setX(fit.containerX);
}

}  // namespace dom
