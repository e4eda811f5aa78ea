#pragma once

#include <QString>

#include <memory>

#include "games/backgammon_lobby/view/LobbyTab.h"

namespace kit {
class CreateTableForm;
class OrangeButton;
}  // namespace kit
namespace platform {
class MovieClip;
}

namespace bglobby {

class Header;

// The lobby's full-screen form for a new table: the create-table form's controls and rules with
// the lobby's sizes, under a header with a back button. Creating leaves the tab open; the
// session's answer opens the game. The main screen sizes it and, after its slide out, clears it.
class CreateTableTab : public LobbyTab {
public:
    static inline const QString CLOSE_CREATE_TABLE_TAB =
        QStringLiteral("BGLobbyMediatorOfApplicationMobCloseCreateTableTab");

    CreateTableTab();
    ~CreateTableTab() override;

    void resizeWidth(double v) override;
    void scaleWidth(double s, double backgroundWidth) override;
    void resizeHeight(double h) override;
    // Stops listening, clears every control and empties the tab; not used again.
    void clear() override;

    kit::CreateTableForm* form() const { return m_form.get(); }
    Header* header() const { return m_header.get(); }
    kit::OrangeButton* createButton() const { return m_create.get(); }
    platform::Sprite* container() const { return m_container.get(); }

private:
    void layout();
    void create();

    std::shared_ptr<platform::MovieClip> m_back;
    std::shared_ptr<platform::Sprite> m_container;
    std::shared_ptr<Header> m_header;
    std::shared_ptr<kit::CreateTableForm> m_form;
    std::shared_ptr<kit::OrangeButton> m_create;
    bool m_cleared = false;
    double m_width = 1080;  // the controls' layout width, before the container's scale
};

}  // namespace bglobby
