/*
 * Draws one SVG piece through a small cache of bitmaps, each made for one linear part (scale,
 * rotation, skew) of the painter's transform. The constructor parses the document and measures the
 * bounds, and both painting and hit testing give up early when either is unusable. Painting finds
 * or renders a matching bitmap and places it by the rounded translation, so a piece that only
 * moves is not rendered again. Hit testing renders a single pixel instead of reading that cache. A
 * registry of live pieces lets the static methods measure or empty the caches of them all.
 */
#include "platform/display/ArtPiece.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <set>

namespace platform {
namespace {

constexpr size_t kCachedScales = 4;
constexpr qint64 kMaxCachedPixels = 2048LL * 2048LL;

// The tolerance absorbs rounding noise in accumulated transforms: 1000 units from the origin, a
// coefficient off by 1e-5 shifts a point by only 0.01 pixel.
bool sameLinear(const QTransform& a, const QTransform& b) {
    auto near = [](double p, double q) { return std::abs(p - q) < 1e-5; };
    return near(a.m11(), b.m11()) && near(a.m12(), b.m12()) && near(a.m21(), b.m21()) &&
           near(a.m22(), b.m22());
}

// Pieces are made and painted on the display's thread only. Never destroyed: the art library's
// pieces go at exit, after any static made when the first piece was.
std::set<const ArtPiece*>& livePieces() {
    static auto* pieces = new std::set<const ArtPiece*>;
    return *pieces;
}

}  // namespace

ArtPiece::ArtPiece(const QByteArray& svg, double margin) : m_renderer(svg) {
    livePieces().insert(this);
    m_valid = m_renderer.isValid();
    if (!m_valid) return;
    m_viewBox = m_renderer.viewBoxF();
    QRectF b = m_renderer.boundsOnElement(QStringLiteral("__piece"));
    // A null rect stays null, since widening it would give a piece without content an area to
    // paint. A flat horizontal line is not null, and a positive margin gives it the height that
    // paint() requires.
    if (!b.isNull()) b.adjust(-margin, -margin, margin, margin);
    m_bounds = b;
}

void ArtPiece::paint(QPainter& painter, const RenderContext&) const {
    if (!m_valid || m_bounds.isEmpty()) return;
    const QTransform world = painter.worldTransform();
    const QTransform linear(world.m11(), world.m12(), world.m21(), world.m22(), 0, 0);
    auto it = std::find_if(m_cache.begin(), m_cache.end(),
                           [&](const Cached& c) { return sameLinear(c.linear, linear); });
    if (it == m_cache.end()) {
        // The extra pixel on each side leaves room for antialiased edges. Bounds of 10 x 10 at
        // scale 1.5 give 15 x 15, grown to 17 x 17 with its origin at (-1, -1).
        const QRect r = linear.mapRect(m_bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
        if (qint64(r.width()) * r.height() > kMaxCachedPixels) {
            m_renderer.render(&painter, m_viewBox);
            return;
        }
        Cached c;
        c.linear = linear;
        c.origin = r.topLeft();
        c.image = QImage(r.size(), QImage::Format_ARGB32_Premultiplied);
        c.image.fill(0);
        QPainter p(&c.image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Shifts the drawing so that the top-left of r falls on image pixel (0, 0).
        p.setTransform(linear * QTransform::fromTranslate(-r.x(), -r.y()));
        m_renderer.render(&p, m_viewBox);
        p.end();
        // Evicts the least recently used bitmap before adding, so a piece holds at most
        // kCachedScales of them. The erase invalidates iterators, which is why it is set again
        // after the push.
        if (m_cache.size() >= kCachedScales)
            m_cache.erase(
                std::min_element(m_cache.begin(), m_cache.end(),
                                 [](const Cached& a, const Cached& b) { return a.lastUse < b.lastUse; }));
        m_cache.push_back(std::move(c));
        it = m_cache.end() - 1;
    }
    it->lastUse = ++m_uses;
    // Scale and rotation are already in the bitmap, so it is drawn without a transform and on
    // whole device pixels.
    painter.setWorldTransform(QTransform());
    painter.drawImage(
        QPointF(std::round(world.dx()) + it->origin.x(), std::round(world.dy()) + it->origin.y()), it->image);
    painter.setWorldTransform(world);
}

qint64 ArtPiece::cachedBytesOfAll() {
    qint64 bytes = 0;
    for (const ArtPiece* piece : livePieces())
        for (const Cached& c : piece->m_cache) bytes += c.image.sizeInBytes();
    return bytes;
}

void ArtPiece::dropAllCaches() {
    for (const ArtPiece* piece : livePieces()) piece->m_cache = {};
}

ArtPiece::~ArtPiece() {
    livePieces().erase(this);
}

bool ArtPiece::hit(QPointF local) const {
    if (!m_valid || !m_bounds.contains(local)) return false;
    // A resting pointer asks for the same point every frame: the answer is drawn once.
    if (m_lastHit && m_lastHit->first == local) return m_lastHit->second;
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(0);
    QPainter p(&pixel);
    // Puts the point at the centre of the only pixel, at scale 1: local (12, 7) is moved by
    // (-11.5, -6.5) to (0.5, 0.5).
    p.setTransform(QTransform::fromTranslate(-local.x() + 0.5, -local.y() + 0.5));
    m_renderer.render(&p, m_viewBox);
    p.end();
    const bool painted = qAlpha(pixel.pixel(0, 0)) > 0;
    m_lastHit = std::make_pair(local, painted);
    return painted;
}

}  // namespace platform
