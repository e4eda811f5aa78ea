#pragma once

#include <QtCore/qnamespace.h>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"

namespace platform {

class DisplayObject;
class Sprite;

// Turns a stage's raw pointer and key input into display events: targets, bubbling, over/out and
// roll events, clicks and double clicks, right-button events, the drag, focus by pointer and text
// input into the focused field. Re-checks what lies under a resting pointer on every frame.
class InputRouter {
public:
    explicit InputRouter(Stage& stage);
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    void move(QPointF position, MouseEvent::Modifiers modifiers);
    void down(QPointF position, Stage::MouseButton button, MouseEvent::Modifiers modifiers);
    void up(QPointF position, Stage::MouseButton button, MouseEvent::Modifiers modifiers);
    void wheel(QPointF position, int steps, MouseEvent::Modifiers modifiers);
    void leave();
    void key(bool pressed, int qtKey, const QString& text, Qt::KeyboardModifiers modifiers);

    QPointF position() const { return m_position; }
    bool leftButtonDown() const { return m_leftDown; }
    // Pixels of the window per stage unit (the tap's allowed travel is measured in pixels).
    void setViewScale(double pixelsPerUnit);
    Qt::CursorShape cursor() const;

    void beginDrag(Sprite* sprite, bool lockCenter, std::optional<QRectF> bounds);
    void endDrag(Sprite* sprite);
    void forget(DisplayObject* subtreeRoot);

private:
    struct Ref {
        DisplayObject* object = nullptr;
        std::weak_ptr<const void> life;
        DisplayObject* get() const { return life.expired() ? nullptr : object; }
    };
    struct Drag {
        Ref sprite;
        bool lockCenter = false;
        std::optional<QRectF> bounds;
        QPointF offset;
    };
    static Ref refOf(DisplayObject* object);

    void setInside(bool inside);
    void noteTravel();
    void frame();
    void applyDrag();
    void updateHover(MouseEvent::Modifiers modifiers);
    void dispatchMouse(DisplayObject* target, const QString& type, bool bubbles,
                       MouseEvent::Modifiers modifiers, int delta = 0, DisplayObject* related = nullptr);

    Stage& m_stage;
    QPointF m_position;
    bool m_inside = false;
    bool m_leftDown = false;
    QPointF m_pressPosition;
    bool m_travelled = false;  // the pointer went further than a tap allows since the press
    double m_viewScale = 1;
    std::vector<Ref> m_hover;  // target first, then its ancestors up to the stage
    Ref m_pressed;
    Ref m_rightPressed;
    Ref m_lastClick;
    qint32 m_lastClickTime = 0;
    std::optional<Drag> m_drag;
    quint64 m_frameSubscription = 0;
};

}  // namespace platform
