#pragma once

#include <QtCore/qnamespace.h>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <memory>
#include <optional>

#include "platform/EventDispatcher.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Filters.h"

class QPainter;

namespace platform {

class DisplayObjectContainer;
class Stage;
class RenderContext;
struct LayerCache;

// One node of the display tree: position, scale, rotation, alpha, visibility, name, filters,
// mask, colour transform, nine-slice grid, and the event target for pointer and tree events.
//
// Ownership: display objects are shared. Create them with std::make_shared; a container holds
// its children by std::shared_ptr, and so may any view that keeps a part to add again later.
// Removing a child never deletes it: it lives while anyone holds it, like a collected object.
// parent(), stage(), getChildAt() and getChildByName() return plain pointers that own nothing;
// keep shared() if you keep the object. Destroying a container detaches its children quietly
// (no events). During an event dispatched on an object, the object and its ancestors are kept
// alive, so a listener may remove its own target from the display.
//
// Listeners that an object registers on *other* objects (usually the stage) must be removed in its
// destructor with removeEventListeners(this); the dispatcher cannot know that the key died.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // --- Identity and tree
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    DisplayObjectContainer* parent() const { return m_parent; }
    // The stage this object stands on, or nullptr.
    Stage* stage() const;
    // The topmost ancestor (the stage when on stage, otherwise the top of a detached tree).
    const DisplayObject* root() const;
    // A shared handle to this object; empty when it is not held by a shared_ptr.
    std::shared_ptr<DisplayObject> shared() { return weak_from_this().lock(); }
    // Expires when the object is destroyed (also for objects not held by a shared_ptr).
    std::weak_ptr<const void> lifeToken() const { return m_life; }
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    const DisplayObjectContainer* asContainer() const {
        return const_cast<DisplayObject*>(this)->asContainer();
    }

    // --- Transform (rotation in degrees, clockwise; applied as scale, then rotate, then move)
    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScaleX(double s);
    void setScaleY(double s);
    void setScale(double s);  // both
    double rotation() const { return m_rotation; }
    void setRotation(double degrees);
    // Width and height of the bounds in the parent's space; the setters change the scale so that
    // the bounds take that size (taking rotation into account). An empty object ignores them.
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);
    // Local to parent. setMatrix keeps position, scale and rotation (any skew is dropped).
    const QTransform& matrix() const;
    void setMatrix(const QTransform& m);
    // Local to the root's space (the stage's when on stage).
    QTransform concatenatedMatrix() const;
    QPointF localToGlobal(QPointF local) const;
    QPointF globalToLocal(QPointF global) const;
    // Bounds of this object and its children (outlines drawn at alpha 0 and hidden children
    // count) in target's space; nullptr means the object's own space.
    QRectF getBounds(const DisplayObject* targetSpace) const;
    // The pointer's position in this object's space (the last position the stage saw).
    double mouseX() const;
    double mouseY() const;

    // --- Appearance
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    const ColorTransform& colorTransform() const { return m_colorTransform; }
    void setColorTransform(const ColorTransform& t);
    const FilterList& filters() const { return m_filters; }
    void setFilters(FilterList filters);
    // Another display object whose shape clips this one (on the display or not; when not on the
    // display it is placed in this object's parent space). The mask itself is not drawn.
    DisplayObject* mask() const { return m_mask.get(); }
    void setMask(std::shared_ptr<DisplayObject> mask);
    void setMask(DisplayObject* mask);  // must be shared-owned, or nullptr to clear
    // Nine-slice grid in local coordinates: when scaled, the corners keep their size, the edges
    // stretch along one axis and the centre along both. Applies to the whole subtree.
    const std::optional<QRectF>& scale9Grid() const { return m_scale9; }
    void setScale9Grid(std::optional<QRectF> grid);
    // Draws the subtree from a cached bitmap while nothing in it changes.
    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    void setCacheAsBitmap(bool on);

    // --- Pointer input
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool on) { m_mouseEnabled = on; }
    bool doubleClickEnabled() const { return m_doubleClickEnabled; }
    void setDoubleClickEnabled(bool on) { m_doubleClickEnabled = on; }
    // Shapes and bitmaps are not event targets: a hit on them targets their parent.
    virtual bool isInteractive() const { return true; }
    // The pointer's look over this object; the first one other than the arrow on the way from the
    // target up to the stage wins.
    virtual Qt::CursorShape pointerCursor() const { return Qt::ArrowCursor; }
    // (x, y) in stage coordinates. Without shapeFlag the bounds are tested, with it the drawn shape.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    // Whether the two objects' bounds overlap, in stage coordinates.
    bool hitTestObject(const DisplayObject* other) const;

    // --- Events: as EventDispatcher, and "enterFrame" reaches every object listening for it.
    // Dispatching keeps this object and its ancestors alive until the dispatch returns.
    void addEventListener(const QString& type, ListenerKey key, Listener listener);
    void dispatchEvent(Event& event);
    void dispatchEvent(const QString& type, const QVariant& data = {});

    // --- Renderer and stage support
    // Changes whenever anything drawn by this object or its subtree changes.
    quint64 revision() const { return m_revision; }
    // Own drawing (no children), in local coordinates; an empty rect when there is none.
    virtual QRectF contentBounds() const { return {}; }
    // The own drawing as a filled area (for masks): empty when there is none, nullopt when it is
    // not vector drawing (art, text, bitmaps).
    virtual std::optional<QPainterPath> contentArea() const;
    // Whether the own drawing covers the local point.
    virtual bool hitContent(QPointF /*local*/) const { return false; }
    // Draws the own drawing with the painter's current transform and opacity.
    virtual void paintContent(QPainter& /*painter*/, const RenderContext& /*context*/) const {}
    bool isMaskOfAnother() const { return m_maskOwner != nullptr; }
    // The object this one is the mask of, or nullptr.
    DisplayObject* maskOwner() const { return m_maskOwner; }
    LayerCache& layerCache() const;
    // Lets go of the images rendered for the object itself (cached layers, scaled copies); they
    // are made again when it is next drawn. Called for a subtree that leaves the stage.
    virtual void dropRenderCaches() const;
    // Where the subtree draws (kept by PaintedArea and the stage's RepaintTracker).
    struct AreaCache {
        QRectF local;       // in the object's own space
        double spread = 0;  // filters' spread beyond it, in stage units
        quint64 revision = ~0ULL;
        QRectF shown;  // stage area at the stage's last repaint; null when not drawn
    };
    AreaCache& areaCache() const { return m_area; }

protected:
    EventDispatcher* eventParent() const override;
    // Own drawing changed: redraw this object and everything that caches it.
    void invalidate();
    // Only the placement changed: ancestors redraw, own caches stay.
    void invalidatePlacement();

private:
    friend class DisplayObjectContainer;
    QRectF boundsWith(const QTransform& toSpace) const;
    // This object and its ancestors: whatever caches them is out of date.
    void bumpRevision();
    // Tells the stage (if on one) that the object's area must be drawn again.
    void noteRepaint();
    void setParentInternal(DisplayObjectContainer* parent) { m_parent = parent; }

    QString m_name;
    DisplayObjectContainer* m_parent = nullptr;
    double m_x = 0;
    double m_y = 0;
    double m_scaleX = 1;
    double m_scaleY = 1;
    double m_rotation = 0;
    double m_alpha = 1;
    bool m_visible = true;
    bool m_mouseEnabled = true;
    bool m_doubleClickEnabled = false;
    bool m_cacheAsBitmap = false;
    ColorTransform m_colorTransform;
    FilterList m_filters;
    std::shared_ptr<DisplayObject> m_mask;
    DisplayObject* m_maskOwner = nullptr;
    std::optional<QRectF> m_scale9;
    mutable QTransform m_matrix;
    mutable bool m_matrixDirty = false;
    quint64 m_revision = 0;
    mutable std::unique_ptr<LayerCache> m_layer;
    mutable AreaCache m_area;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

}  // namespace platform
