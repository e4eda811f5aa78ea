#include "platform/display/Bitmap.h"

#include <QPainter>

namespace platform {

Bitmap::Bitmap(QImage image, bool smoothing) : m_smoothing(smoothing) {
    setBitmapData(std::move(image));
}

void Bitmap::setBitmapData(QImage image) {
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_image = std::move(image);
    invalidate();
}

void Bitmap::setSmoothing(bool on) {
    m_smoothing = on;
    invalidate();
}

QRectF Bitmap::contentBounds() const {
    return m_image.isNull() ? QRectF() : QRectF(0, 0, m_image.width(), m_image.height());
}

bool Bitmap::hitContent(QPointF local) const {
    return contentBounds().contains(local);
}

void Bitmap::paintContent(QPainter& painter, const RenderContext&) const {
    if (m_image.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_smoothing);
    painter.drawImage(QPointF(0, 0), m_image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

}  // namespace platform
