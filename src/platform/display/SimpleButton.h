#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

// A button of up, over and down states: shows the over state while the pointer is over it, the
// down state while pressed, the up state otherwise. The hit-test state (not drawn) decides where
// it takes the pointer; without one the shown state does. Its states take no pointer events of
// their own. A disabled button stays in the up state.
class SimpleButton : public DisplayObjectContainer {
public:
    SimpleButton(std::shared_ptr<DisplayObject> upState = {}, std::shared_ptr<DisplayObject> overState = {},
                 std::shared_ptr<DisplayObject> downState = {},
                 std::shared_ptr<DisplayObject> hitTestState = {});
    ~SimpleButton() override;

    DisplayObject* upState() const { return m_up.get(); }
    DisplayObject* overState() const { return m_over.get(); }
    DisplayObject* downState() const { return m_down.get(); }
    DisplayObject* hitTestState() const { return m_hit.get(); }
    void setUpState(std::shared_ptr<DisplayObject> state);
    void setOverState(std::shared_ptr<DisplayObject> state);
    void setDownState(std::shared_ptr<DisplayObject> state);
    void setHitTestState(std::shared_ptr<DisplayObject> state);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool on) { m_useHandCursor = on; }

    QRectF contentBounds() const override;
    bool hitContent(QPointF local) const override;
    Qt::CursorShape pointerCursor() const override;

private:
    enum class Look { Up, Over, Down };
    void setLook(Look look);
    std::shared_ptr<DisplayObject> stateFor(Look look) const;

    std::shared_ptr<DisplayObject> m_up;
    std::shared_ptr<DisplayObject> m_over;
    std::shared_ptr<DisplayObject> m_down;
    std::shared_ptr<DisplayObject> m_hit;
    Look m_look = Look::Up;
    bool m_pointerOver = false;
    bool m_pressed = false;
    bool m_enabled = true;
    bool m_useHandCursor = true;
};

}  // namespace platform
