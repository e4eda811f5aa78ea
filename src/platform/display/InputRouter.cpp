/*
 * Turns pointer and key input into events on the display objects of one stage. The pointer calls
 * store the position and refresh the hover chain before they send their own event; moves and
 * releases also bring a running drag up to date first. The hover chain, the pressed objects, the
 * last click and the drag are kept between calls. Listeners may remove objects while an event is
 * out, so objects are remembered with their life tokens and checked again afterwards. While the
 * pointer is inside, a frame subscription repeats the hover check; key events go to the focused
 * object or else to the stage.
 */
#include "platform/display/InputRouter.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/display/EventTypes.h"
#include "platform/display/FrameClock.h"
#include "platform/display/HitTest.h"
#include "platform/display/KeyCodes.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform {
namespace {

constexpr qint32 kDoubleClickMs = 500;
// A press that travels further than this before its release is a drag, not a tap: scrolling a
// strip must not also open what the drag began on.
constexpr double kTapSlopPixels = 8;

MouseEvent::Modifiers modifiersOf(Qt::KeyboardModifiers m) {
    return {m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier), m.testFlag(Qt::ShiftModifier)};
}

}  // namespace

InputRouter::InputRouter(Stage& stage) : m_stage(stage) {}

InputRouter::~InputRouter() {
    // The frame callback captures this, so it must not outlive the router.
    if (m_frameSubscription) FrameClock::instance().unsubscribe(m_frameSubscription);
}

InputRouter::Ref InputRouter::refOf(DisplayObject* object) {
    return object ? Ref{object, object->lifeToken()} : Ref{};
}

void InputRouter::setInside(bool inside) {
    m_inside = inside;
    // An existing subscription may have lost its pending frame to a replaced clock, so it is woken
    // here; a new one is woken by subscribe() itself.
    if (inside) FrameClock::instance().wake();
    if (inside && !m_frameSubscription)
        m_frameSubscription =
            FrameClock::instance().subscribe(FrameClock::Phase::Scripts, [this] { frame(); });
    if (!inside && m_frameSubscription) {
        FrameClock::instance().unsubscribe(m_frameSubscription);
        m_frameSubscription = 0;
    }
}

void InputRouter::setViewScale(double pixelsPerUnit) {
    // Zero, negative and non-finite scales are ignored and the last good one stays in use.
    if (pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit)) m_viewScale = pixelsPerUnit;
}

void InputRouter::noteTravel() {
    // Once set, the flag holds until the next press, so moving back to the start does not turn a
    // drag into a tap again.
    if (!m_leftDown || m_travelled) return;
    const QPointF d = m_position - m_pressPosition;
    // The distance counts in screen pixels, not stage units: 5 units at a view scale of 2 are 10
    // pixels and pass the limit of 8, while at a scale of 1 they do not.
    if (std::hypot(d.x(), d.y()) * m_viewScale > kTapSlopPixels) m_travelled = true;
}

void InputRouter::frame() {
    // Objects move under a resting pointer (tweens, layout): over/out follow them.
    if (m_inside) updateHover({});
}

void InputRouter::move(QPointF position, MouseEvent::Modifiers modifiers) {
    m_position = position;
    setInside(true);
    noteTravel();
    // The dragged object moves before the hover check, which must see it at its new place.
    applyDrag();
    updateHover(modifiers);
    // The front of the chain is the deepest object under the pointer; the stage stands in when the
    // chain is empty.
    DisplayObject* target = m_hover.empty() ? &m_stage : m_hover.front().get();
    if (target) dispatchMouse(target, eventTypes::mouseMove, true, modifiers);
}

void InputRouter::down(QPointF position, Stage::MouseButton button, MouseEvent::Modifiers modifiers) {
    m_position = position;
    setInside(true);
    updateHover(modifiers);
    // The target is looked up after the hover events, whose listeners may have changed the
    // display.
    DisplayObject* target = m_stage.targetAt(position);
    if (button == Stage::MouseButton::Left) {
        m_leftDown = true;
        m_pressPosition = position;
        m_travelled = false;
        // This is stored before the event goes out and read back after it. If forget() clears it
        // in between, the focus step below finds no field.
        m_pressed = refOf(target);
        dispatchMouse(target, eventTypes::mouseDown, true, modifiers);
        // The pointer gives the focus to an input field, and takes it from one elsewhere.
        auto* field = dynamic_cast<TextField*>(m_pressed.get());
        if (field && field->type() == TextField::Type::Input) {
            m_stage.setFocus(field);
            if (auto local = HitTest::localPoint(*field, position)) field->placeCaretAt(*local);
        } else if (m_stage.focus()) {
            m_stage.setFocus(nullptr);
        }
    } else if (button == Stage::MouseButton::Right) {
        m_rightPressed = refOf(target);
        dispatchMouse(target, eventTypes::rightMouseDown, true, modifiers);
    }
}

void InputRouter::up(QPointF position, Stage::MouseButton button, MouseEvent::Modifiers modifiers) {
    m_position = position;
    setInside(true);
    noteTravel();
    applyDrag();
    updateHover(modifiers);
    DisplayObject* target = m_stage.targetAt(position);
    if (button == Stage::MouseButton::Left) {
        // Each mouse event carries this flag as its button state, so mouseUp and the click events
        // already report the button as released.
        m_leftDown = false;
        DisplayObject* pressed = m_pressed.get();
        // Holds the pressed object through the mouseUp listeners, because it may still have to get
        // releaseOutside.
        const auto keepPressed = pressed ? pressed->shared() : nullptr;
        m_pressed = {};
        const auto keep = target->shared();
        dispatchMouse(target, eventTypes::mouseUp, true, modifiers);
        if (pressed && pressed != target) {
            // A mouseUp listener may have taken the pressed object off the display; then it gets
            // no releaseOutside.
            if (!pressed->lifeToken().expired() && pressed->stage() == &m_stage)
                dispatchMouse(pressed, eventTypes::releaseOutside, true, modifiers);
            return;
        }
        // A click needs press and release on the same object, an object that outlived mouseUp, and
        // a pointer that stayed within the tap distance.
        if (pressed != target || target->lifeToken().expired() || m_travelled) return;
        const qint32 now = clock().getTimer();
        // The second click sends doubleClick in place of click and clears the memory, so a third
        // one starts afresh: clicks on one object at 0, 300 and 600 ms give click, doubleClick,
        // click. Clicks at 0 and 501 ms give two plain clicks.
        if (target->doubleClickEnabled() && m_lastClick.get() == target &&
            Clock::elapsed(m_lastClickTime, now) <= kDoubleClickMs) {
            m_lastClick = {};
            dispatchMouse(target, eventTypes::doubleClick, true, modifiers);
        } else {
            m_lastClick = refOf(target);
            m_lastClickTime = now;
            dispatchMouse(target, eventTypes::click, true, modifiers);
        }
    } else if (button == Stage::MouseButton::Right) {
        DisplayObject* pressed = m_rightPressed.get();
        m_rightPressed = {};
        const auto keep = target->shared();
        dispatchMouse(target, eventTypes::rightMouseUp, true, modifiers);
        // The right button has no travel limit and no double click.
        if (pressed == target && !target->lifeToken().expired())
            dispatchMouse(target, eventTypes::rightClick, true, modifiers);
    }
}

void InputRouter::wheel(QPointF position, int steps, MouseEvent::Modifiers modifiers) {
    m_position = position;
    setInside(true);
    updateHover(modifiers);
    dispatchMouse(m_stage.targetAt(position), eventTypes::mouseWheel, true, modifiers, steps);
}

void InputRouter::leave() {
    // The flag must be cleared first: updateHover() then builds an empty chain and sends the out
    // events to what was under the pointer.
    setInside(false);
    updateHover({});
}

void InputRouter::key(bool pressed, int qtKey, const QString& text, Qt::KeyboardModifiers modifiers) {
    DisplayObject* target = m_stage.focus() ? m_stage.focus() : &m_stage;
    const int code = KeyCodes::fromQt(qtKey, modifiers.testFlag(Qt::KeypadModifier));
    // Only the first UTF-16 unit is reported, so a character beyond U+FFFF shows as its high
    // surrogate.
    const uint charCode = text.isEmpty() ? 0 : text.at(0).unicode();
    const auto mods = modifiersOf(modifiers);
    KeyboardEvent event(pressed ? eventTypes::keyDown : eventTypes::keyUp, code, charCode, mods.ctrlKey,
                        mods.altKey, mods.shiftKey);
    const auto keep = target->shared();
    target->dispatchEvent(event);
    // Releases only notify listeners. A press also acts on the field, provided the focus is still
    // on the object that got the event.
    if (!pressed) return;
    // The key acts on the field after its listeners have seen it.
    if (auto* field = dynamic_cast<TextField*>(m_stage.focus()); field && field == target)
        field->keyInput(qtKey, text, modifiers);
}

Qt::CursorShape InputRouter::cursor() const {
    // The search runs from the deepest object outwards, and the first cursor other than the arrow
    // wins.
    for (const auto& ref : m_hover)
        if (DisplayObject* o = ref.get()) {
            const Qt::CursorShape shape = o->pointerCursor();
            if (shape != Qt::ArrowCursor) return shape;
        }
    return Qt::ArrowCursor;
}

// The sprite must not be null. A drag already under way is replaced.
void InputRouter::beginDrag(Sprite* sprite, bool lockCenter, std::optional<QRectF> bounds) {
    Drag drag;
    drag.sprite = refOf(sprite);
    drag.lockCenter = lockCenter;
    drag.bounds = bounds;
    const QPointF p = sprite->parent() ? sprite->parent()->globalToLocal(m_position) : m_position;
    // The offset keeps the grabbed spot under the pointer: a sprite at (100, 50) grabbed at (110,
    // 55) has the offset (-10, -5), so a pointer at (120, 55) puts it at (110, 50). With
    // lockCenter the offset is not used and the sprite's position is the pointer's.
    drag.offset = QPointF(sprite->x(), sprite->y()) - p;
    m_drag = drag;
    applyDrag();
}

void InputRouter::endDrag(Sprite* sprite) {
    // Ending the drag of one sprite leaves a drag of another running.
    if (m_drag && m_drag->sprite.get() == sprite) m_drag.reset();
}

void InputRouter::forget(DisplayObject* subtreeRoot) {
    // Walks up from a remembered object to the subtree's root, so the parent links inside the
    // subtree must still be in place.
    auto inside = [subtreeRoot](const Ref& ref) {
        for (DisplayObject* n = ref.get(); n; n = n->parent())
            if (n == subtreeRoot) return true;
        return false;
    };
    if (m_drag && inside(m_drag->sprite)) m_drag.reset();
    if (inside(m_pressed)) m_pressed = {};
    if (inside(m_rightPressed)) m_rightPressed = {};
    if (inside(m_lastClick)) m_lastClick = {};
    // Objects leaving the display get no out events; the hover chain starts again below them.
    auto firstOutside =
        std::find_if(m_hover.begin(), m_hover.end(), [&](const Ref& r) { return !inside(r); });
    // The chain runs from the deepest object up to the stage, so the objects of the subtree are at
    // its front.
    m_hover.erase(m_hover.begin(), firstOutside);
}

void InputRouter::applyDrag() {
    if (!m_drag) return;
    DisplayObject* o = m_drag->sprite.get();
    if (!o || o->stage() != &m_stage) {
        m_drag.reset();
        return;
    }
    QPointF p = o->parent() ? o->parent()->globalToLocal(m_position) : m_position;
    if (!m_drag->lockCenter) p += m_drag->offset;
    if (const auto& b = m_drag->bounds) {
        // std::clamp needs the lower limit first, and bounds with a negative width or height would
        // reverse the limits.
        const QRectF r = b->normalized();
        p.setX(std::clamp(p.x(), r.left(), r.right()));
        p.setY(std::clamp(p.y(), r.top(), r.bottom()));
    }
    o->setPosition(p.x(), p.y());
}

// Compares the old and new chains of objects under the pointer and sends the difference: mouseOut,
// rollOut from the inside out, rollOver from the outside in, then mouseOver. Between two children
// of one container, that container is in both chains and gets neither rollOut nor rollOver of its
// own.
void InputRouter::updateHover(MouseEvent::Modifiers modifiers) {
    std::vector<Ref> chain;
    if (m_inside)
        for (DisplayObject* n = m_stage.targetAt(m_position); n; n = n->parent()) chain.push_back(refOf(n));
    DisplayObject* oldTarget = m_hover.empty() ? nullptr : m_hover.front().get();
    DisplayObject* newTarget = chain.empty() ? nullptr : chain.front().get();
    // The lengths differ when the same target now sits at another depth, so its set of ancestors
    // has changed.
    if (oldTarget == newTarget && m_hover.size() == chain.size()) return;
    // The new chain is in place before the events go out, so a listener that leads back here does
    // not cause the same events twice.
    const std::vector<Ref> old = std::exchange(m_hover, chain);
    // Listeners may drop objects of either chain; keep them until every event is out.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    for (const std::vector<Ref>* list : {&old, static_cast<const std::vector<Ref>*>(&chain)})
        for (const auto& r : *list)
            if (DisplayObject* o = r.get())
                if (auto s = o->shared()) keep.push_back(std::move(s));
    auto holds = [](const std::vector<Ref>& list, DisplayObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Ref& r) { return r.get() == o; });
    };
    if (oldTarget) dispatchMouse(oldTarget, eventTypes::mouseOut, true, modifiers, 0, newTarget);
    for (const auto& r : old) {
        DisplayObject* o = r.get();
        if (o && o != &m_stage && !holds(chain, o))
            dispatchMouse(o, eventTypes::rollOut, false, modifiers, 0, newTarget);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        DisplayObject* o = it->get();
        if (o && o != &m_stage && !holds(old, o))
            dispatchMouse(o, eventTypes::rollOver, false, modifiers, 0, oldTarget);
    }
    if (newTarget && !newTarget->lifeToken().expired())
        dispatchMouse(newTarget, eventTypes::mouseOver, true, modifiers, 0, oldTarget);
}

void InputRouter::dispatchMouse(DisplayObject* target, const QString& type, bool bubbles,
                                MouseEvent::Modifiers modifiers, int delta, DisplayObject* related) {
    if (!target) return;
    // An object whose space cannot be computed, such as one scaled to 0, gets the local point (0,
    // 0).
    const QPointF local = HitTest::localPoint(*target, m_position).value_or(QPointF());
    MouseEvent event(type, bubbles, m_position, local, m_leftDown, modifiers, delta, related);
    target->dispatchEvent(event);
}

}  // namespace platform
