#pragma once

#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class DisplayObjectContainer;
class Stage;
}  // namespace platform

namespace kit {

// What differs between the modules that show popups over their table.
struct PopupWindowSettings {
    // The table's design size: popups are drawn on it and shown at the table's scale.
    double designWidth = 1920;
    double designHeight = 1080;
    double dimAlpha = 0.5;
    double fadeIn = 0.3;
    double fadeInDelay = 0.2;
    double fadeOut = 0.3;
    // Groups the overlay's fades with the module's tweens (may be null).
    const void* tweenOwner = nullptr;
    // The lobbies' portrait screens: every popup is turned by -90 degrees and scaled by the
    // usable stage height alone (turnedScale times that height over the design height).
    bool turned = false;
    double turnedScale = 1.5;
    // The launcher's side bar (x) and top bar (y) that the dim leaves free; none: (0, 0).
    std::function<QPointF()> stageOffsets;
    // A caught error of an operation: the message and the place label.
    std::function<void(const QString& message, const QString& place)> reportError;
};

// The popup overlay: a dim layer under a content holder that holds exactly one popup at a time,
// laid over a container (the module's root) as its topmost child. Opening fades both in;
// closing fades them out and then takes the overlay off the container. An opening while a close
// is fading cancels the close. While shown on a stage the overlay follows the stage's resizes.
class PopupWindow : public platform::Sprite {
public:
    explicit PopupWindow(PopupWindowSettings settings);
    ~PopupWindow() override;

    // Shows the popup as the only one. Without dim the table behind stays undimmed and touchable.
    // Does not lay out: call setSize with the stage's size afterwards.
    void openPopup(std::shared_ptr<platform::DisplayObject> popup,
                   platform::DisplayObjectContainer* container, bool withDim = true);
    // Scales the holder by the smaller of w / design width and h / design height and centres it.
    void setSize(double w, double h);
    void closePopup();
    // The holder: the popup's parent, never the popup itself.
    platform::Sprite* getContent() const { return m_content.get(); }
    // The popup shown or last shown; null before the first.
    platform::DisplayObject* popup() const;
    platform::Sprite* dimLayer() const { return m_dim.get(); }
    // On its container, closing or not.
    bool isShown() const { return m_container != nullptr && parent() == m_container; }
    bool isClosing() const { return m_closing; }

private:
    void followStage(bool on);
    void layoutToStage();
    void layoutTurned(double w, double h);
    void takeOff();
    void report(const std::exception& error, const char* place) const;

    PopupWindowSettings m_settings;
    std::shared_ptr<platform::Sprite> m_dim;
    std::shared_ptr<platform::Sprite> m_content;
    platform::DisplayObjectContainer* m_container = nullptr;
    platform::Stage* m_followedStage = nullptr;
    std::weak_ptr<const void> m_followedStageLife;
    bool m_closing = false;
};

}  // namespace kit
