#pragma once

#include "platform/Event.h"

namespace platform {

class DisplayObject;

// "focusIn" / "focusOut", bubbling. relatedObject is the object that loses (focusIn) or gains
// (focusOut) the focus, or nullptr.
class FocusEvent : public Event {
public:
    FocusEvent(QString type, DisplayObject* relatedObject)
        : Event(std::move(type), true), m_related(relatedObject) {}

    DisplayObject* relatedObject() const { return m_related; }

private:
    DisplayObject* m_related;
};

}  // namespace platform
