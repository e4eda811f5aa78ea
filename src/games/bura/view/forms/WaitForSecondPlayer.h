#pragma once

#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bura {

// Shown while the player sits alone at a table: one line, no controls.
class WaitForSecondPlayer : public platform::Sprite {
public:
    static constexpr int kTextSize = 45;

    explicit WaitForSecondPlayer(const kit::LobbyKitSettings& settings);
    ~WaitForSecondPlayer() override;

    platform::TextField* label() const { return m_label; }

private:
    const kit::LobbyKitSettings& m_settings;
    std::shared_ptr<platform::MovieClip> m_art;
    platform::TextField* m_label = nullptr;
};

}  // namespace bura
