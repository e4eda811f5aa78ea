/*
 * Holds the placement, appearance and change tracking of a display tree's nodes. Setters store a
 * value and then invalidate either the drawing, which stamps the object and its ancestors with a
 * new revision, or only the placement, which stamps the ancestors alone; both report the area to
 * the stage if there is one. Geometry queries rest on a local matrix rebuilt on demand and
 * multiplied up the parent chain. Mask and owner point at each other, so changes inside a mask
 * also reach what it clips. Objects listening for enterFrame share one frame clock subscription.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/DisplayError.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EventTypes.h"
#include "platform/display/FrameClock.h"
#include "platform/display/HitTest.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

namespace platform {
namespace {

// Shared by all objects and only ever rising, so a later change gets a higher number than any
// earlier one, wherever in the tree it happens.
quint64 g_revision = 0;

// Every object listening for "enterFrame", on the display or not, gets it once per frame.
class EnterFrameBroadcast {
public:
    static EnterFrameBroadcast& instance() {
        static EnterFrameBroadcast b;
        return b;
    }

    void add(DisplayObject* object) {
        // The address alone does not identify an object: a new one may be allocated where a
        // destroyed one stood. An expired entry is therefore no match, and the new object gets its
        // own.
        for (const auto& e : m_objects)
            if (e.object == object && !e.life.expired()) {
                FrameClock::instance().wake();
                return;
            }
        m_objects.push_back({object, object->lifeToken()});
        FrameClock::instance().wake();
        if (m_subscription == 0)
            m_subscription =
                FrameClock::instance().subscribe(FrameClock::Phase::Scripts, [this] { frame(); });
    }

private:
    // Holds a life token instead of a shared_ptr, so being listed does not keep an object alive,
    // and objects not held by a shared_ptr can be listed too.
    struct Entry {
        DisplayObject* object;
        std::weak_ptr<const void> life;
    };

    void frame() {
        // Entries are removed here and not when a listener is. Expiry is tested first because the
        // pointer of an expired entry must not be followed.
        std::erase_if(m_objects, [](const Entry& e) {
            return e.life.expired() || !e.object->hasEventListener(eventTypes::enterFrame);
        });
        // Listeners may call add() and so grow m_objects during the loop. Iterating over a copy
        // keeps that valid; an object added now gets its first event in the next frame.
        const std::vector<Entry> snapshot = m_objects;
        for (const auto& e : snapshot) {
            // A listener earlier in this same pass may have destroyed the object.
            if (e.life.expired()) continue;
            e.object->dispatchEvent(eventTypes::enterFrame);
        }
        // Clearing the id lets the next add() subscribe again.
        if (m_objects.empty() && m_subscription != 0) {
            FrameClock::instance().unsubscribe(m_subscription);
            m_subscription = 0;
        }
    }

    std::vector<Entry> m_objects;
    FrameClock::SubscriptionId m_subscription = 0;
};

}  // namespace

DisplayObject::DisplayObject() : m_revision(++g_revision) {}

DisplayObject::~DisplayObject() {
    // The mask may outlive its owner when others hold it, and its back pointer is a plain one.
    if (m_mask) m_mask->m_maskOwner = nullptr;
}

Stage* DisplayObject::stage() const {
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root()));
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* node = this;
    while (node->m_parent) node = node->m_parent;
    return node;
}

void DisplayObject::setX(double x) {
    if (m_x == x) return;
    m_x = x;
    m_matrixDirty = true;
    invalidatePlacement();
}

void DisplayObject::setY(double y) {
    if (m_y == y) return;
    m_y = y;
    m_matrixDirty = true;
    invalidatePlacement();
}

void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void DisplayObject::setScaleX(double s) {
    if (m_scaleX == s) return;
    m_scaleX = s;
    m_matrixDirty = true;
    invalidatePlacement();
}

void DisplayObject::setScaleY(double s) {
    if (m_scaleY == s) return;
    m_scaleY = s;
    m_matrixDirty = true;
    invalidatePlacement();
}

void DisplayObject::setScale(double s) {
    setScaleX(s);
    setScaleY(s);
}

void DisplayObject::setRotation(double degrees) {
    // Kept in -180..180 like the classic display list.
    double r = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input, so one correction is enough: 270 becomes -90, and -450
    // becomes -90 without one.
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    if (m_rotation == r) return;
    m_rotation = r;
    m_matrixDirty = true;
    invalidatePlacement();
}

const QTransform& DisplayObject::matrix() const {
    if (m_matrixDirty) {
        QTransform m;
        // Each QTransform call is applied before the ones already made, so points are scaled first
        // and moved last. With scale 2, rotation 90 and position (10, 0), the point (1, 0) goes to
        // (2, 0), then (0, 2), then (10, 2).
        m.translate(m_x, m_y);
        m.rotate(m_rotation);
        m.scale(m_scaleX, m_scaleY);
        m_matrix = m;
        m_matrixDirty = false;
    }
    return m_matrix;
}

void DisplayObject::setMatrix(const QTransform& m) {
    // scaleX comes out as a length and is never negative; a mirroring shows in the sign of the
    // determinant and goes into scaleY. A matrix flipped along x thus becomes scaleY -1 with
    // rotation 180, which draws the same.
    const double sx = std::hypot(m.m11(), m.m12());
    const double det = m.m11() * m.m22() - m.m12() * m.m21();
    // With a zero x axis there is nothing to divide by, so the length of the y axis is used and
    // the rotation becomes 0.
    const double sy = sx == 0 ? std::hypot(m.m21(), m.m22()) : det / sx;
    m_x = m.dx();
    m_y = m.dy();
    m_scaleX = sx;
    m_scaleY = sy;
    m_rotation = sx == 0 ? 0 : std::atan2(m.m12(), m.m11()) * 180.0 / std::numbers::pi;
    m_matrixDirty = true;
    invalidatePlacement();
}

QTransform DisplayObject::concatenatedMatrix() const {
    QTransform m = matrix();
    // Qt applies the left factor first, so each parent is multiplied on the right.
    for (const DisplayObject* p = m_parent; p; p = p->m_parent) m = m * p->matrix();
    return m;
}

QPointF DisplayObject::localToGlobal(QPointF local) const {
    return concatenatedMatrix().map(local);
}

QPointF DisplayObject::globalToLocal(QPointF global) const {
    bool invertible = false;
    const QTransform inverse = concatenatedMatrix().inverted(&invertible);
    // An object or ancestor scaled to 0 has no inverse; the result is then (0, 0).
    return invertible ? inverse.map(global) : QPointF();
}

// Carries the transform down and maps each object's own rect directly into the target space.
// Mapping an already united rect instead would give looser bounds for turned children.
QRectF DisplayObject::boundsWith(const QTransform& toSpace) const {
    QRectF r;
    const QRectF own = contentBounds();
    if (!own.isNull()) r = toSpace.mapRect(own);
    if (const auto* c = asContainer()) {
        for (const auto& child : c->children()) {
            const QRectF b = child->boundsWith(child->matrix() * toSpace);
            if (b.isNull()) continue;
            r = r.isNull() ? b : r.united(b);
        }
    }
    return r;
}

QRectF DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    if (!targetSpace || targetSpace == this) return boundsWith(QTransform());
    // Needs no inverse, so it also works when the parent is scaled to 0.
    if (targetSpace == m_parent) return boundsWith(matrix());
    bool invertible = false;
    // Goes up to the root and back down to the target, so both must stand in the same tree. If the
    // target's matrix has no inverse, the bounds are returned in this object's own space.
    const QTransform toTarget =
        concatenatedMatrix() * targetSpace->concatenatedMatrix().inverted(&invertible);
    return boundsWith(invertible ? toTarget : QTransform());
}

double DisplayObject::width() const {
    return boundsWith(matrix()).width();
}

double DisplayObject::height() const {
    return boundsWith(matrix()).height();
}

namespace {

// The scales that give the bounds a new width (or height) in the parent's space, for an object
// turned by `rotation`: the axis closer to the parent's x axis takes most of the change.
std::pair<double, double> scalesForSize(double localW, double localH, double rotationDeg, double targetScaleX,
                                        double targetScaleY, bool forWidth) {
    // Works with magnitudes only and needs both local sizes above 0. At rotation 0, a new width
    // changes scaleX alone. At 90 degrees the axes trade places: for a 100 x 50 object at scale 1
    // and a width of 200, targetScaleX is 2 and ratio 0.5, which gives scaleX 1 and scaleY 4, and
    // 50 * 4 is 200.
    const double a = rotationDeg * std::numbers::pi / 180.0;
    const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    const double ratio = forWidth ? localH / localW : localW / localH;
    const double d = (c + ratio * s) * (ratio * c + s);
    if (forWidth)
        return {ratio * (c * targetScaleX + s * targetScaleY) / d,
                (s * targetScaleX + ratio * c * targetScaleY) / d};
    return {(s * targetScaleY + ratio * c * targetScaleX) / d,
            ratio * (c * targetScaleY + s * targetScaleX) / d};
}

double withSign(double magnitude, double like) {
    return like < 0 ? -magnitude : magnitude;
}

}  // namespace

void DisplayObject::setWidth(double w) {
    const QRectF local = getBounds(this);
    if (local.width() <= 0) return;
    const double tsx = w / local.width();
    // A flat object would make the ratio 0 and, unturned, the divisor 0 as well, so only the x
    // scale is set.
    if (local.height() <= 0) {
        setScaleX(withSign(tsx, m_scaleX));
        return;
    }
    const auto [sx, sy] =
        scalesForSize(local.width(), local.height(), m_rotation, tsx, std::abs(m_scaleY), true);
    // Puts back the sign that the calculation left out, so a mirrored object stays mirrored.
    setScaleX(withSign(sx, m_scaleX));
    setScaleY(withSign(sy, m_scaleY));
}

void DisplayObject::setHeight(double h) {
    const QRectF local = getBounds(this);
    if (local.height() <= 0) return;
    const double tsy = h / local.height();
    if (local.width() <= 0) {
        setScaleY(withSign(tsy, m_scaleY));
        return;
    }
    const auto [sx, sy] =
        scalesForSize(local.width(), local.height(), m_rotation, std::abs(m_scaleX), tsy, false);
    setScaleX(withSign(sx, m_scaleX));
    setScaleY(withSign(sy, m_scaleY));
}

double DisplayObject::mouseX() const {
    const Stage* s = stage();
    return s ? globalToLocal(s->pointerPosition()).x() : 0;
}

double DisplayObject::mouseY() const {
    const Stage* s = stage();
    return s ? globalToLocal(s->pointerPosition()).y() : 0;
}

void DisplayObject::setAlpha(double alpha) {
    if (m_alpha == alpha) return;
    m_alpha = alpha;
    // Alpha leaves the object's own revision as it is; only its ancestors count as changed.
    invalidatePlacement();
}

void DisplayObject::setVisible(bool visible) {
    if (m_visible == visible) return;
    m_visible = visible;
    invalidatePlacement();
}

void DisplayObject::setColorTransform(const ColorTransform& t) {
    if (m_colorTransform == t) return;
    m_colorTransform = t;
    invalidate();
}

void DisplayObject::setFilters(FilterList filters) {
    // Filters are not compared with the old ones, so each call causes a redraw.
    m_filters = std::move(filters);
    invalidate();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask.get() == this) return;
    if (m_mask) {
        // The old mask is released before it is told to redraw, as it no longer belongs to an
        // owner.
        m_mask->m_maskOwner = nullptr;
        m_mask->invalidatePlacement();
    }
    m_mask = std::move(mask);
    if (m_mask) {
        // A mask serves one owner at a time. The previous owner's setMask(nullptr) drops its
        // reference and clears m_maskOwner, so m_mask must already hold the mask, and the new
        // owner may be set only afterwards.
        if (m_mask->m_maskOwner && m_mask->m_maskOwner != this) m_mask->m_maskOwner->setMask(nullptr);
        m_mask->m_maskOwner = this;
        m_mask->invalidatePlacement();
    }
    invalidate();
}

void DisplayObject::setMask(DisplayObject* mask) {
    if (!mask) {
        setMask(std::shared_ptr<DisplayObject>());
        return;
    }
    auto shared = mask->shared();
    // Thrown before the current mask is touched.
    if (!shared) throw DisplayError("setMask: the mask must be held by a shared_ptr");
    setMask(std::move(shared));
}

void DisplayObject::setScale9Grid(std::optional<QRectF> grid) {
    m_scale9 = grid;
    invalidate();
}

void DisplayObject::setCacheAsBitmap(bool on) {
    if (m_cacheAsBitmap == on) return;
    m_cacheAsBitmap = on;
    invalidate();
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    const QPointF global(x, y);
    if (!shapeFlag) return getBounds(root()).contains(global);
    return HitTest::shapeContains(*this, globalToLocal(global), global);
}

bool DisplayObject::hitTestObject(const DisplayObject* other) const {
    if (!other) return false;
    const QRectF a = getBounds(root());
    const QRectF b = other->getBounds(other->root());
    // Bounds that only share an edge do not count as overlapping.
    return a.intersects(b);
}

std::optional<QPainterPath> DisplayObject::contentArea() const {
    // An empty path means nothing is drawn, while nullopt means there is drawing whose outline is
    // unknown.
    if (contentBounds().isNull()) return QPainterPath();
    return std::nullopt;
}

void DisplayObject::dropRenderCaches() const {
    m_layer.reset();
}

LayerCache& DisplayObject::layerCache() const {
    if (!m_layer) m_layer = std::make_unique<LayerCache>();
    return *m_layer;
}

void DisplayObject::addEventListener(const QString& type, ListenerKey key, Listener listener) {
    EventDispatcher::addEventListener(type, key, std::move(listener));
    // Nothing has to undo this when the listener is removed: the broadcast drops the entry at its
    // next frame.
    if (type == eventTypes::enterFrame) EnterFrameBroadcast::instance().add(this);
}

void DisplayObject::dispatchEvent(Event& event) {
    // Listeners may take the target (or an ancestor) off the display and drop the last reference.
    std::vector<std::shared_ptr<DisplayObject>> keepAlive;
    // The chain is collected before the dispatch, since listeners may change parents while it
    // runs. Objects not held by a shared_ptr yield no handle and are not protected.
    for (DisplayObject* node = this; node; node = node->m_parent)
        if (auto s = node->weak_from_this().lock()) keepAlive.push_back(std::move(s));
    EventDispatcher::dispatchEvent(event);
}

void DisplayObject::dispatchEvent(const QString& type, const QVariant& data) {
    Event event(type, false, data);
    dispatchEvent(event);
}

EventDispatcher* DisplayObject::eventParent() const {
    return m_parent;
}

void DisplayObject::bumpRevision() {
    const quint64 r = ++g_revision;
    for (DisplayObject* node = this; node; node = node->m_parent) node->m_revision = r;
}

void DisplayObject::noteRepaint() {
    DisplayObject* top = this;
    while (top->m_parent) top = top->m_parent;
    // In a detached tree the top is not a Stage, and nothing is reported.
    if (auto* s = dynamic_cast<Stage*>(top)) s->noteChange(*this);
}

void DisplayObject::invalidate() {
    bumpRevision();
    noteRepaint();
    // A mask off the display changed: what it clips is on the display.
    for (DisplayObject* node = this; node; node = node->m_parent)
        if (node->m_maskOwner) node->m_maskOwner->noteRepaint();
}

// The object's own revision stays, so what was cached for it remains usable after a move. A mask's
// owner gets a full invalidate(), because its clipped picture has changed; that call only notes
// repaints for further mask owners, so the chain ends there.
void DisplayObject::invalidatePlacement() {
    const quint64 r = ++g_revision;
    for (DisplayObject* node = m_parent; node; node = node->m_parent) node->m_revision = r;
    noteRepaint();
    // A mask's placement, or that of a part of it, is part of what its owner shows.
    for (DisplayObject* node = this; node; node = node->m_parent)
        if (node->m_maskOwner) node->m_maskOwner->invalidate();
}

}  // namespace platform
