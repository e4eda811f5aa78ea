/*
 * Draws a picture either straight from its pixels or from one kept rendering at the current scale
 * and rotation. A new picture, a change of smoothing or a dropped cache marks that rendering
 * stale, and the next paint that needs it makes it again. Only one is kept, so painting the same
 * object at two alternating scales renders it every time.
 */
#include "platform/display/Bitmap.h"

#include <QPainter>

#include <cmath>

namespace platform {
namespace {

// Larger renderings are not kept: such a picture is drawn straight from its pixels.
constexpr qint64 kMaxScaledPixels = 4096LL * 4096LL;

bool near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

bool sameLinear(const QTransform& a, const QTransform& b) {
    return near(a.m11(), b.m11()) && near(a.m12(), b.m12()) && near(a.m21(), b.m21()) &&
           near(a.m22(), b.m22());
}

}  // namespace

Bitmap::Bitmap(QImage image, bool smoothing) : m_smoothing(smoothing) {
    setBitmapData(std::move(image));
}

void Bitmap::setBitmapData(QImage image) {
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_image = std::move(image);
    m_scaledValid = false;
    m_scaled = QImage();
    invalidate();
}

void Bitmap::setSmoothing(bool on) {
    m_smoothing = on;
    m_scaledValid = false;
    invalidate();
}

QRectF Bitmap::contentBounds() const {
    return m_image.isNull() ? QRectF() : QRectF(0, 0, m_image.width(), m_image.height());
}

// The whole rectangle counts, transparent pixels included.
bool Bitmap::hitContent(QPointF local) const {
    return contentBounds().contains(local);
}

void Bitmap::paintContent(QPainter& painter, const RenderContext&) const {
    if (m_image.isNull()) return;
    const QTransform world = painter.worldTransform();
    const QTransform linear(world.m11(), world.m12(), world.m21(), world.m22(), 0, 0);
    // Unscaled and on whole pixels, the picture needs no rendering. At x = 10.5 it takes the
    // cached path instead, which rounds the position to 11.
    const bool plain = linear.isIdentity() && near(world.dx(), std::round(world.dx())) &&
                       near(world.dy(), std::round(world.dy()));
    const QRectF device = linear.mapRect(contentBounds());
    // The product is taken in 64 bits to avoid overflow. A 3000 x 2000 picture at scale 2 needs 24
    // million pixels, above the limit of about 16.8 million, so it is drawn directly.
    if (plain || qint64(std::ceil(device.width())) * qint64(std::ceil(device.height())) > kMaxScaledPixels) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_smoothing);
        painter.drawImage(QPointF(0, 0), m_image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        return;
    }
    // Scaling a large picture on every frame costs far more than drawing it once at that scale.
    if (!m_scaledValid || !sameLinear(m_scaledKey, linear)) {
        // The rect encloses the turned picture, and the corners it leaves uncovered stay
        // transparent. A 100 x 100 picture turned by 45 degrees gets a 142 x 142 image with its
        // origin at (-71, 0).
        const QRect r = device.toAlignedRect();
        m_scaled = QImage(r.size(), QImage::Format_ARGB32_Premultiplied);
        m_scaled.fill(0);
        QPainter p(&m_scaled);
        p.setRenderHint(QPainter::SmoothPixmapTransform, m_smoothing);
        p.setRenderHint(QPainter::Antialiasing, m_smoothing);
        p.setTransform(linear * QTransform::fromTranslate(-r.x(), -r.y()));
        p.drawImage(QPointF(0, 0), m_image);
        p.end();
        m_scaledKey = linear;
        m_scaledOrigin = r.topLeft();
        m_scaledValid = true;
        ++m_renderings;
    }
    // The rendering already holds scale and rotation; only the rounded move is added, so moving
    // the picture reuses it.
    painter.setWorldTransform(QTransform());
    painter.drawImage(
        QPointF(std::round(world.dx()) + m_scaledOrigin.x(), std::round(world.dy()) + m_scaledOrigin.y()),
        m_scaled);
    painter.setWorldTransform(world);
}

void Bitmap::dropRenderCaches() const {
    DisplayObject::dropRenderCaches();
    m_scaled = QImage();
    m_scaledValid = false;
}

}  // namespace platform
