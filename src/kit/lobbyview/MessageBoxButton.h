#pragma once

#include <QString>

#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "platform/display/Sprite.h"

namespace platform {
class TextField;
class MovieClip;
}  // namespace platform

namespace kit {

// The message box's button: the art's caption over an orange or a grey face. Its parts take no
// pointer input; the button shows the hand cursor.
class MessageBoxButton : public platform::Sprite {
public:
    static constexpr int kTextSize = 34;
    enum Face { Orange = 0, Grey = 1 };

    explicit MessageBoxButton(const LobbyKitSettings& settings);
    ~MessageBoxButton() override;

    void setText(const QString& text);
    // 0 the orange face only, 1 the grey face only, any other value neither.
    void setButtonColor(int type = Orange);

    platform::TextField* label() const { return m_label; }
    platform::DisplayObject* orange() const { return m_orange; }
    platform::DisplayObject* grey() const { return m_grey; }

private:
    const LobbyKitSettings& m_settings;
    std::shared_ptr<platform::MovieClip> m_art;
    platform::TextField* m_label = nullptr;
    platform::DisplayObject* m_orange = nullptr;
    platform::DisplayObject* m_grey = nullptr;
};

}  // namespace kit
