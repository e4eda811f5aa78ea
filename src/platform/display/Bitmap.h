#pragma once

#include <QImage>
#include <QTransform>

#include "platform/display/DisplayObject.h"

namespace platform {

// A picture at its pixel size (one pixel per unit) from (0, 0). Not an event target: a hit on it
// targets its parent. With smoothing, scaled and turned drawing filters the pixels. Drawn scaled
// or turned, the picture is rendered once at that scale and rotation on the device and the
// rendering reused until either, or the picture, changes.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(QImage image = {}, bool smoothing = false);

    const QImage& bitmapData() const { return m_image; }
    void setBitmapData(QImage image);
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool on);

    bool isInteractive() const override { return false; }
    QRectF contentBounds() const override;
    bool hitContent(QPointF local) const override;
    void paintContent(QPainter& painter, const RenderContext& context) const override;
    void dropRenderCaches() const override;
    // How many times the picture was rendered at a scale of the device (for tests and benchmarks).
    quint64 scaledRenderings() const { return m_renderings; }

private:
    QImage m_image;
    bool m_smoothing;
    mutable QImage m_scaled;
    mutable QTransform m_scaledKey;  // the device transform it was rendered for, without the move
    mutable QPointF m_scaledOrigin;  // where its top-left lies from the device origin of the picture
    mutable bool m_scaledValid = false;
    mutable quint64 m_renderings = 0;
};

}  // namespace platform
