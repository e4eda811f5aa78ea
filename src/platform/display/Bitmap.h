#pragma once

#include <QImage>

#include "platform/display/DisplayObject.h"

namespace platform {

// A picture at its pixel size (one pixel per unit) from (0, 0). Not an event target: a hit on it
// targets its parent. With smoothing, scaled and turned drawing filters the pixels.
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

private:
    QImage m_image;
    bool m_smoothing;
};

}  // namespace platform
