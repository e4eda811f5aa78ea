#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

// Vector drawing without children. Not an event target: a hit on it targets its parent.
class Shape : public DisplayObject {
public:
    Shape() : m_graphics([this] { invalidate(); }) {}

    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    bool isInteractive() const override { return false; }
    QRectF contentBounds() const override { return m_graphics.bounds(); }
    bool hitContent(QPointF local) const override { return m_graphics.hit(local); }
    std::optional<QPainterPath> contentArea() const override { return m_graphics.fillArea(); }
    void paintContent(QPainter& painter, const RenderContext&) const override { m_graphics.paint(painter); }

private:
    Graphics m_graphics;
};

}  // namespace platform
