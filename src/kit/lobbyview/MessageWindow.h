#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tweens.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace kit {

class MessageBoxButton;

// A modal window: a transparent layer that takes every touch while shown, and a centred box with
// a message line, an optional custom view and an OK button. One thing at a time: each show
// cancels a fade or a clear still pending, so a stale clear never removes a newer message.
class MessageWindow : public platform::Sprite {
public:
    static constexpr int kMessageSize = 50;
    static constexpr double kFadeSeconds = 0.5;

    MessageWindow(const LobbyKitSettings& settings, std::function<void()> onOk);
    ~MessageWindow() override;

    platform::MovieClip* viewBox() const { return m_box.get(); }
    int viewBoxWidth() const;

    void showWindow(bool backgroundBlocked = false, bool showClose = false, bool animate = false);
    void hideWindow(bool animate = false);
    void setMessage(const QString& msg);
    void setView(std::shared_ptr<platform::DisplayObject> view, const QString& text = {}, bool showOk = false);
    void resizeView(platform::DisplayObject* view);
    // Values above 0 replace the stored area.
    void resize(double absoluteWidth = 0, double width = 0, double height = 0);

    platform::Sprite* blocker() const { return m_blocker.get(); }
    MessageBoxButton* okButton() const { return m_ok.get(); }
    platform::TextField* label() const { return m_labelField; }
    platform::Sprite* contentHolder() const { return m_content.get(); }
    // Whether the window stands on its remembered parent.
    bool isShown() const { return parent() != nullptr && visible(); }

private:
    void clearWindow();
    void cancelPending();
    void setLabel(const QString& text);
    double labelHeight() const;
    void rememberParent();

    const LobbyKitSettings& m_settings;
    std::function<void()> m_onOk;
    std::shared_ptr<platform::Sprite> m_blocker = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::MovieClip> m_box;
    platform::DisplayObject* m_bg = nullptr;
    platform::DisplayObjectContainer* m_labelHolder = nullptr;
    platform::TextField* m_labelField = nullptr;
    std::shared_ptr<MessageBoxButton> m_ok;
    std::shared_ptr<platform::Sprite> m_content = std::make_shared<platform::Sprite>();
    double m_bgBaseHeight = 0;
    double m_absoluteWidth = 0;
    double m_width = 0;
    double m_height = 0;
    platform::TweenId m_pendingClear = 0;
    platform::DisplayObjectContainer* m_parent = nullptr;
    std::weak_ptr<const void> m_parentLife;
};

}  // namespace kit
