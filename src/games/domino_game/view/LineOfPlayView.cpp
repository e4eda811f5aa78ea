/*
 * Turns the geometry engine's list of line elements into sprites inside two nested layers and
 * eases the outer layer to the engine's position. A layout pass empties the stone layer, refills
 * it in the engine's order while reusing stone sprites found by pip key, then drops the kept
 * sprites that the pass did not lay. A change to the geometry therefore shows only after another
 * pass. During the ease, the gap between shown and laid position can be read for hit tests.
 */
#include "games/domino_game/view/LineOfPlayView.h"

#include <QSet>

#include "games/domino_game/game/geometry/LineGeometry.h"
#include "games/domino_game/view/DominoStone.h"
#include "games/domino_game/view/HighlightPlace.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tweens.h"

namespace dom {

LineOfPlayView::LineOfPlayView(const void* tweenOwner)
    : m_tweenOwner(tweenOwner),
      m_zoom(std::make_shared<platform::Sprite>()), m_stones(std::make_shared<platform::Sprite>()) {
    m_zoom->addChild(m_stones);
    addChild(m_zoom);
}

LineOfPlayView::~LineOfPlayView() = default;

DominoStone* LineOfPlayView::stone(const QString& pipKey) const {
    const auto it = m_stoneSprites.constFind(pipKey);
    return it == m_stoneSprites.constEnd() ? nullptr : it->get();
}

std::shared_ptr<DominoStone> LineOfPlayView::stoneFor(const LineElement& e) {
    auto& sprite = m_stoneSprites[e.name];
    // A new key yields an empty pointer here, and a known key may now carry a different record.
    // Both cases build a fresh sprite, so a matching name alone is not enough for reuse.
    if (!sprite || sprite->stoneVO() != e.record) {
        sprite = std::make_shared<DominoStone>(
            e.record, e.isSpinner() ? DominoStone::SPINNER_STYLE : DominoStone::ORDINARY_STYLE);
        sprite->setName(e.name);
    } else {
        // The spinner may be named after it was laid; a fresh face undoes any mirroring.
        sprite->setStyle(e.isSpinner() ? DominoStone::SPINNER_STYLE : DominoStone::ORDINARY_STYLE);
    }
    sprite->setFlip(e.flipped);
    if (e.mirrored) sprite->mirrorFace();
    return sprite;
}

void LineOfPlayView::layOut(const LineGeometry& geometry) {
    // Emptying the layer does not destroy the stones, because m_stoneSprites still holds them;
    // adding them again in element order sets the drawing order.
    m_stones->removeChildren();
    m_markers.clear();
    QSet<QString> laid;
    for (const LineElement& e : geometry.elements()) {
        std::shared_ptr<platform::Sprite> sprite;
        if (e.isMarker()) {
            auto marker = std::make_shared<HighlightPlace>();
            marker->setName(e.name);
            marker->position = e.side;
            marker->orientation = e.axis;
            marker->setStoneVO(e.record);
            m_markers.push_back(marker);
            sprite = marker;
        } else {
            if (!e.record) continue;
            laid.insert(e.name);
            sprite = stoneFor(e);
        }
        const QPointF origin = e.origin();
        sprite->setRotation(e.rotation);
        sprite->setPosition(origin.x(), origin.y());
        m_stones->addChild(sprite);
    }
    for (auto it = m_stoneSprites.begin(); it != m_stoneSprites.end();) {
        if (laid.contains(it.key()))
            ++it;
        else
            it = m_stoneSprites.erase(it);
    }
    const QPointF layer = geometry.stoneLayerPos();
    m_stones->setPosition(layer.x(), layer.y());
    m_zoom->setScale(geometry.zoomScale());
    const QPointF zoom = geometry.zoomPos();
    const bool moving = platform::tweens().isTweening(m_zoom.get());
    // During an ease the current position is just a point on the way, so the new position is
    // compared with the target instead. Without this check, repeated passes would keep restarting
    // the half-second ease.
    if (moving ? zoom == m_zoomTarget : zoom == QPointF(m_zoom->x(), m_zoom->y())) return;
    m_zoomTarget = zoom;
    platform::TweenVars vars;
    vars.x = zoom.x();
    vars.y = zoom.y();
    vars.ease = QEasingCurve(QEasingCurve::OutCirc);
    vars.owner = m_tweenOwner;
    platform::tweens().to(m_zoom.get(), kFitSeconds, vars);
}

// With the layer shown at x 80 and easing to 100 this gives 20, which a caller adds to on-screen
// bounds to compare them with the laid line. At rest it is zero.
QPointF LineOfPlayView::shownZoomOffset() const {
    if (!platform::tweens().isTweening(m_zoom.get())) return {};
    return m_zoomTarget - QPointF(m_zoom->x(), m_zoom->y());
}

void LineOfPlayView::clear() {
    m_stones->removeChildren();
    m_stoneSprites.clear();
    m_markers.clear();
}

}  // namespace dom
