/*
 * Ties a display tree to its window: it draws the children scaled into a target, passes input to
 * the InputRouter, and collects changes in the RepaintTracker. Changes come in through noteChange
 * and noteLeaving and stay pending until a take call hands them out and clears them, after which
 * the window renders those areas. Focus is held as a raw pointer paired with a life token, so it
 * is read through focus(), which yields null once the object is gone.
 */
#include "platform/display/Stage.h"

#include <QPainter>

#include <cmath>

#include "platform/Trace.h"
#include "platform/display/EventTypes.h"
#include "platform/display/FocusEvent.h"
#include "platform/display/HitTest.h"
#include "platform/display/InputRouter.h"
#include "platform/display/Renderer.h"
#include "platform/display/RepaintTracker.h"
#include "platform/display/TextField.h"

namespace platform {

Stage::Stage(double width, double height)
    : m_width(width),
      m_height(height),
      m_input(std::make_unique<InputRouter>(*this)),
      m_repaint(std::make_unique<RepaintTracker>(*this)) {
    setName(QStringLiteral("stage"));
}

Stage::~Stage() {
    // Children outlive the stage only as detached trees; the router must not see them again.
    m_input.reset();
    // From here on noteChange and noteLeaving find no tracker and do nothing.
    m_repaint.reset();
}

void Stage::setSize(double width, double height) {
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    invalidate();
    // The old areas say nothing about the resized surface, so all of it is drawn again. The event
    // comes last so that listeners see the new size.
    m_repaint->everything();
    dispatchEvent(eventTypes::resize);
}

void Stage::setColor(QRgb color) {
    m_color = color;
    invalidate();
}

void Stage::setDisplayState(DisplayState state) {
    if (state == m_displayState) return;
    m_displayState = state;
    dispatchEvent(eventTypes::fullScreen);
}

DisplayObject* Stage::focus() const {
    // The token expires with the object, so a dangling m_focus is never handed out.
    return m_focusLife.expired() ? nullptr : m_focus;
}

void Stage::setFocus(DisplayObject* object) {
    // An object that is not on this stage counts as null, which clears the focus.
    if (object && object->stage() != this) object = nullptr;
    DisplayObject* old = focus();
    if (old == object) return;
    // Stored before any event goes out, so a focusOut listener that asks for the focus already
    // gets the new object.
    m_focus = object;
    m_focusLife = object ? object->lifeToken() : std::weak_ptr<const void>();
    if (old) {
        if (auto* field = dynamic_cast<TextField*>(old)) field->setCaretShown(false);
        FocusEvent out(eventTypes::focusOut, object);
        old->dispatchEvent(out);
    }
    // A focusOut listener may have moved the focus again or destroyed the object; then it gets
    // neither caret nor focusIn.
    if (object && focus() == object) {
        if (auto* field = dynamic_cast<TextField*>(object)) field->setCaretShown(true);
        FocusEvent in(eventTypes::focusIn, old);
        object->dispatchEvent(in);
    }
}

void Stage::render(QPainter& painter, const QRectF& target) const {
    draw(painter, target, nullptr);
}

void Stage::render(QPainter& painter, const QRectF& target, const QRegion& area) const {
    draw(painter, target, &area);
}

void Stage::draw(QPainter& painter, const QRectF& target, const QRegion* area) const {
    // Also protects the divisions by the stage size below.
    if (m_width <= 0 || m_height <= 0 || target.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(target, Qt::IntersectClip);
    // Declared outside the branch because the context keeps a pointer to it while the children are
    // drawn.
    QRegion deviceArea;
    if (area) {
        painter.setClipRegion(*area, Qt::IntersectClip);
        for (const QRect& r : *area)
            painter.fillRect(QRectF(r).intersected(target), QColor::fromRgb(m_color));
        // The area arrives in the painter's coordinates, while the context needs it in device
        // coordinates like the world transform.
        deviceArea = painter.worldTransform().map(*area);
    } else {
        // fromRgb ignores the alpha byte, so the default 0xFFFFFF still fills with opaque white.
        painter.fillRect(target, QColor::fromRgb(m_color));
    }
    const double sx = target.width() / m_width, sy = target.height() / m_height;
    QTransform world = painter.worldTransform();
    // Qt applies the left factor first: scale, then move, then the painter's own transform. For a
    // 1920 x 1080 stage in a 960 x 540 target at (10, 20), the point (100, 100) becomes (50, 50)
    // and then (60, 70).
    world = QTransform::fromScale(sx, sy) * QTransform::fromTranslate(target.x(), target.y()) * world;
    RenderContext context;
    // The determinant is the area scale, so its root is one mean length scale, unaffected by
    // rotation; abs handles mirroring. Scales of 2 and 0.5 give 1.
    context.outputScale = std::sqrt(std::abs(world.determinant()));
    if (area) context.area = &deviceArea;
    for (const auto& child : children()) Renderer::draw(painter, *child, world, 1.0, context);
    painter.restore();
}

QImage Stage::renderToImage(QSize size) const {
    // Rounded up so that a fractional stage size is not cut off: 100.5 units give 101 pixels.
    if (size.isEmpty())
        size = QSize(static_cast<int>(std::ceil(m_width)), static_cast<int>(std::ceil(m_height)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    image.fill(0);
    QPainter painter(&image);
    render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // Painting must be finished before the image is handed to the caller.
    painter.end();
    return image;
}

bool Stage::savePng(const QString& path, QSize size) const {
    const bool ok = renderToImage(size).save(path, "PNG");
    if (!ok) trace("display", QStringLiteral("could not write the stage image to %1").arg(path));
    return ok;
}

bool Stage::needsRepaint() const {
    return m_repaint->pending();
}

std::vector<QRectF> Stage::takeRepaintArea() {
    return m_repaint->take();
}

QRegion Stage::takeRepaintRegion(const QRectF& target) {
    // Taken before the size check, so a call with an empty target also uses up the pending
    // changes.
    const std::vector<QRectF> areas = takeRepaintArea();
    QRegion region;
    if (m_width <= 0 || m_height <= 0 || target.isEmpty()) return region;
    const double sx = target.width() / m_width, sy = target.height() / m_height;
    const QRect bounds = target.toAlignedRect();
    for (const QRectF& r : areas) {
        const QRectF mapped(target.x() + r.x() * sx, target.y() + r.y() * sy, r.width() * sx,
                            r.height() * sy);
        // Antialiased edges reach a pixel past the bounds; two keep rounding on the safe side.
        region += mapped.adjusted(-2, -2, 2, 2).toAlignedRect().intersected(bounds);
    }
    return region;
}

void Stage::noteChange(DisplayObject& object) {
    if (m_repaint) m_repaint->changed(object);
}

void Stage::noteLeaving(DisplayObject& object) {
    if (m_repaint) m_repaint->leaving(object);
}

void Stage::pointerMove(QPointF position, MouseEvent::Modifiers modifiers) {
    m_input->move(position, modifiers);
}

void Stage::pointerDown(QPointF position, MouseButton button, MouseEvent::Modifiers modifiers) {
    m_input->down(position, button, modifiers);
}

void Stage::pointerUp(QPointF position, MouseButton button, MouseEvent::Modifiers modifiers) {
    m_input->up(position, button, modifiers);
}

void Stage::pointerWheel(QPointF position, int steps, MouseEvent::Modifiers modifiers) {
    m_input->wheel(position, steps, modifiers);
}

void Stage::pointerLeave() {
    m_input->leave();
}

void Stage::keyDown(int qtKey, const QString& text, Qt::KeyboardModifiers modifiers) {
    m_input->key(true, qtKey, text, modifiers);
}

void Stage::keyUp(int qtKey, const QString& text, Qt::KeyboardModifiers modifiers) {
    m_input->key(false, qtKey, text, modifiers);
}

QPointF Stage::pointerPosition() const {
    return m_input ? m_input->position() : QPointF();
}

bool Stage::leftButtonDown() const {
    return m_input && m_input->leftButtonDown();
}

void Stage::setViewScale(double pixelsPerUnit) {
    m_input->setViewScale(pixelsPerUnit);
}

DisplayObject* Stage::targetAt(QPointF position) const {
    DisplayObject* t = HitTest::pointerTarget(*this, position);
    // The stage itself is the fallback target; the cast is needed because this method is const but
    // returns a mutable object.
    return t ? t : const_cast<Stage*>(this);
}

Qt::CursorShape Stage::cursor() const {
    return m_input->cursor();
}

void Stage::beginDrag(Sprite* sprite, bool lockCenter, std::optional<QRectF> bounds) {
    m_input->beginDrag(sprite, lockCenter, bounds);
}

void Stage::endDrag(Sprite* sprite) {
    m_input->endDrag(sprite);
}

void Stage::forgetSubtree(DisplayObject* object) {
    if (m_input) m_input->forget(object);
    // Walks up from the focused object, so the focus is dropped when it is the leaving object or
    // lies anywhere below it. This relies on the parent links still being in place. Unlike
    // setFocus, it sends no focusOut.
    for (DisplayObject* n = focus(); n; n = n->parent())
        if (n == object) {
            if (auto* field = dynamic_cast<TextField*>(m_focus)) field->setCaretShown(false);
            m_focus = nullptr;
            m_focusLife.reset();
            break;
        }
}

}  // namespace platform
