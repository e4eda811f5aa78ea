/*
 * Combines vector graphics and optional shared art into one sprite's content for bounds, hits and
 * painting, and passes drag requests to the stage the sprite is on.
 */
#include "platform/display/Sprite.h"

#include "platform/Trace.h"
#include "platform/display/ArtPiece.h"
#include "platform/display/Stage.h"

namespace platform {

Sprite::Sprite() : m_graphics([this] { invalidate(); }) {}

Sprite::~Sprite() = default;

void Sprite::startDrag(bool lockCenter, std::optional<QRectF> bounds) {
    Stage* s = stage();
    if (!s) {
        trace("display", QStringLiteral("startDrag of \"%1\" ignored: not on the stage").arg(name()));
        return;
    }
    s->beginDrag(this, lockCenter, bounds);
}

void Sprite::stopDrag() {
    if (Stage* s = stage()) s->endDrag(this);
}

void Sprite::setArt(std::shared_ptr<const ArtPiece> art) {
    m_art = std::move(art);
    invalidate();
}

QRectF Sprite::contentBounds() const {
    QRectF r = m_graphics.bounds();
    // Graphics spanning x 0 to 10 and art spanning 5 to 20 give 0 to 20; with null graphics bounds
    // the art's stand alone.
    if (m_art) r = r.isNull() ? m_art->bounds() : r.united(m_art->bounds());
    return r;
}

bool Sprite::hitContent(QPointF local) const {
    return m_graphics.hit(local) || (m_art && m_art->hit(local));
}

std::optional<QPainterPath> Sprite::contentArea() const {
    // Art gives no path here, so having it rules out a vector area even when the graphics have
    // fills.
    if (m_art) return std::nullopt;
    return m_graphics.fillArea();
}

void Sprite::paintContent(QPainter& painter, const RenderContext& context) const {
    if (m_art) m_art->paint(painter, context);
    m_graphics.paint(painter);
}

}  // namespace platform
