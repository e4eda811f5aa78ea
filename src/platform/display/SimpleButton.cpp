/*
 * Shows one of a button's state objects at a time by making it the container's only child. Roll
 * and press listeners update two flags and pass the resulting look to setLook, which gets the
 * object from stateFor and swaps the child if it differs. The setters of the drawn states and
 * setEnabled rerun setLook with the stored look, so a change shows at once.
 */
#include "platform/display/SimpleButton.h"

#include "platform/display/EventTypes.h"
#include "platform/display/HitTest.h"

namespace platform {

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> upState, std::shared_ptr<DisplayObject> overState,
                           std::shared_ptr<DisplayObject> downState,
                           std::shared_ptr<DisplayObject> hitTestState)
    : m_up(std::move(upState)),
      m_over(std::move(overState)),
      m_down(std::move(downState)),
      m_hit(std::move(hitTestState)) {
    setMouseChildren(false);
    addEventListener(eventTypes::rollOver, this, [this](Event&) {
        m_pointerOver = true;
        setLook(m_pressed ? Look::Down : Look::Over);
    });
    addEventListener(eventTypes::rollOut, this, [this](Event&) {
        m_pointerOver = false;
        setLook(Look::Up);
    });
    addEventListener(eventTypes::mouseDown, this, [this](Event&) {
        m_pressed = true;
        setLook(Look::Down);
    });
    addEventListener(eventTypes::mouseUp, this, [this](Event&) {
        m_pressed = false;
        setLook(m_pointerOver ? Look::Over : Look::Up);
    });
    setLook(Look::Up);
}

SimpleButton::~SimpleButton() = default;

// A missing state falls back to the next: with only up and over set, a press shows over. The
// result is null when the fallback ends at an unset up state.
std::shared_ptr<DisplayObject> SimpleButton::stateFor(Look look) const {
    if (!m_enabled) return m_up;
    switch (look) {
        case Look::Over:
            return m_over ? m_over : m_up;
        case Look::Down:
            return m_down ? m_down : (m_over ? m_over : m_up);
        case Look::Up:
            break;
    }
    return m_up;
}

void SimpleButton::setLook(Look look) {
    m_look = look;
    const auto wanted = stateFor(look);
    // When a look falls back to the object already shown, it stays in place instead of being
    // removed and added again.
    if (numChildren() == 1 && getChildAt(0) == wanted.get()) return;
    while (numChildren() > 0) removeChildAt(numChildren() - 1);
    if (wanted) addChild(wanted);
}

void SimpleButton::setUpState(std::shared_ptr<DisplayObject> state) {
    m_up = std::move(state);
    setLook(m_look);
}

void SimpleButton::setOverState(std::shared_ptr<DisplayObject> state) {
    m_over = std::move(state);
    setLook(m_look);
}

void SimpleButton::setDownState(std::shared_ptr<DisplayObject> state) {
    m_down = std::move(state);
    setLook(m_look);
}

void SimpleButton::setHitTestState(std::shared_ptr<DisplayObject> state) {
    m_hit = std::move(state);
    invalidate();
}

void SimpleButton::setEnabled(bool on) {
    // Must be set before setLook, because stateFor reads it. m_look is kept, so enabling the
    // button again starts from the stored look.
    m_enabled = on;
    setMouseEnabled(on);
    setLook(m_look);
}

QRectF SimpleButton::contentBounds() const {
    return {};
}

bool SimpleButton::hitContent(QPointF local) const {
    if (!m_hit) return false;
    // The hit-test state need not be a child, so the point is mapped into its space here; a failed
    // mapping counts as a miss.
    auto p = HitTest::childLocal(*m_hit, local);
    return p && HitTest::shapeContains(*m_hit, *p, QPointF());
}

Qt::CursorShape SimpleButton::pointerCursor() const {
    return m_useHandCursor && m_enabled ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

}  // namespace platform
