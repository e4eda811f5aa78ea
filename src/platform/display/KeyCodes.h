#pragma once

namespace platform {

// The classic desktop key numbering used by KeyboardEvent::keyCode: letters 65-90, digits 48-57,
// keypad digits 96-105, keypad * + - . / = 106 107 109 110 111, Backspace 8, Tab 9, Enter 13,
// Shift 16, Control 17, Alt 18, Escape 27, Space 32, Page Up/Down 33/34, End 35, Home 36,
// arrows 37-40, Insert 45, Delete 46, F1-F12 112-123, ; = , - . / ` 186-192, [ \ ] ' 219-222.
class KeyCodes {
public:
    // qtKey is a Qt::Key; keypad says whether the key is on the numeric keypad. 0 when unknown.
    static int fromQt(int qtKey, bool keypad);
};

}  // namespace platform
