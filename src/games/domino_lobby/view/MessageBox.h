#pragma once

#include <QString>

#include <memory>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "platform/display/Sprite.h"

namespace kit {
class MessageWindow;
}

namespace domlobby {

// The lobby's one modal message window, for return codes and connection trouble. Made on the
// first instance() call with the module's kit settings; turned for the lobby's portrait design.
class MessageBox : public platform::Sprite {
    struct Token {};

public:
    // The process's box; the first call's settings stay (later ones are ignored).
    static MessageBox& instance(const kit::LobbyKitSettings& settings);
    // The box once made, or nullptr.
    static MessageBox* existing();

    MessageBox(Token, const kit::LobbyKitSettings& settings);
    ~MessageBox() override;

    // Adds the box as the container's topmost child.
    void setChildOf(platform::DisplayObjectContainer* container);
    void setVertical(bool vertical);
    bool isVertical() const { return m_vertical; }
    void showMessage(const QString& text, bool close);
    void hideMessage();
    void onOkClick() { hideMessage(); }
    void resize(double absoluteWidth, double width, double height);

    kit::MessageWindow* window() const { return m_window.get(); }

private:
    kit::LobbyKitSettings m_settings;
    std::shared_ptr<kit::MessageWindow> m_window;
    bool m_vertical = true;
};

}  // namespace domlobby
