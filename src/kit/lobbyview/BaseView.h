#pragma once

#include <QRgb>

#include <functional>
#include <memory>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace kit {

// The base of every lobby screen: an opaque background under a content layer that subclasses
// fill, and an active flag. Activating attaches the screen to the container it was last added
// to; deactivating moves the content one screen width aside and detaches the screen. Screens
// never slide: every change is applied within the call.
class BaseView : public platform::Sprite {
public:
    static constexpr QRgb kDefaultBackground = 0x323436;

    explicit BaseView(QRgb background = kDefaultBackground);
    ~BaseView() override;

    platform::Sprite* container() const { return m_content.get(); }
    bool viewActive() const { return m_active; }

    void setActive(bool active, bool animate = true, bool removeOverlayedChildren = false,
                   const std::function<void()>& onCompleteFunc = {});
    void stopMove();
    // A yPos other than 0 and sizes of 0 or more replace the stored ones.
    virtual void resize(double yPos, double width, double height);

    double storedWidth() const { return m_width; }
    double storedHeight() const { return m_height; }
    double storedY() const { return m_y; }
    platform::DisplayObjectContainer* rememberedParent() const;

protected:
    virtual void onAdded();
    virtual void onRemoved() {}

private:
    void placeContent();

    QRgb m_background;
    std::shared_ptr<platform::Sprite> m_holder = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> m_content = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Shape> m_backgroundShape = std::make_shared<platform::Shape>();
    bool m_active = false;
    double m_width = 0;
    double m_height = 0;
    double m_y = 0;
    platform::DisplayObjectContainer* m_parent = nullptr;
    std::weak_ptr<const void> m_parentLife;
};

}  // namespace kit
