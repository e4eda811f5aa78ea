#pragma once

#include "platform/Event.h"

namespace platform {

// A key event ("keyDown"/"keyUp"), dispatched to the focused object (or the stage) and bubbling.
// keyCode uses the classic desktop key numbering (Backspace 8, Enter 13, Delete 46, "A" 65,
// keypad decimal 110); see KeyCodes.h.
class KeyboardEvent : public Event {
public:
    KeyboardEvent(QString type, int keyCode, uint charCode, bool ctrlKey = false, bool altKey = false,
                  bool shiftKey = false)
        : Event(std::move(type), true),
          m_keyCode(keyCode),
          m_charCode(charCode),
          m_ctrl(ctrlKey),
          m_alt(altKey),
          m_shift(shiftKey) {}

    int keyCode() const { return m_keyCode; }
    // The character the key types (Unicode), 0 for keys that type none.
    uint charCode() const { return m_charCode; }
    bool ctrlKey() const { return m_ctrl; }
    bool altKey() const { return m_alt; }
    bool shiftKey() const { return m_shift; }

private:
    int m_keyCode;
    uint m_charCode;
    bool m_ctrl;
    bool m_alt;
    bool m_shift;
};

}  // namespace platform
