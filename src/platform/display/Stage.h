#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>

#include <QRegion>

#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"

class QPainter;

namespace platform {

class InputRouter;
class RepaintTracker;
class Sprite;

// The root of a display tree: a surface of stageWidth x stageHeight units that a window or an
// offscreen image shows scaled (see StageView), the place pointer and key input enters, and the
// holder of the keyboard focus. Frames come from FrameClock (60 per second on the process clock).
// Input functions take stage coordinates, so tests drive the stage without a window.
class Stage : public DisplayObjectContainer {
public:
    // How a window shows the stage: ShowAll keeps the stage size and scales it to fit (bars on the
    // sides as needed); NoScale makes the stage as large as the window, one unit per pixel.
    enum class ScaleMode { ShowAll, NoScale };
    enum class DisplayState { Normal, FullScreen };
    enum class MouseButton { Left, Right, Middle };

    explicit Stage(double width = 1920, double height = 1080);
    ~Stage() override;

    // --- Size and look
    double stageWidth() const { return m_width; }
    double stageHeight() const { return m_height; }
    // Dispatches "resize" on the stage when the size changes.
    void setSize(double width, double height);
    QRgb color() const { return m_color; }
    void setColor(QRgb color);
    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    // Kept for the views that set it ("TL" and the like); the window always aligns top-left.
    const QString& align() const { return m_align; }
    void setAlign(const QString& align) { m_align = align; }
    DisplayState displayState() const { return m_displayState; }
    // Dispatches "fullScreen" on the stage when the state changes; the window follows it.
    void setDisplayState(DisplayState state);
    int frameRate() const { return 60; }

    // --- Focus (keyboard input goes to the focused object, or to the stage)
    DisplayObject* focus() const;
    // Moves the focus, dispatching "focusOut" on the old and "focusIn" on the new object.
    void setFocus(DisplayObject* object);

    // --- Drawing: the stage area scaled into target (device coordinates of the painter).
    void render(QPainter& painter, const QRectF& target) const;
    // The stage drawn into an image of the given size (default: the stage size).
    // Only what lies inside `area` (in the painter's coordinates, like target), the rest untouched.
    void render(QPainter& painter, const QRectF& target, const QRegion& area) const;
    QImage renderToImage(QSize size = {}) const;
    bool savePng(const QString& path, QSize size = {}) const;

    // --- Input in stage coordinates
    void pointerMove(QPointF position, MouseEvent::Modifiers modifiers = {});
    void pointerDown(QPointF position, MouseButton button = MouseButton::Left,
                     MouseEvent::Modifiers modifiers = {});
    void pointerUp(QPointF position, MouseButton button = MouseButton::Left,
                   MouseEvent::Modifiers modifiers = {});
    void pointerWheel(QPointF position, int steps, MouseEvent::Modifiers modifiers = {});
    // The pointer left the window: the hovered objects get their out events.
    void pointerLeave();
    // qtKey is a Qt::Key, text what the key types.
    void keyDown(int qtKey, const QString& text = {}, Qt::KeyboardModifiers modifiers = {});
    void keyUp(int qtKey, const QString& text = {}, Qt::KeyboardModifiers modifiers = {});
    QPointF pointerPosition() const;
    // Whether the left button is held since a press on the stage.
    bool leftButtonDown() const;
    // Window pixels per stage unit, told by the view that shows the stage (1 without one); the
    // travel that turns a press into a drag is measured in pixels.
    void setViewScale(double pixelsPerUnit);
    // The object a pointer event at the position would target (the stage when nothing else).
    DisplayObject* targetAt(QPointF position) const;
    Qt::CursorShape cursor() const;

    // --- Repainting, for the window that shows the stage
    // Whether anything drawn changed since the last take.
    bool needsRepaint() const;
    // The areas to draw again since the last take, in stage coordinates, clipped to the stage:
    // where each changed object was and where it is now. The first take is the whole stage.
    std::vector<QRectF> takeRepaintArea();
    // The same mapped into `target` (where the stage is drawn), widened for antialiased edges.
    QRegion takeRepaintRegion(const QRectF& target);

    // --- Support for Sprite and containers
    // Something drawn by the object, or its placement, changed.
    void noteChange(DisplayObject& object);
    // The object leaves the stage (it is still on it).
    void noteLeaving(DisplayObject& object);
    void beginDrag(Sprite* sprite, bool lockCenter, std::optional<QRectF> bounds);
    void endDrag(Sprite* sprite);
    // An object is leaving the stage: forget it as focus, hover or drag target.
    void forgetSubtree(DisplayObject* object);

private:
    double m_width;
    double m_height;
    QRgb m_color = 0xFFFFFF;
    ScaleMode m_scaleMode = ScaleMode::ShowAll;
    QString m_align;
    DisplayState m_displayState = DisplayState::Normal;
    std::weak_ptr<const void> m_focusLife;
    DisplayObject* m_focus = nullptr;
    void draw(QPainter& painter, const QRectF& target, const QRegion* area) const;

    std::unique_ptr<InputRouter> m_input;
    std::unique_ptr<RepaintTracker> m_repaint;
};

}  // namespace platform
