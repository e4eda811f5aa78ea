#pragma once

#include <QString>

// Event type names of the display tree. They are plain strings; these constants only save typing
// and catch typos. Pointer and key events are MouseEvent / KeyboardEvent / FocusEvent.
namespace platform::eventTypes {

// Tree membership. "added"/"removed" bubble from the child; the stage ones go, without bubbling,
// to the object and each of its descendants, inside addChild/removeChild.
inline const QString added = QStringLiteral("added");
inline const QString removed = QStringLiteral("removed");
inline const QString addedToStage = QStringLiteral("addedToStage");
inline const QString removedFromStage = QStringLiteral("removedFromStage");

// Time and stage.
inline const QString enterFrame = QStringLiteral("enterFrame");
inline const QString resize = QStringLiteral("resize");
inline const QString fullScreen = QStringLiteral("fullScreen");  // the stage's display state changed

// Pointer (all bubble except rollOver/rollOut).
inline const QString mouseDown = QStringLiteral("mouseDown");
inline const QString mouseUp = QStringLiteral("mouseUp");
// The left button went up over another object than the one it went down on (or outside the
// window): the pressed object gets this after the mouseUp of the object under the pointer, so
// every press ends on the object it began on.
inline const QString releaseOutside = QStringLiteral("releaseOutside");
// Press and release on the same object with no more than a few pixels of travel between them.
inline const QString click = QStringLiteral("click");
inline const QString doubleClick = QStringLiteral("doubleClick");
inline const QString mouseOver = QStringLiteral("mouseOver");
inline const QString mouseOut = QStringLiteral("mouseOut");
inline const QString rollOver = QStringLiteral("rollOver");
inline const QString rollOut = QStringLiteral("rollOut");
inline const QString mouseMove = QStringLiteral("mouseMove");
inline const QString mouseWheel = QStringLiteral("mouseWheel");
inline const QString rightMouseDown = QStringLiteral("rightMouseDown");
inline const QString rightMouseUp = QStringLiteral("rightMouseUp");
inline const QString rightClick = QStringLiteral("rightClick");

// Keys, focus and text input (bubble).
inline const QString keyDown = QStringLiteral("keyDown");
inline const QString keyUp = QStringLiteral("keyUp");
inline const QString focusIn = QStringLiteral("focusIn");
inline const QString focusOut = QStringLiteral("focusOut");
inline const QString change = QStringLiteral("change");

}  // namespace platform::eventTypes
