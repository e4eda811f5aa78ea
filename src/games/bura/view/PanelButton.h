#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace bura {

// One action button of the table's panel: the server's button code decides its look, its
// caption and what a click raises (PanelButtons runs the click). A disabled button is drawn at
// 30 % opacity; a code without a caption hides the button.
class PanelButton : public platform::Sprite {
public:
    inline static const QString SYMBOL = QStringLiteral("BuraPanelButton");
    static constexpr double buttonWidth = 240;
    static constexpr double buttonHeight = 180;
    static constexpr int labelSize = 32;
    static constexpr double captionRoom = 220;
    static constexpr double disabledAlpha = 0.3;
    static constexpr double fadeTime = 0.3;

    static constexpr int LOBBY = -10;
    static constexpr int EMPTY = -1;
    static constexpr int CLOSE = 1;
    static constexpr int DOUBLE = 2;
    static constexpr int TRIPLE = 3;
    static constexpr int QUADROPLE = 4;
    static constexpr int QUINTUPLE = 5;
    static constexpr int SEXTUPLE = 6;
    static constexpr int BURA = 7;
    static constexpr int THREE_OF_A_KIND = 8;
    static constexpr int MOVE = 9;
    static constexpr int PASS = 10;
    static constexpr int SCORE = 11;
    static constexpr int ROYAL_BURA = 12;
    static constexpr int CONTINUE = 13;
    static constexpr int YES = 16;
    static constexpr int NO = 17;

    PanelButton();
    ~PanelButton() override;

    // Gives the button a code: enabled (move and pass start disabled), the code's look and caption.
    void updateType(int code);
    int type() const { return m_type; }
    bool isActive() const { return m_active; }
    void setActive(bool active);

    static bool isDouble(int code) { return code >= DOUBLE && code <= SEXTUPLE; }
    // The caption's text key, empty for a code without one.
    static QString labelKey(int code);

    platform::MovieClip* artwork() const { return m_art.get(); }
    // The caption shown for the current code (the icon's own one for icon buttons).
    platform::TextField* caption() const;

private:
    void showPart(platform::DisplayObject* parent, const char* name, bool shown);

    std::shared_ptr<platform::MovieClip> m_art;
    platform::Sprite* m_icon = nullptr;
    platform::TextField* m_label = nullptr;
    platform::TextField* m_iconLabel = nullptr;
    platform::TextField* m_doubleMark = nullptr;
    int m_type = EMPTY;
    bool m_active = true;
    bool m_iconLook = false;
};

}  // namespace bura
