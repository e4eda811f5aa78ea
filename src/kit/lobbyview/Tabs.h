#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "kit/lobbyview/LobbyKitSettings.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextFormat.h"

namespace platform {
class MovieClip;
class TextField;
}  // namespace platform

namespace kit {

// A strip of text tabs over the art's divider line and focus bar (shown only with dividers).
// A tap chooses the tab with a 0.5 s colour change and raises the bubbling "tabChoosed" event,
// data {"id": index, "obj": the tab's name}, also for the tab already chosen.
class Tabs : public platform::Sprite {
public:
    inline static const QString TAB_CHOOSED = QStringLiteral("tabChoosed");
    static constexpr QRgb kChosen = 0xFF6600;
    static constexpr QRgb kOther = 0x707171;
    static constexpr double kTabScale = 1.5;

    Tabs(const LobbyKitSettings& settings, const QStringList& tabs, int chosenIndex = 0, bool showDividers = false,
         int textSize = 24);
    ~Tabs() override;

    void selectButton(int id);
    void setChosen(platform::TextField* tab, bool animate = false);
    void setActive(int id, bool isEnabled);
    // New texts: the tabs are built again; the choice is left to the caller.
    void setTabs(const QStringList& tabs);
    void updateTab(int id, const QString& text);
    platform::TextField* getTab(int id) const;
    platform::TextField* chosen() const { return m_chosen; }
    int chosenID() const;
    void resize(double yPos = 0, double width = -1, double height = -1);

    platform::DisplayObject* focusBar() const { return m_focus; }
    platform::Sprite* row() const { return m_row.get(); }

private:
    void build();
    void dropTabs();
    void clicked(platform::TextField* tab);
    void placeFocus(bool animate);

    const LobbyKitSettings& m_settings;
    std::shared_ptr<platform::MovieClip> m_art;
    platform::DisplayObject* m_divider = nullptr;
    platform::DisplayObject* m_focus = nullptr;
    platform::TextFormat m_format;
    double m_templateY = 0;
    std::shared_ptr<platform::Sprite> m_row = std::make_shared<platform::Sprite>();
    QStringList m_texts;
    std::vector<std::shared_ptr<platform::TextField>> m_tabs;
    std::vector<bool> m_enabled;
    platform::TextField* m_chosen = nullptr;
    int m_textSize;
    double m_width = -1;
    double m_height = -1;
    double m_y = 0;
};

}  // namespace kit
