#pragma once

#include <QString>

#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace kit {

// The lobby's top bar: back button, title and avatar over the bar art.
class LobbyHeader : public platform::Sprite {
public:
    static constexpr int kTitleSize = 40;
    static constexpr double kBackSeconds = 0.5;
    static constexpr double kTitleFadeSeconds = 0.25;

    explicit LobbyHeader(const LobbyKitSettings& settings);
    ~LobbyHeader() override;

    // The title shows the key's text (or the key); animated, it fades out, changes and fades in.
    void showText(const QString& text, bool animate = false);
    void showBack(bool show, bool animate);
    platform::DisplayObject* backButton() const { return m_back; }
    void resize(double width, double height);

    platform::TextField* title() const { return m_titleField; }
    platform::DisplayObject* bar() const { return m_bg; }
    platform::DisplayObject* avatar() const { return m_avatar; }
    // The bar's height after the last resize.
    double barHeight() const;

private:
    void fitTitle();

    const LobbyKitSettings& m_settings;
    std::shared_ptr<platform::MovieClip> m_art;
    platform::DisplayObject* m_bg = nullptr;
    platform::DisplayObject* m_back = nullptr;
    platform::DisplayObject* m_titleHolder = nullptr;
    platform::TextField* m_titleField = nullptr;
    platform::DisplayObject* m_avatar = nullptr;
    double m_width = 0;
};

}  // namespace kit
