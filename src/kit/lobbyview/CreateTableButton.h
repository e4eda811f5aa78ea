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

// The lobby's large labelled button. Its parts take no pointer input; it shows the hand cursor.
class CreateTableButton : public platform::Sprite {
public:
    static constexpr int kTextSize = 60;

    CreateTableButton(const LobbyKitSettings& settings, const QString& label);
    ~CreateTableButton() override;

    // A new caption key.
    void setLabel(const QString& label);
    const QString& labelKey() const { return m_key; }
    // At (10, yPos): the face width - 20 wide, aspect ratio kept, then held between 30 and 90 high.
    void resize(double yPos, double width, double height);

    platform::DisplayObject* face() const { return m_bg; }
    platform::TextField* label() const { return m_labelField; }

private:
    const LobbyKitSettings& m_settings;
    std::shared_ptr<platform::MovieClip> m_art;
    platform::DisplayObject* m_bg = nullptr;
    platform::DisplayObject* m_labelHolder = nullptr;
    platform::TextField* m_labelField = nullptr;
    QString m_key;
};

}  // namespace kit
