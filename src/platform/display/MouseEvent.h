#pragma once

#include <QPointF>

#include "platform/Event.h"

namespace platform {

class DisplayObject;

// Keys held during a pointer event.
struct PointerModifiers {
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
};

// A pointer event. Local coordinates are in the target's own space (the object the pointer is
// over), whichever listener on the bubbling path receives the event.
class MouseEvent : public Event {
public:
    using Modifiers = PointerModifiers;

    MouseEvent(QString type, bool bubbles, QPointF stagePos, QPointF localPos, bool buttonDown = false,
               Modifiers modifiers = {}, int delta = 0, DisplayObject* relatedObject = nullptr)
        : Event(std::move(type), bubbles),
          m_stage(stagePos),
          m_local(localPos),
          m_buttonDown(buttonDown),
          m_modifiers(modifiers),
          m_delta(delta),
          m_related(relatedObject) {}

    double localX() const { return m_local.x(); }
    double localY() const { return m_local.y(); }
    double stageX() const { return m_stage.x(); }
    double stageY() const { return m_stage.y(); }
    bool buttonDown() const { return m_buttonDown; }
    bool ctrlKey() const { return m_modifiers.ctrlKey; }
    bool altKey() const { return m_modifiers.altKey; }
    bool shiftKey() const { return m_modifiers.shiftKey; }
    // Wheel steps (positive: away from the user); 0 for other events.
    int delta() const { return m_delta; }
    // mouseOver/rollOver: the object the pointer came from; mouseOut/rollOut: where it went.
    DisplayObject* relatedObject() const { return m_related; }

private:
    QPointF m_stage;
    QPointF m_local;
    bool m_buttonDown;
    Modifiers m_modifiers;
    int m_delta;
    DisplayObject* m_related;
};

}  // namespace platform
