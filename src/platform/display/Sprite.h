#pragma once

#include <QRectF>

#include <memory>
#include <optional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

class ArtPiece;

// A container with its own vector drawing (graphics()), drawn below its children, and the pointer
// flags of a button-like object. Artwork from the ArtLibrary is drawn below the graphics.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;

    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    // With buttonMode on, the pointer shows a hand over this sprite (unless useHandCursor is off).
    bool buttonMode() const { return m_buttonMode; }
    void setButtonMode(bool on) { m_buttonMode = on; }
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool on) { m_useHandCursor = on; }

    // Moves the sprite with the pointer until stopDrag. Without lockCenter the sprite keeps its
    // offset from the pointer; bounds (in the parent's space) limit its x and y. Only one object
    // drags at a time; a sprite off the stage does not drag.
    void startDrag(bool lockCenter = false, std::optional<QRectF> bounds = std::nullopt);
    void stopDrag();

    // Editor-made art drawn as this sprite's own content (set by the ArtLibrary).
    void setArt(std::shared_ptr<const ArtPiece> art);
    const ArtPiece* art() const { return m_art.get(); }

    QRectF contentBounds() const override;
    bool hitContent(QPointF local) const override;
    std::optional<QPainterPath> contentArea() const override;
    void paintContent(QPainter& painter, const RenderContext& context) const override;
    Qt::CursorShape pointerCursor() const override {
        return m_buttonMode && m_useHandCursor ? Qt::PointingHandCursor : Qt::ArrowCursor;
    }

private:
    Graphics m_graphics;
    std::shared_ptr<const ArtPiece> m_art;
    bool m_buttonMode = false;
    bool m_useHandCursor = true;
};

}  // namespace platform
